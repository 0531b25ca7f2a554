// TBitmap: an off-screen picture with a canvas, over a QImage. New bitmaps are white, also after
// a resize; a monochrome bitmap holds black and white only. Creating one can fail (no memory):
// it then throws EOutOfMemory, and tests can make the n-th creation fail on purpose.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/canvas.h"

namespace ferrodyn {

class EOutOfMemory : public std::runtime_error {
 public:
  EOutOfMemory() : std::runtime_error("Out of memory") {}
};

class TBitmap;

// The canvas of a TBitmap, drawing with QPainter: aliased lines with round ends, polygons
// filled by the even-odd rule and outlined with the pen, copies by SRCCOPY or SRCAND. One
// painter stays open between primitives and is closed before the picture is read or resized.
// Lines one pixel wide are set straight into the picture with Bresenham's algorithm: the field
// lines of the 90 animation frames are most of what the program draws, and QPainter's general
// stroker takes several times as long for them.
class TQtCanvas final : public TCanvas {
 public:
  explicit TQtCanvas(TBitmap& Owner) : FOwner(Owner) {}
  ~TQtCanvas() override { EndPaint(); }
  void EndPaint();

 protected:
  void DoLine(TPoint From, TPoint To) override;
  void DoPolyline(std::span<const TPoint> Points) override;
  void DoPolygon(std::span<const TPoint> Points) override;
  void DoDraw(int X, int Y, const TBitmap& Source) override;

 private:
  QPainter& Painter();
  void UsePen(QPainter& P);
  // One-pixel lines whose ends lie within kThinLineReach of the picture are drawn directly;
  // others (rare) go to QPainter, which clips them properly.
  static constexpr int kThinLineReach = 4096;
  [[nodiscard]] bool CanDrawThinLine(TPoint From, TPoint To) const;
  void DrawThinLine(TPoint From, TPoint To, QRgb Colour);
  [[nodiscard]] QColor Shown(TColor Color) const;

  TBitmap& FOwner;
  std::optional<QPainter> FPainter;
};

class TBitmap {
 public:
  // A 0 x 0 white bitmap. Throws EOutOfMemory when the allocation fails.
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  [[nodiscard]] int Width() const { return FWidth; }
  [[nodiscard]] int Height() const { return FHeight; }
  // A new size clears the picture to white. Throws EOutOfMemory, size unchanged, when the
  // picture cannot be allocated.
  void SetWidth(int Value) { Resize(Value, FHeight); }
  void SetHeight(int Value) { Resize(FWidth, Value); }

  [[nodiscard]] bool Monochrome() const { return FMonochrome; }
  // Turning a bitmap monochrome maps every pixel to the nearer of black and white.
  void SetMonochrome(bool Value);

  TCanvas& Canvas() { return FCanvas; }

  // The finished picture, for showing and copying.
  [[nodiscard]] const QImage& Image() const;
  // The colour at (X, Y) as $00BBGGRR.
  [[nodiscard]] TColor Pixel(int X, int Y) const;

  // Test hook: the N-th bitmap created from now on (1 = the next) throws EOutOfMemory;
  // 0 switches the fault off.
  static void FailNthAllocation(int N);
  // How many bitmaps exist now, for tests that check temporaries are freed.
  [[nodiscard]] static int LiveCount();

 private:
  friend class TQtCanvas;
  void Resize(int NewWidth, int NewHeight);

  int FWidth = 0;
  int FHeight = 0;
  QImage FImage;       // null while either side is 0
  bool FBlank = true;  // all white: nothing drawn since the last resize
  bool FMonochrome = false;
  mutable TQtCanvas FCanvas{*this};
};

// A new white bitmap given its height, then its width, then made monochrome if asked.
[[nodiscard]] std::unique_ptr<TBitmap> NewBitmap(int Width, int Height, bool Monochrome = false);

// Colour conversions between $00BBGGRR and Qt.
[[nodiscard]] QColor ToQColor(TColor Color);
[[nodiscard]] TColor FromQRgb(QRgb Rgb);
// The nearer of black and white, by squared distance in RGB.
[[nodiscard]] TColor NearestMonochrome(TColor Color);

}  // namespace ferrodyn
