// The shortest decimal of a double is the one std::to_chars writes, byte for byte: the native
// library's own answer is the reference, on hand-picked and on seeded random doubles.
#include "state/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace ferrodyn {
namespace {

std::string Shortest(double X) {
  std::string Out;
  AppendShortestDecimal(Out, X);
  return Out;
}

std::string Reference(double X) {
  char Buffer[64];
  const auto [End, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, X);
  EXPECT_EQ(Ec, std::errc());
  return std::string(Buffer, End);
}

TEST(ShortestDecimal, HandPickedValues) {
  struct Case {
    double X;
    const char* Expected;
  };
  const Case Cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {0.2, "0.2"},
      {-5, "-5"},
      {150, "150"},
      {1e-05, "1e-05"},
      {0.001, "0.001"},  // fixed and scientific are both 5 characters: fixed
      {0.0001, "1e-04"},
      {0.00001, "1e-05"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {static_cast<double>(0.00001f), "9.999999747378752e-06"},
      {1e22, "1e+22"},
      {123456789012345680.0, "123456789012345680"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {9007199254740993.0, "9007199254740992"},
      {36028797018963968.0, "36028797018963968"},  // fixed: the integer itself, not 3...970
      {5e-324 * 3, "1.5e-323"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Shortest(C.X), C.Expected) << C.Expected;
    EXPECT_EQ(Shortest(C.X), Reference(C.X)) << C.Expected;
  }
}

// Powers of two are where the doubles below lie closer than those above, so that the nearest
// decimal of a length may miss while the other neighbour reads back.
TEST(ShortestDecimal, PowersOfTwoAndTheirNeighbours) {
  for (int E = -1074; E <= 1023; ++E) {
    const double X = std::ldexp(1.0, E);
    for (const double Y : {X, std::nextafter(X, 0.0), std::nextafter(X, 2 * X)})
      ASSERT_EQ(Shortest(Y), Reference(Y)) << "2^" << E;
  }
}

TEST(ShortestDecimal, SeededRandomDoublesAndSingles) {
  std::mt19937_64 Random(20261215);
  for (int I = 0; I < 100000; ++I) {
    const std::uint64_t Bits = Random();
    const double X = std::bit_cast<double>(Bits);
    if (std::isfinite(X)) {
      ASSERT_EQ(Shortest(X), Reference(X)) << Bits;
    }
    const float F = std::bit_cast<float>(static_cast<std::uint32_t>(Bits));
    if (std::isfinite(F)) {
      ASSERT_EQ(Shortest(F), Reference(F)) << Bits;
    }
    const double Pixelish = std::ldexp(static_cast<double>(Bits >> 40), -20);  // a few units
    ASSERT_EQ(Shortest(Pixelish), Reference(Pixelish)) << Bits;
  }
}

TEST(ShortestDecimal, TheLocalesDecimalCommaIsNotUsed) {
  const std::string Before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no German locale here";
  const std::string Text = Shortest(0.25);
  std::setlocale(LC_NUMERIC, Before.c_str());
  EXPECT_EQ(Text, "0.25");
}

}  // namespace
}  // namespace ferrodyn
