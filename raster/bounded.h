// Extended-precision computations carried out in double where that gives the same singles and
// pixels. TBounded is a double with a bound on its distance from the exact value it stands for;
// a rounding of it (to a single, a pixel, a comparison) is decided where every value within
// reach of the bound rounds alike: the exact value does then, and so does its extended-precision
// form, whose own error is far below a double's. Where the bound cannot show it, the caller
// forms the value in extended precision as before. In WebAssembly extended precision is binary128
// emulated in software, some hundred times slower than double; natively both are the machine's.
//
// A computation is written once, as a template on one of the two maths below: TExtendedMath is
// the program's definition (long double, each rounding as it stands); TDoubleMath carries it out
// in TBounded and notes any rounding it cannot decide. Their Real types take the same operators
// and, found by argument-dependent lookup after `using std::sin;` and the like, the same
// functions (sin, cos, atan, asin, acos, sqrt).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "raster/canvas.h"

namespace ferrodyn {

class TBounded {
 public:
  // An exact value: a single, a double or an integer (of at most 53 bits).
  constexpr TBounded(float X) noexcept : FValue(X) {}   // NOLINT(google-explicit-constructor)
  constexpr TBounded(double X) noexcept : FValue(X) {}  // NOLINT(google-explicit-constructor)
  constexpr TBounded(int X) noexcept : FValue(X) {}     // NOLINT(google-explicit-constructor)
  // Not from a long double without saying so (Near): its bits beyond a double's would be lost.
  TBounded(long double) = delete;
  // The double nearest an extended-precision constant (kPi), with the rounding's bound.
  [[nodiscard]] static constexpr TBounded Near(long double X) noexcept {
    const double Value = static_cast<double>(X);
    return TBounded(Value, Rounding(Value));
  }

  [[nodiscard]] constexpr double Value() const noexcept { return FValue; }
  // |Value() - exact| <= Error(), for the exact value of the expression it was computed by.
  [[nodiscard]] constexpr double Error() const noexcept { return FError; }

  // The bound covers one rounding of a double (half a unit in the last place) twice over, and
  // results too small for the exponent range. A function of the maths library may be a unit in
  // the last place off: it takes two such roundings.
  static constexpr double kUlp = 0x1p-52;
  static constexpr double kTiny = 0x1p-1000;
  [[nodiscard]] static constexpr double Rounding(double Value) noexcept {
    return kUlp * (Value < 0 ? -Value : Value) + kTiny;
  }

  friend TBounded operator-(TBounded A) noexcept { return TBounded(-A.FValue, A.FError); }
  // A sum or product of exact values that a double holds exactly stays exact (error 0): the
  // sum's rounding error is found by Knuth's two-sum, the product fits when the operands'
  // significant bits do. Rounded to a single it then gives what extended precision gives, also
  // where the value falls on a tie between two singles (a mean of two singles, say).
  friend TBounded operator+(TBounded A, TBounded B) noexcept {
    const double Value = A.FValue + B.FValue;
    // An exact zero added changes nothing (but a zero's sign, which the sum gives).
    if (B.FError == 0 && B.FValue == 0) return TBounded(Value, A.FError);
    if (A.FError == 0 && A.FValue == 0) return TBounded(Value, B.FError);
    if (A.FError == 0 && B.FError == 0) {
      const double BPart = Value - A.FValue;
      const double Lost = (A.FValue - (Value - BPart)) + (B.FValue - BPart);
      if (Lost == 0) return TBounded(Value);
    }
    return TBounded(Value, A.FError + B.FError + Rounding(Value));
  }
  friend TBounded operator-(TBounded A, TBounded B) noexcept { return A + -B; }
  friend TBounded operator*(TBounded A, TBounded B) noexcept {
    const double Value = A.FValue * B.FValue;
    // A product with an exact zero is an exact zero.
    if (((A.FError == 0 && A.FValue == 0) || (B.FError == 0 && B.FValue == 0)) && Value == 0)
      return TBounded(Value);
    if (A.FError == 0 && B.FError == 0 &&
        SignificantBits(A.FValue) + SignificantBits(B.FValue) <= 53 &&
        (Value == 0 || std::fabs(Value) >= 0x1p-1000))
      return TBounded(Value);
    return TBounded(Value, std::fabs(A.FValue) * B.FError + std::fabs(B.FValue) * A.FError +
                               A.FError * B.FError + Rounding(Value));
  }
  // Unbounded where the divisor's bound reaches zero. A quotient by an exact power of two (1 among
  // them) is exact where it stays a normal number: only the dividend's bound scales.
  friend TBounded operator/(TBounded A, TBounded B) noexcept {
    const double Value = A.FValue / B.FValue;
    if (B.FError == 0 && SignificantBits(B.FValue) == 1 &&
        (A.FValue == 0 || std::fabs(Value) >= 0x1p-1000))
      return TBounded(Value, A.FError / std::fabs(B.FValue));
    const double Divisor = std::fabs(B.FValue) - B.FError;
    if (!(Divisor > 0)) return TBounded(Value, kUnbounded);
    return TBounded(Value, (A.FError + std::fabs(Value) * (1 + 2 * kUlp) * B.FError) / Divisor +
                               Rounding(Value));
  }

  // The root of the exact value, which is taken to be at least 0 (a sum of squares).
  friend TBounded sqrt(TBounded A) noexcept {
    const double Value = std::sqrt(A.FValue > 0 ? A.FValue : 0);
    const double Spread = Value > 0 ? A.FError / Value : std::sqrt(A.FError);
    return TBounded(Value, Spread + Rounding(Value));
  }
  // The sine and cosine move by no more than their argument; the arc tangent neither.
  friend TBounded sin(TBounded A) noexcept { return Function(std::sin(A.FValue), A.FError); }
  friend TBounded cos(TBounded A) noexcept { return Function(std::cos(A.FValue), A.FError); }
  friend TBounded atan(TBounded A) noexcept { return Function(std::atan(A.FValue), A.FError); }
  // The arc sine and cosine steepen towards +-1: unbounded where the argument's bound reaches it.
  friend TBounded asin(TBounded A) noexcept {
    return Function(std::asin(A.FValue), A.FError * ArcSlope(A));
  }
  friend TBounded acos(TBounded A) noexcept {
    return Function(std::acos(A.FValue), A.FError * ArcSlope(A));
  }

 private:
  static constexpr double kUnbounded = 1e300;
  constexpr TBounded(double Value, double Error) noexcept : FValue(Value), FError(Error) {}
  // The bits from a double's leading 1 to its last 1; more than 53 for what is not a normal
  // number other than zero.
  static int SignificantBits(double X) noexcept {
    if (X == 0) return 0;
    std::uint64_t Bits;  // (std::bit_cast is not in every standard library the program builds with)
    std::memcpy(&Bits, &X, sizeof Bits);
    const int Exponent = static_cast<int>(Bits >> 52) & 0x7FF;
    if (Exponent == 0 || Exponent == 0x7FF) return 64;
    const std::uint64_t Significand =
        (Bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    return 53 - std::countr_zero(Significand);
  }
  static TBounded Function(double Value, double Spread) noexcept {
    return TBounded(Value, Spread + 2 * Rounding(Value));
  }
  // The steepest slope of asin and acos within the argument's bound: 1 / sqrt(1 - x^2).
  static double ArcSlope(TBounded A) noexcept {
    const double Far = std::fabs(A.FValue) + A.FError;
    if (!(Far < 1)) return kUnbounded;
    return (1 + 4 * kUlp) / std::sqrt((1 - Far) * (1 + Far));
  }

  double FValue = 0;
  double FError = 0;
};

// The program's own definition: extended precision, each rounding as written.
struct TExtendedMath {
  using Real = long double;
  [[nodiscard]] static constexpr Real Constant(long double X) noexcept { return X; }
  [[nodiscard]] static float Single(Real X) noexcept { return static_cast<float>(X); }
  [[nodiscard]] static std::int32_t Pixel(Real X) noexcept { return RoundPixel(X); }
  // The position Pixel(X) is rounded from, as a double: within half a pixel of it.
  [[nodiscard]] static double Position(Real X) noexcept { return static_cast<double>(X); }
  [[nodiscard]] static TPlacedPoint Place(Real X, Real Y) noexcept {
    return {{Pixel(X), Pixel(Y)}, {Position(X), Position(Y)}};
  }
  [[nodiscard]] static Real Extended(Real X) noexcept { return ToExtended(X); }
  [[nodiscard]] static bool Greater(Real A, Real B) noexcept { return A > B; }
  [[nodiscard]] static bool Less(Real A, Real B) noexcept { return A < B; }
  [[nodiscard]] static bool NonZero(Real X) noexcept { return X != 0; }
};

// The same in double. A rounding that cannot be decided gives some value and is noted: once
// Decided() is false, nothing computed since counts, and the caller computes again with
// TExtendedMath.
class TDoubleMath {
 public:
  using Real = TBounded;
  [[nodiscard]] static constexpr Real Constant(long double X) noexcept { return Real::Near(X); }
  [[nodiscard]] bool Decided() const noexcept { return FDecided; }

  // As static_cast<float>. An inexact zero is left undecided: its sign is the extended
  // computation's.
  [[nodiscard]] float Single(Real X) noexcept {
    if (X.Error() == 0) return static_cast<float>(X.Value());
    const double Reach = Reach2(X);
    const float Low = static_cast<float>(X.Value() - Reach);
    const float High = static_cast<float>(X.Value() + Reach);
    if (Low != High || Low == 0 || !std::isfinite(Low)) FDecided = false;
    return Low;
  }
  // As RoundPixel, within the 32-bit range.
  [[nodiscard]] std::int32_t Pixel(Real X) noexcept {
    if (X.Error() == 0 && std::fabs(X.Value()) < 0x1p31)
      return static_cast<std::int32_t>(std::lrint(X.Value()));
    const double Reach = Reach2(X);
    const double Low = X.Value() - Reach;
    const double High = X.Value() + Reach;
    if (!(std::fabs(Low) < 0x1p31 && std::fabs(High) < 0x1p31)) {
      FDecided = false;
      return 0;
    }
    const long Pixel = std::lrint(Low);
    if (Pixel != std::lrint(High)) FDecided = false;
    return static_cast<std::int32_t>(Pixel);
  }
  // The position Pixel(X) is rounded from: where the pixel is decided, the double lies within
  // half a pixel of it, as the exact value does.
  [[nodiscard]] static double Position(Real X) noexcept { return X.Value(); }
  [[nodiscard]] TPlacedPoint Place(Real X, Real Y) noexcept {
    return {{Pixel(X), Pixel(Y)}, {Position(X), Position(Y)}};
  }
  // ToExtended is one more rounding, of a 64-bit significand: within the bound of a double's.
  [[nodiscard]] static Real Extended(Real X) noexcept { return X + Real(0.0); }
  // As A > B and A < B on the exact values.
  [[nodiscard]] bool Greater(Real A, Real B) noexcept { return Sign(A - B) > 0; }
  [[nodiscard]] bool Less(Real A, Real B) noexcept { return Sign(A - B) < 0; }
  [[nodiscard]] bool NonZero(Real X) noexcept { return Sign(X) != 0; }

 private:
  // Twice the bound: the extended-precision form lies within it too. A little more covers the
  // rounding of the reach itself.
  static double Reach2(Real X) noexcept {
    return 2 * X.Error() + TBounded::kUlp * std::fabs(X.Value());
  }
  int Sign(Real D) noexcept {
    if (D.Error() == 0) return D.Value() > 0 ? 1 : D.Value() < 0 ? -1 : 0;
    const double Reach = Reach2(D);
    if (D.Value() > Reach) return 1;
    if (D.Value() < -Reach) return -1;
    FDecided = false;
    return 0;
  }

  bool FDecided = true;
};

// The Real of a maths, for a formula written as a generic lambda: [&](auto& M) { using Real =
// RealOf<decltype(M)>; ... }.
template <class TMath>
using RealOf = typename std::remove_cvref_t<TMath>::Real;

// Formula(M)'s result, computed with TDoubleMath where every rounding in it is decided, else with
// TExtendedMath: always what TExtendedMath gives. Formula may run twice, so it only computes.
template <class TFormula>
[[nodiscard]] auto Decide(TFormula Formula) {
  TDoubleMath Fast;
  auto Result = Formula(Fast);
  if (Fast.Decided()) return Result;
  TExtendedMath Extended;
  return Formula(Extended);
}

}  // namespace ferrodyn
