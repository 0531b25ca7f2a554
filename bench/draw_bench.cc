// The drawing a user waits for: the 90 field-line frames of a click, one still picture's field
// lines, and the current sheets. Field-line benchmarks run on two sets: argument 0 is the set the
// window traces at slip 0.2; argument 1 a synthetic full one (35 lines of 120 points, each branch
// stepping about 3 pixels from the rotor surface to radius 150), the most a tracing can hold.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "draw/sheetbands.h"
#include "field/fieldlinedrawing.h"
#include "field/tracer.h"
#include "raster/bitmap.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {


std::unique_ptr<TFieldLineSet> FullLineSet() {
  auto Set = std::make_unique<TFieldLineSet>();
  Set->Count = kFieldLineCount;
  for (int I = 0; I < kFieldLineCount; ++I) {
    TFieldLine& Line = Set->Lines[I];
    Line.Count = kFieldLinePoints;
    long double Half = 0.05L + 0.04L * I;  // half the angle between the branches
    for (int K = 0; K < kFieldLinePoints; ++K) {
      const long double R = 50 + 100.0L * K / (kFieldLinePoints - 1);
      Line.Radius[K] = static_cast<float>(R);
      Line.Angle1[K] = static_cast<float>(kPi / 2 - Half);
      Line.Angle2[K] = static_cast<float>(kPi / 2 + Half);
      Half += 2.88L / R;  // with the radial step of 0.84, about 3 pixels along the line
    }
  }
  return Set;
}

// The lines the window traces at slip 0.2 (I1 = 5 - 6j, I2 = -5 + 5j).
std::unique_ptr<TFieldLineSet> TracedLineSet() {
  auto Set = std::make_unique<TFieldLineSet>();
  TraceFieldLines(*Set, startup::FieldAtSlip(Real48(0.2f)), startup::kLineSettings);
  return Set;
}

std::unique_ptr<TFieldLineSet> LineSet(const benchmark::State& State) {
  return State.range(0) == 0 ? TracedLineSet() : FullLineSet();
}

float FrameAngle(int I) {
  return static_cast<float>(I * kPi / 90);
}

// A canvas that paints nothing: the arithmetic of the drawing routines alone.
class TNullCanvas final : public TCanvas {
 protected:
  void DoLine(TPoint, TPoint) override {}
  void DoPolyline(std::span<const TPoint> Points) override { benchmark::DoNotOptimize(Points); }
  void DoPolygon(std::span<const TPoint> Points) override { benchmark::DoNotOptimize(Points); }
  void DoDraw(int, int, const TBitmap&) override {}
};

void BM_DrawFieldLinesNoPainting(benchmark::State& State) {
  const auto Set = LineSet(State);
  TNullCanvas Canvas;
  for (auto _ : State) DrawFieldLines(Canvas, *Set, clBlack, 101, 101, 0.3f);
}
BENCHMARK(BM_DrawFieldLinesNoPainting)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One animation frame: the set into a 202 x 202 monochrome bitmap.
void BM_DrawFieldLinesMonochrome202(benchmark::State& State) {
  const auto Set = LineSet(State);
  auto Frame = NewBitmap(202, 202, true);
  int I = 0;
  for (auto _ : State) {
    DrawFieldLines(Frame->Canvas(), *Set, clBlack, 101, 101, FrameAngle(I));
    I = (I + 1) % 90;
  }
  benchmark::DoNotOptimize(Frame->Pixel(101, 101));
}
BENCHMARK(BM_DrawFieldLinesMonochrome202)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 90 frames of a click as the window renders them: per frame a new white monochrome
// temporary, the lines at i * 2 degrees, a plain copy into the frame, the temporary freed.
void BM_RenderNinetyFrames(benchmark::State& State) {
  const auto Set = LineSet(State);
  std::vector<std::unique_ptr<TBitmap>> Frames;
  for (int I = 0; I < 90; ++I) Frames.push_back(NewBitmap(202, 202, true));
  for (auto _ : State) {
    for (int I = 0; I < 90; ++I) {
      auto Temporary = NewBitmap(202, 202, true);
      DrawFieldLines(Temporary->Canvas(), *Set, clBlack, 101, 101, FrameAngle(I));
      TCanvas& Frame = Frames[I]->Canvas();
      Frame.CopyMode = TCopyMode::SrcCopy;
      Frame.Draw(0, 0, *Temporary);
    }
  }
  benchmark::DoNotOptimize(Frames[89]->Pixel(101, 101));
}
BENCHMARK(BM_RenderNinetyFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The still picture's field lines: the set into the 300 x 300 colour cross-section.
void BM_DrawFieldLinesColour300(benchmark::State& State) {
  const auto Set = LineSet(State);
  auto Picture = NewBitmap(300, 300, false);
  for (auto _ : State) DrawFieldLines(Picture->Canvas(), *Set, clBlack, 150, 150, 0);
  benchmark::DoNotOptimize(Picture->Pixel(150, 150));
}
BENCHMARK(BM_DrawFieldLinesColour300)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both sheets with bands, arrows and symbols, at the currents of slip 0.2 (I1 = 5 - 6j,
// I2 = -5 + 5j), as the still picture draws them.
void BM_DrawCurrentSheetsAllFlags(benchmark::State& State) {
  auto Picture = NewBitmap(300, 300, false);
  for (auto _ : State)
    DrawCurrentSheets(Picture->Canvas(), true, true, 150, 150, 50, 60, 5, -6, -5, 5, 0x505091,
                      0x509150, 13, true);
  benchmark::DoNotOptimize(Picture->Pixel(150, 150));
}
BENCHMARK(BM_DrawCurrentSheetsAllFlags)->Unit(benchmark::kMicrosecond);

// The animation tick's call: the two arrows only.
void BM_DrawCurrentSheetsArrowsOnly(benchmark::State& State) {
  auto Picture = NewBitmap(300, 300, false);
  for (auto _ : State)
    DrawCurrentSheets(Picture->Canvas(), false, true, 150, 150, 50, 60, 5, -6, -5, 5, 0x505091,
                      0x509150, 13, false);
  benchmark::DoNotOptimize(Picture->Pixel(150, 150));
}
BENCHMARK(BM_DrawCurrentSheetsArrowsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ferrodyn
