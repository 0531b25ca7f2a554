// TBitmap: a picture in memory, 32 bits a pixel, with a canvas that paints into it. A pixel
// holds the colour $00BBGGRR with an opaque alpha byte on top (0xFFBBGGRR): in memory the bytes
// are R, G, B, A, the order a browser's ImageData and Qt's Format_RGBA8888 take, so a shell
// shows the pixels as they are. No toolkit: the standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "raster/canvas.h"

namespace ferrodyn {

class EOutOfMemory : public std::runtime_error {
 public:
  EOutOfMemory() : std::runtime_error("Out of memory") {}
};

// The alpha byte every stored pixel carries.
inline constexpr std::uint32_t kOpaque = 0xFF000000u;

// The canvas of a TBitmap. Pixel (X, Y) stands at the point (X, Y) of the drawing's
// coordinates. The rules:
// - a one-pixel line sets the pixels of Bresenham's line from From to To, both ends included;
// - a polygon fills the pixels whose points lie inside it by the even-odd rule (a point on a
//   left or top edge counts as inside, on a right or bottom edge as outside), then the pen
//   outlines it, closing it. The outline's pixels are the nearest to each edge, so fill and
//   outline meet without a gap;
// - a wider pen covers a band Width pixels across: the pixels whose centres (X + 1/2, Y + 1/2)
//   lie within Width/2 of the segment, with round ends and round joins;
// - Draw combines the source with the pixels it covers: a copy, or a bitwise AND;
// - on a monochrome bitmap every colour is first mapped to the nearer of black and white.
// Every primitive clips at the bitmap's edges, for any 32-bit coordinates.
class TBitmapCanvas final : public TCanvas {
 public:
  explicit TBitmapCanvas(class TBitmap& Owner) : FOwner(Owner) {}

 protected:
  void DoLine(TPoint From, TPoint To) override;
  void DoPolyline(std::span<const TPoint> Points) override;
  void DoPolygon(std::span<const TPoint> Points) override;
  void DoDraw(int X, int Y, const TBitmap& Source) override;

 private:
  // The stored pixel of Color as this bitmap holds it.
  [[nodiscard]] std::uint32_t Shown(TColor Color) const;
  // The primitives write TStore pixels: 32-bit colour, or the bytes of a monochrome bitmap.
  template <typename TStore>
  void ThinLine(TPoint From, TPoint To, TStore Pixel);
  template <typename TStore>
  void WideLine(TPoint From, TPoint To, TStore Pixel);
  template <typename TStore, class TCapsuleType>
  void WideLineRows(TPoint From, TPoint To, TStore Pixel, std::int64_t Top, std::int64_t Bottom,
                    const TCapsuleType& Capsule);
  void Line(TPoint From, TPoint To, std::uint32_t Pixel);
  template <typename TStore>
  void FillEvenOdd(std::span<const TPoint> Points, TStore Pixel);

  TBitmap& FOwner;
  // An edge of the polygon being filled, and the rows First ... Last it crosses.
  struct TEdge {
    std::int64_t First, Last, PX, PY, QX, QY;
  };
  // Kept between fills so that filling allocates only for a polygon larger than any before.
  std::vector<TEdge> FEdges;
  std::vector<std::size_t> FActive;
  std::vector<std::int64_t> FCrossings;
};

class TBitmap {
 public:
  // A 0 x 0 white bitmap. Throws EOutOfMemory when the test hook says so.
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  [[nodiscard]] int Width() const { return FWidth; }
  [[nodiscard]] int Height() const { return FHeight; }
  // A new size clears the picture to white; a negative size is 0. Throws EOutOfMemory, size
  // and pixels unchanged, when the pixels cannot be allocated.
  void SetWidth(int Value) { Resize(Value, FHeight); }
  void SetHeight(int Value) { Resize(FWidth, Value); }

  [[nodiscard]] bool Monochrome() const { return FMonochrome; }
  // Turning a bitmap monochrome maps every pixel to the nearer of black and white.
  void SetMonochrome(bool Value);

  TCanvas& Canvas() { return FCanvas; }

  // A colour bitmap's Width x Height pixels, row by row from the top, each 0xFFBBGGRR: what a
  // shell shows. A monochrome bitmap keeps a byte a pixel instead, and this is empty.
  [[nodiscard]] std::span<const std::uint32_t> Pixels() const { return FPixels; }
  // The colour at (X, Y), inside the bitmap, as $00BBGGRR.
  [[nodiscard]] TColor Pixel(int X, int Y) const {
    const std::size_t I = static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
                          static_cast<std::size_t>(X);
    if (FMonochrome) return FMono[I] != 0 ? clWhite : clBlack;
    return FPixels[I] & ~kOpaque;
  }

  // Test hook: the N-th bitmap created from now on (1 = the next) throws EOutOfMemory;
  // 0 switches the fault off.
  static void FailNthAllocation(int N);
  // How many bitmaps exist now, for tests that check temporaries are freed.
  [[nodiscard]] static int LiveCount();

 private:
  friend class TBitmapCanvas;
  void Resize(int NewWidth, int NewHeight);
  template <typename TStore>
  TStore* Store() {
    if constexpr (sizeof(TStore) == 1)
      return FMono.data();
    else
      return FPixels.data();
  }

  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint32_t> FPixels;  // a colour bitmap's pixels
  std::vector<std::uint8_t> FMono;     // a monochrome bitmap's: 0 black, 0xFF white
  bool FBlank = true;                  // all white: nothing drawn since the last resize
  bool FMonochrome = false;
  TBitmapCanvas FCanvas{*this};
};

// A new white bitmap of Width x Height, monochrome if asked.
[[nodiscard]] std::unique_ptr<TBitmap> NewBitmap(int Width, int Height, bool Monochrome = false);

// The nearer of black and white, by squared distance in RGB; a tie goes to black.
[[nodiscard]] TColor NearestMonochrome(TColor Color);

}  // namespace ferrodyn
