// A canvas for tests that draws nothing and records every primitive handed to it, with its
// points and the pen, brush and copy mode at that moment, so tests can check exact coordinates,
// colours and painting order.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <vector>

#include "raster/canvas.h"

namespace ferrodyn {

enum class TPrimitive { MoveTo, LineTo, Polyline, Polygon, Draw };

// One primitive. Points: MoveTo the target; LineTo the start (the current position before the
// call) and the end; Polyline and Polygon the points as given; Draw the top left corner, with
// Source the bitmap copied.
struct TCanvasRecord {
  TPrimitive Kind = TPrimitive::MoveTo;
  std::vector<TPoint> Points;
  TPen Pen;
  TBrush Brush;
  TCopyMode CopyMode = TCopyMode::SrcCopy;
  const TBitmap* Source = nullptr;
  friend bool operator==(const TCanvasRecord&, const TCanvasRecord&) = default;
};

class TRecordingCanvas : public TCanvas {
 public:
  std::vector<TCanvasRecord> Records;

  // The records of one kind, in the order they were made.
  [[nodiscard]] std::vector<TCanvasRecord> OfKind(TPrimitive Kind) const;
  // How many records of one kind there are.
  [[nodiscard]] std::size_t Count(TPrimitive Kind) const;
  // The kinds of all records in order: the painting order at a glance.
  [[nodiscard]] std::vector<TPrimitive> Kinds() const;
  // The records that paint (LineTo, Polyline, Polygon, Draw), leaving out MoveTo.
  [[nodiscard]] std::vector<TCanvasRecord> Painted() const;

 protected:
  void DoMoveTo(TPoint To) override;
  void DoLine(TPoint From, TPoint To) override;
  void DoPolyline(std::span<const TPoint> Points) override;
  void DoPolygon(std::span<const TPoint> Points) override;
  void DoDraw(int X, int Y, const TBitmap& Source) override;

 private:
  void Record(TPrimitive Kind, std::span<const TPoint> Points, const TBitmap* Source = nullptr);
};

// The state a routine under test finds on its canvas: a pen and brush no routine sets, and the
// current position off the drawing.
inline const TPen kPenBefore{0x123456, 3};
inline const TBrush kBrushBefore{0xABCDEF};
inline constexpr TPoint kPosBefore{-7, 9};

// A recording canvas in that state, with no records yet, so a test sees exactly what the
// routine changed and drew.
class TPreparedCanvas : public TRecordingCanvas {
 public:
  TPreparedCanvas() {
    Pen = kPenBefore;
    Brush = kBrushBefore;
    MoveTo(kPosBefore.X, kPosBefore.Y);
    Records.clear();
  }
};

// GoogleTest printers, so failures show values rather than bytes.
void PrintTo(TPrimitive Kind, std::ostream* Os);
void PrintTo(const TPoint& P, std::ostream* Os);
void PrintTo(const TPen& Pen, std::ostream* Os);
void PrintTo(const TBrush& Brush, std::ostream* Os);
void PrintTo(TCopyMode Mode, std::ostream* Os);
void PrintTo(const TCanvasRecord& Record, std::ostream* Os);

}  // namespace ferrodyn
