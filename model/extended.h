// Extended precision as the program computes in it: pi to its precision, and the rounding of a
// wider long double (WebAssembly's binary128) to the 64-bit significand of the x87 format, so
// every build gives the same numbers.
#pragma once

#include <cmath>
#include <cstring>
#include <limits>

namespace ferrodyn {

// Pi to the precision of long double, whatever its format. Written out rather than taken from
// <numbers>, since a standard library may give its long double pi only a double's 53 bits, and
// every angle, circle point and arrow head formed with it would then drift off by a pixel's half.
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
static_assert(std::numeric_limits<long double>::digits <= 64 ||
                  kPi != static_cast<long double>(3.141592653589793),
              "kPi must be pi to the precision of long double");

// X with the 64-bit significand of extended precision, nearest, ties to even. Where long double
// is that format (x87) this is X itself; where it is wider (IEEE binary128 in WebAssembly) the
// bits beyond it are rounded away, as the x87 format would have dropped them, so a value whose
// noise lies below its 64th bit lands exactly where it lands natively (on a pixel's half, say).
[[nodiscard]] inline long double ToExtended(long double X) noexcept {
  if constexpr (std::numeric_limits<long double>::digits == 64) {
    return X;
  } else {
    if (X == 0 || !std::isfinite(X)) return X;
    if constexpr (std::numeric_limits<long double>::digits == 113 && sizeof(long double) == 16) {
      // binary128 is emulated in software there, where frexp, ldexp and nearbyint cost as much
      // as a drawing's other arithmetic together: a normal number is rounded in its bits, which
      // is the same rounding. The 49 fraction bits below the 64 kept go; a carry out of the
      // fraction steps the exponent, as a significand rounding up to the next power of two does.
      __extension__ typedef unsigned __int128 TBits;
      TBits Bits;
      std::memcpy(&Bits, &X, sizeof Bits);
      const unsigned Exponent = static_cast<unsigned>(Bits >> 112) & 0x7FFFu;
      if (Exponent != 0) {  // not subnormal (finite, so not 0x7FFF either)
        constexpr TBits kUnit = TBits{1} << (113 - 64);
        const TBits Rest = Bits & (kUnit - 1);
        Bits -= Rest;
        if (Rest > kUnit / 2 || (Rest == kUnit / 2 && (Bits & kUnit) != 0)) Bits += kUnit;
        std::memcpy(&X, &Bits, sizeof X);
        return X;
      }
    }
    int Exponent = 0;
    const long double Fraction = std::frexp(X, &Exponent);  // in [0.5, 1)
    return std::ldexp(std::nearbyint(std::ldexp(Fraction, 64)), Exponent - 64);
  }
}

}  // namespace ferrodyn
