/*
 * Keeps a list of the drawing calls made on a canvas, each with the pen, brush and copy mode in
 * force at that moment, so that tests can check what was drawn and in which order. The drawing
 * hooks all go through Record, which appends to the list; the queries read it and return copies in
 * drawing order. The PrintTo overloads give googletest readable text for these types when a
 * comparison fails.
 */
#include "tests/support/recordingcanvas.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>

namespace ferrodyn {

std::vector<TCanvasRecord> TRecordingCanvas::OfKind(TPrimitive Kind) const {
  std::vector<TCanvasRecord> Result;
  std::copy_if(Records.begin(), Records.end(), std::back_inserter(Result),
               [Kind](const TCanvasRecord& R) { return R.Kind == Kind; });
  return Result;
}

std::size_t TRecordingCanvas::Count(TPrimitive Kind) const {
  return static_cast<std::size_t>(std::count_if(
      Records.begin(), Records.end(), [Kind](const TCanvasRecord& R) { return R.Kind == Kind; }));
}

std::vector<TPrimitive> TRecordingCanvas::Kinds() const {
  std::vector<TPrimitive> Result;
  Result.reserve(Records.size());
  for (const TCanvasRecord& R : Records) Result.push_back(R.Kind);
  return Result;
}

// A MoveTo only sets the position and leaves no mark, so it is dropped here.
std::vector<TCanvasRecord> TRecordingCanvas::Painted() const {
  std::vector<TCanvasRecord> Result;
  std::copy_if(Records.begin(), Records.end(), std::back_inserter(Result),
               [](const TCanvasRecord& R) { return R.Kind != TPrimitive::MoveTo; });
  return Result;
}

// The points are copied because the callers pass views of locals that end with the call. The
// source bitmap is kept as a bare pointer, so it may be followed only while that bitmap lives.
void TRecordingCanvas::Record(TPrimitive Kind, std::span<const TPoint> Points,
                              const TBitmap* Source) {
  Records.push_back(TCanvasRecord{Kind, std::vector<TPoint>(Points.begin(), Points.end()), Pen,
                                  Brush, CopyMode, Source});
}

void TRecordingCanvas::DoMoveTo(TPoint To) {
  Record(TPrimitive::MoveTo, std::span(&To, 1));
}

void TRecordingCanvas::DoLine(TPoint From, TPoint To) {
  // The record holds the start as well as the end, so a line can be checked without the MoveTo
  // before it.
  const std::array<TPoint, 2> Ends = {From, To};
  Record(TPrimitive::LineTo, Ends);
}

void TRecordingCanvas::DoPolyline(std::span<const TPoint> Points) {
  Record(TPrimitive::Polyline, Points);
}

void TRecordingCanvas::DoPolygon(std::span<const TPoint> Points) {
  Record(TPrimitive::Polygon, Points);
}

void TRecordingCanvas::DoDraw(int X, int Y, const TBitmap& Source) {
  const TPoint Corner{X, Y};
  Record(TPrimitive::Draw, std::span(&Corner, 1), &Source);
}

namespace {

// A colour as $BBGGRR, the way the program writes colours.
struct HexColor {
  TColor C;
};
// Flags and fill are put back because they would otherwise stick to the stream and print a pen's
// width in hexadecimal after its colour. The width of 6 lapses by itself after one output. A
// colour of 255 gives $0000FF.
std::ostream& operator<<(std::ostream& Os, HexColor H) {
  const auto Flags = Os.flags();
  const auto Fill = Os.fill();
  Os << '$' << std::hex << std::uppercase << std::setw(6) << std::setfill('0') << H.C;
  Os.flags(Flags);
  Os.fill(Fill);
  return Os;
}

}  // namespace

// Googletest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print. A value outside the enumeration passes the switch and is
// printed as its number.
void PrintTo(TPrimitive Kind, std::ostream* Os) {
  switch (Kind) {
    case TPrimitive::MoveTo:
      *Os << "MoveTo";
      return;
    case TPrimitive::LineTo:
      *Os << "LineTo";
      return;
    case TPrimitive::Polyline:
      *Os << "Polyline";
      return;
    case TPrimitive::Polygon:
      *Os << "Polygon";
      return;
    case TPrimitive::Draw:
      *Os << "Draw";
      return;
  }
  *Os << "TPrimitive(" << static_cast<int>(Kind) << ")";
}

void PrintTo(const TPoint& P, std::ostream* Os) {
  *Os << '(' << P.X << ", " << P.Y << ')';
}

void PrintTo(const TPen& Pen, std::ostream* Os) {
  *Os << "Pen{" << HexColor{Pen.Color} << ", width " << Pen.Width << '}';
}

void PrintTo(const TBrush& Brush, std::ostream* Os) {
  *Os << "Brush{" << HexColor{Brush.Color} << '}';
}

void PrintTo(TCopyMode Mode, std::ostream* Os) {
  *Os << (Mode == TCopyMode::SrcAnd ? "SrcAnd" : "SrcCopy");
}

void PrintTo(const TCanvasRecord& Record, std::ostream* Os) {
  PrintTo(Record.Kind, Os);
  *Os << " [";
  for (std::size_t I = 0; I < Record.Points.size(); ++I) {
    if (I > 0) *Os << ' ';
    PrintTo(Record.Points[I], Os);
  }
  *Os << "] ";
  PrintTo(Record.Pen, Os);
  *Os << ' ';
  PrintTo(Record.Brush, Os);
  // The copy mode and the source matter for bitmaps only. The cast prints the source's address,
  // which tells two bitmaps apart.
  if (Record.Kind == TPrimitive::Draw) {
    *Os << ' ';
    PrintTo(Record.CopyMode, Os);
    *Os << " source " << static_cast<const void*>(Record.Source);
  }
}

}  // namespace ferrodyn
