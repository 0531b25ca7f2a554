/*
 * Draws into a QImage by two routes that share the same pixels. Thin lines near the picture are
 * written straight into its memory, while wide lines, polygons and copies go through a QPainter
 * that is opened at the first need and left open. That painter has to be closed before the memory
 * is written directly, read or replaced, so those paths call EndPaint first. A monochrome bitmap
 * keeps the 32-bit format, and colours are mapped to black or white before they are drawn on it.
 */
#include "platform/qt/bitmap.h"

#include <QPoint>
#include <QPolygon>
#include <cstdlib>
#include <vector>

namespace ferrodyn {

namespace {

int GFailCountdown = 0;  // > 0: the creation that brings it to 0 fails
int GLiveBitmaps = 0;

QPolygon ToPolygon(std::span<const TPoint> Points) {
  QPolygon Polygon(static_cast<int>(Points.size()));
  for (std::size_t I = 0; I < Points.size(); ++I)
    Polygon.setPoint(static_cast<int>(I), Points[I].X, Points[I].Y);
  return Polygon;
}

void MakeMonochrome(QImage& Image) {
  const QRgb Black = qRgb(0, 0, 0), White = qRgb(255, 255, 255);
  const int Width = Image.width(), Height = Image.height();
  for (int Y = 0; Y < Height; ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Width; ++X) {
      const QRgb Pixel = Line[X];
      if (Pixel != White && Pixel != Black)
        Line[X] = NearestMonochrome(FromQRgb(Pixel)) == clBlack ? Black : White;
    }
  }
}

}  // namespace

QColor ToQColor(TColor Color) {
  return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                static_cast<int>((Color >> 16) & 0xFF));
}

TColor FromQRgb(QRgb Rgb) {
  return static_cast<TColor>(qRed(Rgb)) | (static_cast<TColor>(qGreen(Rgb)) << 8) |
         (static_cast<TColor>(qBlue(Rgb)) << 16);
}

TColor NearestMonochrome(TColor Color) {
  const int R = Color & 0xFF, G = (Color >> 8) & 0xFF, B = (Color >> 16) & 0xFF;
  const int ToBlack = R * R + G * G + B * B;
  const int ToWhite = (255 - R) * (255 - R) + (255 - G) * (255 - G) + (255 - B) * (255 - B);
  // The squares cancel, leaving R + G + B <= 382 as the test for black: grey 127 (sum 381) turns
  // black, grey 128 (sum 384) white.
  return ToBlack <= ToWhite ? clBlack : clWhite;
}

// --- TQtCanvas ---

QPainter& TQtCanvas::Painter() {
  if (!FPainter) {
    // A painter is asked for only to draw, so the bitmap no longer counts as blank. The callers
    // have ruled out a null image, on which QPainter cannot begin.
    FOwner.FBlank = false;
    FPainter.emplace(&FOwner.FImage);
    FPainter->setRenderHint(QPainter::Antialiasing, false);
  }
  return *FPainter;
}

void TQtCanvas::EndPaint() {
  if (FPainter) {
    FPainter->end();
    FPainter.reset();
  }
}

QColor TQtCanvas::Shown(TColor Color) const {
  return ToQColor(FOwner.FMonochrome ? NearestMonochrome(Color) : Color);
}

void TQtCanvas::UsePen(QPainter& P) {
  // One pixel wide: Qt's cosmetic pen, the fast aliased line. Wider: round ends and joins.
  QPen QtPen(Shown(Pen.Color), Pen.Width <= 1 ? 0 : Pen.Width);
  QtPen.setCapStyle(Qt::RoundCap);
  QtPen.setJoinStyle(Qt::RoundJoin);
  P.setPen(QtPen);
}

bool TQtCanvas::CanDrawThinLine(TPoint From, TPoint To) const {
  if (Pen.Width > 1) return false;
  const int W = FOwner.FWidth, H = FOwner.FHeight;
  // DrawThinLine steps through the points outside the picture too, so the reach bounds its work.
  // For W = 300, X may run from -4095 to 4395.
  auto Near = [W, H](TPoint P) {
    return P.X > -kThinLineReach && P.X < W + kThinLineReach && P.Y > -kThinLineReach &&
           P.Y < H + kThinLineReach;
  };
  return Near(From) && Near(To);
}

// Bresenham's line, both ends included, pixels outside the picture skipped.
void TQtCanvas::DrawThinLine(TPoint From, TPoint To, QRgb Colour) {
  QImage& Image = FOwner.FImage;
  const int W = FOwner.FWidth, H = FOwner.FHeight;
  const qsizetype Stride = Image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* const Bits = reinterpret_cast<QRgb*>(Image.bits());
  int X = From.X, Y = From.Y;
  const int Dx = std::abs(To.X - X), Sx = X < To.X ? 1 : -1;
  const int Dy = -std::abs(To.Y - Y), Sy = Y < To.Y ? 1 : -1;
  // Dy is kept negative, so Error balances the two directions. From (0, 0) to (3, 1), Dx = 3, Dy =
  // -1 and Error starts at 2; the pixels set are (0, 0), (1, 0), (2, 1) and (3, 1).
  int Error = Dx + Dy;
  for (;;) {
    if (X >= 0 && X < W && Y >= 0 && Y < H) Bits[Y * Stride + X] = Colour;
    if (X == To.X && Y == To.Y) break;
    // Taken before either step, so both tests see the same value; when both pass, the line moves
    // diagonally.
    const int Twice = 2 * Error;
    if (Twice >= Dy) {
      Error += Dy;
      X += Sx;
    }
    if (Twice <= Dx) {
      Error += Dx;
      Y += Sy;
    }
  }
}

void TQtCanvas::DoLine(TPoint From, TPoint To) {
  if (FOwner.FImage.isNull()) return;
  if (CanDrawThinLine(From, To)) {
    EndPaint();
    FOwner.FBlank = false;
    DrawThinLine(From, To, Shown(Pen.Color).rgb());
    return;
  }
  QPainter& P = Painter();
  UsePen(P);
  P.drawLine(From.X, From.Y, To.X, To.Y);
}

void TQtCanvas::DoPolyline(std::span<const TPoint> Points) {
  if (Points.size() < 2 || FOwner.FImage.isNull()) return;
  // One segment out of reach sends the whole polyline to QPainter.
  bool Thin = true;
  for (std::size_t I = 1; I < Points.size() && Thin; ++I)
    Thin = CanDrawThinLine(Points[I - 1], Points[I]);
  if (Thin) {
    EndPaint();
    FOwner.FBlank = false;
    const QRgb Colour = Shown(Pen.Color).rgb();
    for (std::size_t I = 1; I < Points.size(); ++I) DrawThinLine(Points[I - 1], Points[I], Colour);
    return;
  }
  QPainter& P = Painter();
  UsePen(P);
  P.drawPolyline(ToPolygon(Points));
}

void TQtCanvas::DoPolygon(std::span<const TPoint> Points) {
  if (Points.empty() || FOwner.FImage.isNull()) return;
  QPainter& P = Painter();
  UsePen(P);
  P.setBrush(Shown(Brush.Color));
  P.drawPolygon(ToPolygon(Points), Qt::OddEvenFill);
}

void TQtCanvas::DoDraw(int X, int Y, const TBitmap& Source) {
  if (FOwner.FImage.isNull() || Source.FImage.isNull()) return;
  const QImage& Picture = Source.Image();
  QImage Converted;
  const QImage* Copied = &Picture;
  if (FOwner.FMonochrome && !Source.FMonochrome) {
    Converted = Picture.copy();
    MakeMonochrome(Converted);
    Copied = &Converted;
  }
  QPainter& P = Painter();
  P.setCompositionMode(CopyMode == TCopyMode::SrcAnd ? QPainter::RasterOp_SourceAndDestination
                                                     : QPainter::CompositionMode_Source);
  P.drawImage(X, Y, *Copied);
  // The painter stays open, so a mode left at AND would also apply to the lines and polygons drawn
  // next.
  P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// --- TBitmap ---

std::unique_ptr<TBitmap> NewBitmap(int Width, int Height, bool Monochrome) {
  auto Bitmap = std::make_unique<TBitmap>();
  // With the width still 0 this allocates no image, so the picture is allocated once, by SetWidth.
  Bitmap->SetHeight(Height);
  Bitmap->SetWidth(Width);
  Bitmap->SetMonochrome(Monochrome);
  return Bitmap;
}

TBitmap::TBitmap() {
  if (GFailCountdown > 0 && --GFailCountdown == 0) throw EOutOfMemory();
  // Counted after the throw, since a constructor that throws gets no destructor call to count it
  // down again.
  ++GLiveBitmaps;
}

TBitmap::~TBitmap() {
  FCanvas.EndPaint();
  --GLiveBitmaps;
}

void TBitmap::FailNthAllocation(int N) {
  GFailCountdown = N > 0 ? N : 0;
}

int TBitmap::LiveCount() {
  return GLiveBitmaps;
}

void TBitmap::Resize(int NewWidth, int NewHeight) {
  NewWidth = NewWidth > 0 ? NewWidth : 0;
  NewHeight = NewHeight > 0 ? NewHeight : 0;
  if (NewWidth == FWidth && NewHeight == FHeight) return;
  FCanvas.EndPaint();
  QImage Fresh;
  if (NewWidth > 0 && NewHeight > 0) {
    // Built aside, so a failure leaves the old picture and size in place. The format has to be
    // 32-bit because MakeMonochrome and DrawThinLine treat pixels as QRgb.
    Fresh = QImage(NewWidth, NewHeight, QImage::Format_RGB32);
    if (Fresh.isNull()) throw EOutOfMemory();
    Fresh.fill(Qt::white);
  }
  FImage = std::move(Fresh);
  FBlank = true;
  FWidth = NewWidth;
  FHeight = NewHeight;
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  FCanvas.EndPaint();
  FMonochrome = Value;
  // A blank picture is white already and needs no pass. Going back to colour leaves the pixels as
  // they are.
  if (FMonochrome && !FBlank) MakeMonochrome(FImage);
}

const QImage& TBitmap::Image() const {
  FCanvas.EndPaint();
  return FImage;
}

TColor TBitmap::Pixel(int X, int Y) const {
  return FromQRgb(Image().pixel(X, Y));
}

}  // namespace ferrodyn
