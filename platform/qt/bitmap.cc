#include "platform/qt/bitmap.h"

#include <QPoint>
#include <QPolygon>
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
  for (int Y = 0; Y < Image.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
    for (int X = 0; X < Image.width(); ++X)
      Line[X] = NearestMonochrome(FromQRgb(Line[X])) == clBlack ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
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
  return ToBlack <= ToWhite ? clBlack : clWhite;
}

// --- TQtCanvas ---

QPainter& TQtCanvas::Painter() {
  if (!FPainter) {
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
  QPen QtPen(Shown(Pen.Color));
  QtPen.setWidth(Pen.Width < 1 ? 1 : Pen.Width);
  QtPen.setCapStyle(Qt::RoundCap);
  QtPen.setJoinStyle(Qt::RoundJoin);
  P.setPen(QtPen);
}

void TQtCanvas::DoLine(TPoint From, TPoint To) {
  if (FOwner.FImage.isNull()) return;
  QPainter& P = Painter();
  UsePen(P);
  P.drawLine(From.X, From.Y, To.X, To.Y);
}

void TQtCanvas::DoPolyline(std::span<const TPoint> Points) {
  if (Points.size() < 2 || FOwner.FImage.isNull()) return;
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
  P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// --- TBitmap ---

TBitmap::TBitmap() {
  if (GFailCountdown > 0 && --GFailCountdown == 0) throw EOutOfMemory();
  ++GLiveBitmaps;
}

TBitmap::~TBitmap() {
  FCanvas.EndPaint();
  --GLiveBitmaps;
}

void TBitmap::FailNthAllocation(int N) { GFailCountdown = N > 0 ? N : 0; }

int TBitmap::LiveCount() { return GLiveBitmaps; }

void TBitmap::Resize(int NewWidth, int NewHeight) {
  NewWidth = NewWidth > 0 ? NewWidth : 0;
  NewHeight = NewHeight > 0 ? NewHeight : 0;
  if (NewWidth == FWidth && NewHeight == FHeight) return;
  FCanvas.EndPaint();
  QImage Fresh;
  if (NewWidth > 0 && NewHeight > 0) {
    Fresh = QImage(NewWidth, NewHeight, QImage::Format_RGB32);
    if (Fresh.isNull()) throw EOutOfMemory();
    Fresh.fill(Qt::white);
  }
  FImage = std::move(Fresh);
  FWidth = NewWidth;
  FHeight = NewHeight;
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  FCanvas.EndPaint();
  FMonochrome = Value;
  if (FMonochrome && !FImage.isNull()) MakeMonochrome(FImage);
}

const QImage& TBitmap::Image() const {
  FCanvas.EndPaint();
  return FImage;
}

TColor TBitmap::Pixel(int X, int Y) const { return FromQRgb(Image().pixel(X, Y)); }

}  // namespace ferrodyn
