#include "model/real48.h"

#include <cmath>

#include "model/fperror.h"

namespace ferrodyn {

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
// The 64-bit significand keeps its top 40 bits; the first dropped bit is bit 23.
constexpr int kDroppedBits = 64 - (kFractionBits + 1);

}  // namespace

long double Real48::Value() const noexcept {
  const int E = FBytes[0];
  if (E == 0) return 0.0L;
  std::uint64_t Fraction = 0;
  for (int I = 5; I >= 1; --I) Fraction = (Fraction << 8) | FBytes[I];
  Fraction &= kFractionMask;
  const std::uint64_t Significand = (std::uint64_t{1} << kFractionBits) | Fraction;
  // Significand has 40 bits, so it converts exactly; ldexpl scales exactly.
  const long double Magnitude =
      std::ldexp(static_cast<long double>(Significand), E - kBias - kFractionBits);
  return (FBytes[5] & 0x80) ? -Magnitude : Magnitude;
}

void Real48::Store(long double Value) {
  if (std::isnan(Value)) throw EInvalidOp();
  if (std::isinf(Value)) throw EOverflow();
  if (Value == 0) {
    FBytes = {};
    return;
  }
  int Exponent = 0;  // Value = M * 2^Exponent, 0.5 <= |M| < 1
  const long double M = std::frexp(std::fabs(Value), &Exponent);
  // The top 64 bits of the significand as an integer: all of it in the x87 format. A wider
  // format's further bits are cut off; rounded instead, they could only matter by carrying into
  // the first dropped bit below, which no state of the program comes near (the web build's
  // state test compares every state with the native program's).
  std::uint64_t Significand = static_cast<std::uint64_t>(std::ldexp(M, 64));
  // Round to 40 bits, ties away from zero: add the first dropped bit into the last kept place.
  const std::uint64_t Half = std::uint64_t{1} << (kDroppedBits - 1);
  std::uint64_t Rounded = Significand + Half;
  if (Rounded < Significand) {  // carry out of the top
    Rounded = std::uint64_t{1} << 63;
    ++Exponent;
  }
  Rounded >>= kDroppedBits;  // 40 bits, leading 1 at bit 39
  // The value is 1.f * 2^(Exponent - 1).
  const int E = Exponent - 1 + kBias;
  if (E <= 0) {
    FBytes = {};
    return;
  }
  if (E > 255) throw EOverflow();
  const std::uint64_t Fraction = Rounded & kFractionMask;
  Bytes B{};
  B[0] = static_cast<std::uint8_t>(E);
  for (int I = 1; I <= 5; ++I) B[I] = static_cast<std::uint8_t>(Fraction >> (8 * (I - 1)));
  if (Value < 0) B[5] |= 0x80;
  FBytes = B;
}

}  // namespace ferrodyn
