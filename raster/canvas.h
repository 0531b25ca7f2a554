// The drawing surface every picture of the program is made on: pen, brush, current position
// and copy mode, with the five primitives the views use. raster/bitmap.h paints it into pixels
// in memory; tests/support records it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace ferrodyn {

// A colour as $00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// A pixel position on a canvas, x to the right and y downwards.
struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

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

// The nearest pixel coordinate, ties to even (150.5 gives 150, 151.5 gives 152), as every
// coordinate formed in extended precision is rounded before it reaches a canvas. Coordinates
// outside the 32-bit range are the caller's to avoid.
[[nodiscard]] inline std::int32_t RoundPixel(long double X) noexcept {
  const long double Extended = ToExtended(X);
  // Decided in double, cheap where long double is emulated: rounding to the nearest double keeps
  // a value on its side of every pixel's half (each half of this range is a double), so where
  // the double is not itself a half, both lie strictly between the same two halves.
  const double Near = static_cast<double>(Extended);
  if (std::fabs(Near) < 0x1p31 && Near - std::floor(Near) != 0.5)
    return static_cast<std::int32_t>(std::lrint(Near));
  return static_cast<std::int32_t>(std::lrint(Extended));
}

struct TPen {
  TColor Color = clBlack;
  int Width = 1;  // pixels
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = clWhite;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

// How Draw combines a copied bitmap with what the canvas holds.
enum class TCopyMode {
  SrcCopy,  // the source replaces the destination
  SrcAnd,   // bitwise AND of source and destination: black in the source stays black
};

class TBitmap;

// A canvas starts with a black pen 1 pixel wide, a white brush, SrcCopy and the current
// position at (0, 0). The primitives read the pen and brush as they are at the call.
class TCanvas {
 public:
  TPen Pen;
  TBrush Brush;
  TCopyMode CopyMode = TCopyMode::SrcCopy;

  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  [[nodiscard]] TPoint PenPos() const { return FPenPos; }

  // Moves the current position; draws nothing.
  void MoveTo(int X, int Y) {
    FPenPos = {X, Y};
    DoMoveTo(FPenPos);
  }
  // A line with the pen from the current position to (X, Y), which becomes the current position.
  void LineTo(int X, int Y) {
    const TPoint From = FPenPos;
    FPenPos = {X, Y};
    DoLine(From, FPenPos);
  }
  // Joins the points in order with the pen, neither closed nor filled. Fewer than two points
  // draw nothing. The current position is neither used nor moved.
  void Polyline(std::span<const TPoint> Points) { DoPolyline(Points); }
  // Closes the points into a polygon, fills it with the brush by the even-odd rule and outlines
  // it with the pen. The current position is neither used nor moved.
  void Polygon(std::span<const TPoint> Points) { DoPolygon(Points); }
  // Copies Source with its top left corner at (X, Y), combined by CopyMode.
  void Draw(int X, int Y, const TBitmap& Source) { DoDraw(X, Y, Source); }

 protected:
  virtual void DoMoveTo(TPoint /*To*/) {}
  virtual void DoLine(TPoint From, TPoint To) = 0;
  virtual void DoPolyline(std::span<const TPoint> Points) = 0;
  virtual void DoPolygon(std::span<const TPoint> Points) = 0;
  virtual void DoDraw(int X, int Y, const TBitmap& Source) = 0;

 private:
  TPoint FPenPos;
};

}  // namespace ferrodyn
