/*
 * Checks how a long double is stored in the six bytes of Real48 and read back, with the rounding,
 * the underflow to zero and the faults raised for values it cannot hold. A table of chosen values
 * drives one parameterized test; separate tests take the zero exponent, overflow and non-finite
 * input. The last test sends generated byte patterns through reading and storing. Bytes are
 * compared as hex text, so a failure shows all six.
 */
#include "model/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "model/fperror.h"

namespace ferrodyn {
namespace {

std::string Hex(const Real48::Bytes& B) {
  std::string S;
  char Buf[4];
  for (std::uint8_t Byte : B) {
    std::snprintf(Buf, sizeof Buf, "%02X ", Byte);
    S += Buf;
  }
  S.pop_back();
  return S;
}

// Byte 0 is the exponent, with 0x81 for 2^0. Bytes 1 to 5 hold 39 fraction bits, lowest byte
// first, with the sign in the top bit of byte 5; the leading 1 is not stored. So -5 = -1.25 * 2^2
// starts with 0x83 and ends with 0x20 | 0x80 = 0xA0.
struct ByteCase {
  const char* Name;
  long double Stored;  // the value handed to the store
  Real48::Bytes Bytes;
  long double ReadBack;  // the exact value of those bytes
};

const ByteCase kByteCases[] = {
    {"zero", 0.0L, {0x00, 0, 0, 0, 0, 0}, 0.0L},
    {"half", 0.5L, {0x80, 0, 0, 0, 0, 0}, 0.5L},
    {"one", 1.0L, {0x81, 0, 0, 0, 0, 0}, 1.0L},
    {"two", 2.0L, {0x82, 0, 0, 0, 0, 0}, 2.0L},
    {"minus_half", -0.5L, {0x80, 0, 0, 0, 0, 0x80}, -0.5L},
    {"minus_five", -5.0L, {0x83, 0, 0, 0, 0, 0xA0}, -5.0L},
    {"thirteen", 13.0L, {0x84, 0, 0, 0, 0, 0x50}, 13.0L},
    {"single_nearest_0.2", 0.2f, {0x7E, 0x00, 0x00, 0xCD, 0xCC, 0x4C}, 0.2f},
    // 0.2 from extended precision rounds to the 40-bit value 0.20000000000004547...
    {"extended_0.2",
     0.2L,
     {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C},
     std::ldexp(static_cast<long double>(0xCCCCCCCCCDULL), -42)},
    {"halfway_rounds_away",
     1.0L + std::ldexp(1.0L, -40),
     {0x81, 0x01, 0, 0, 0, 0},
     1.0L + std::ldexp(1.0L, -39)},
    {"negative_halfway_rounds_away",
     -(1.0L + std::ldexp(1.0L, -40)),
     {0x81, 0x01, 0, 0, 0, 0x80},
     -(1.0L + std::ldexp(1.0L, -39))},
    {"just_below_halfway_rounds_down",
     1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63),
     {0x81, 0, 0, 0, 0, 0},
     1.0L},
    {"underflow", std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}, 0.0L},
    {"negative_underflow_drops_sign", -std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}, 0.0L},
    {"rounds_up_to_smallest",
     (1.0L - std::ldexp(1.0L, -41)) * std::ldexp(1.0L, -128),
     {0x01, 0, 0, 0, 0, 0},
     std::ldexp(1.0L, -128)},
    {"largest",
     (2.0L - std::ldexp(1.0L, -39)) * std::ldexp(1.0L, 126),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
     (2.0L - std::ldexp(1.0L, -39)) * std::ldexp(1.0L, 126)},
};

class Real48Bytes : public testing::TestWithParam<ByteCase> {};

TEST_P(Real48Bytes, StoresAsBytesAndReadsBackExactly) {
  const ByteCase& C = GetParam();
  const Real48 R(C.Stored);
  EXPECT_EQ(Hex(R.GetBytes()), Hex(C.Bytes));
  // Reads the table's bytes, not R's, so a wrong store and a matching wrong read cannot cancel
  // out.
  EXPECT_EQ(Real48::FromBytes(C.Bytes).Value(), C.ReadBack);
}

INSTANTIATE_TEST_SUITE_P(Table, Real48Bytes, testing::ValuesIn(kByteCases), [](const auto& Info) {
  // googletest wants only letters, digits and underscores in these names, and the 0.2 cases hold a
  // dot.
  std::string N = Info.param.Name;
  for (char& Ch : N)
    if (Ch == '.') Ch = '_';
  return N;
});

TEST(Real48, ExtendedPointTwoReadsAsItsFortyBitValue) {
  EXPECT_NEAR(static_cast<double>(Real48(0.2L).Value()), 0.20000000000004547, 1e-17);
}

TEST(Real48, ZeroExponentReadsAsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(Real48::FromBytes({0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF}).Value(), 0.0L);
  // Comparing with 0.0L would accept -0 as well, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(Real48::FromBytes({0x00, 0, 0, 0, 0, 0x80}).Value()));
}

TEST(Real48, OverflowThrowsAndLeavesDestinationUnchanged) {
  Real48 R(13.0L);
  try {
    // 2^127 would need exponent byte 0x100, one more than a byte holds.
    R = std::ldexp(1.0L, 127);
    FAIL() << "no overflow raised";
  } catch (const EOverflow& E) {
    EXPECT_STREQ(E.what(), "Floating point overflow");
  }
  EXPECT_EQ(R.Value(), 13.0L);
  // Rounding the largest-but-one significand up carries into 2^127: overflow too.
  EXPECT_THROW(Real48(std::ldexp(2.0L - std::ldexp(1.0L, -40), 126)), EOverflow);
  EXPECT_THROW(Real48(-std::ldexp(1.0L, 130)), EOverflow);
}

TEST(Real48, NonFiniteValuesRaiseTheMatchingFault) {
  EXPECT_THROW(Real48(std::nanl("")), EInvalidOp);
  EXPECT_THROW(Real48(std::numeric_limits<long double>::infinity()), EOverflow);
}

// Every 40-bit value reads back and stores to the same bytes; values between two neighbours
// round to the nearer one.
TEST(Real48, RandomRoundTripsAndNearestRounding) {
  std::uint64_t Seed = 0x9E3779B97F4A7C15ULL;
  auto Next = [&Seed] {
    Seed ^= Seed << 13;
    Seed ^= Seed >> 7;
    Seed ^= Seed << 17;
    return Seed;
  };
  for (int I = 0; I < 5000; ++I) {
    const std::uint64_t R = Next();
    Real48::Bytes B;
    // Runs from 1 to 255: exponent 0 reads as zero, so the random bytes beside it would not come
    // back.
    B[0] = static_cast<std::uint8_t>(1 + R % 255);
    for (int K = 1; K <= 5; ++K) B[K] = static_cast<std::uint8_t>(R >> (8 * K));
    const Real48 Original = Real48::FromBytes(B);
    const long double V = Original.Value();
    ASSERT_EQ(Hex(Real48(V).GetBytes()), Hex(B));
    // A quarter of a unit in the last place either way rounds back to V.
    if (B[0] > 1 && B[0] < 255) {
      int E = 0;
      std::frexp(V, &E);
      // frexp gives V as [0.5, 1) * 2^E, so its last place is 2^(E-1-39); for V = 1, E is 1 and
      // Quarter is 2^-41. Below a power of two the spacing halves, so the step towards zero is an
      // exact tie there and returns to V only because ties round away from zero.
      const long double Quarter = std::ldexp(1.0L, E - 1 - 39 - 2);
      ASSERT_EQ(Real48(V + Quarter).Value(), V);
      ASSERT_EQ(Real48(V - Quarter).Value(), V);
    }
  }
}

}  // namespace
}  // namespace ferrodyn
