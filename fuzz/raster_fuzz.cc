// Every raster primitive with any coordinates, pen widths, colours and bitmap sizes. Nothing is
// written outside the pixels (the address sanitizer and the library's bounds checks watch), and
// clipping is exact: the same drawing on a bitmap with a margin of kMargin pixels all round,
// shifted by the margin, shows the same pixels inside, so no primitive wraps to another row or
// loses a pixel at an edge. Every pixel stays opaque.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "raster/bitmap.h"

namespace {

using namespace ferrodyn;

constexpr int kMargin = 3;
constexpr int kMaxSide = 48;
constexpr int kMaxOperations = 48;
constexpr int kMaxPoints = 8;

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

// A drawing applied to both bitmaps: the plain one, and the one with the margin.
class TPair {
 public:
  TPair(int Width, int Height, bool Monochrome)
      : Plain(NewBitmap(Width, Height, Monochrome)),
        Framed(NewBitmap(Width + 2 * kMargin, Height + 2 * kMargin, Monochrome)) {
    Framed->Canvas().MoveTo(kMargin, kMargin);  // where the plain one's (0, 0) lies
  }

  // X + kMargin, and whether the sum stays in range; out of range ends the comparison.
  int Shifted(std::int32_t X) {
    if (X > std::numeric_limits<std::int32_t>::max() - kMargin) {
      Comparable = false;
      return X;
    }
    return X + kMargin;
  }
  std::vector<TPoint> Shifted(const std::vector<TPoint>& Points) {
    std::vector<TPoint> Out;
    for (const TPoint P : Points) Out.push_back({Shifted(P.X), Shifted(P.Y)});
    return Out;
  }
  void Resize(int Width, int Height) {
    Plain->SetWidth(Width);
    Plain->SetHeight(Height);
    Framed->SetWidth(std::max(Width, 0) + 2 * kMargin);
    Framed->SetHeight(std::max(Height, 0) + 2 * kMargin);
  }

  std::unique_ptr<TBitmap> Plain, Framed;
  bool Comparable = true;
};

std::int32_t Coordinate(FuzzedDataProvider& In) {
  // Mostly near the bitmap, sometimes anywhere in 32 bits.
  if (In.ConsumeIntegralInRange(0, 3) == 0) return In.ConsumeIntegral<std::int32_t>();
  return In.ConsumeIntegralInRange(-2 * kMaxSide, 3 * kMaxSide);
}

int Side(FuzzedDataProvider& In) {
  return In.ConsumeIntegralInRange(-2, kMaxSide);
}

std::vector<TPoint> Points(FuzzedDataProvider& In) {
  std::vector<TPoint> Out(In.ConsumeIntegralInRange(0, kMaxPoints));
  for (TPoint& P : Out) P = {Coordinate(In), Coordinate(In)};
  return Out;
}

void Check(const TPair& Pair) {
  const TBitmap& Plain = *Pair.Plain;
  const TBitmap& Framed = *Pair.Framed;
  for (const std::uint32_t P : Plain.Pixels()) Require((P & kOpaque) == kOpaque);
  for (const std::uint32_t P : Framed.Pixels()) Require((P & kOpaque) == kOpaque);
  if (Plain.Monochrome())
    for (int Y = 0; Y < Plain.Height(); ++Y)
      for (int X = 0; X < Plain.Width(); ++X) {
        const TColor C = Plain.Pixel(X, Y);
        Require(C == clBlack || C == clWhite);
      }
  if (!Pair.Comparable) return;
  for (int Y = 0; Y < Plain.Height(); ++Y)
    for (int X = 0; X < Plain.Width(); ++X)
      Require(Plain.Pixel(X, Y) == Framed.Pixel(X + kMargin, Y + kMargin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider In(Data, Size);
  const int Width = Side(In), Height = Side(In);
  TPair Pair(Width, Height, In.ConsumeBool());
  // A source for Draw: a few lines of its own, colour or monochrome.
  const auto Source = NewBitmap(Side(In), Side(In), In.ConsumeBool());
  for (int I = In.ConsumeIntegralInRange(0, 4); I > 0; --I) {
    Source->Canvas().Pen.Color = In.ConsumeIntegral<TColor>();
    Source->Canvas().LineTo(Coordinate(In), Coordinate(In));
  }
  for (int Op = 0; Op < kMaxOperations && In.remaining_bytes() > 0; ++Op) {
    TCanvas& Plain = Pair.Plain->Canvas();
    TCanvas& Framed = Pair.Framed->Canvas();
    switch (In.ConsumeIntegralInRange(0, 8)) {
      case 0: {
        const TPen Pen{In.ConsumeIntegral<TColor>(), In.ConsumeBool()
                                                         ? In.ConsumeIntegral<std::int32_t>()
                                                         : In.ConsumeIntegralInRange(-1, 20)};
        Plain.Pen = Pen;
        Framed.Pen = Pen;
        break;
      }
      case 1:
        Plain.Brush.Color = Framed.Brush.Color = In.ConsumeIntegral<TColor>();
        break;
      case 2: {
        const std::int32_t X = Coordinate(In), Y = Coordinate(In);
        Plain.MoveTo(X, Y);
        Framed.MoveTo(Pair.Shifted(X), Pair.Shifted(Y));
        break;
      }
      case 3: {
        const std::int32_t X = Coordinate(In), Y = Coordinate(In);
        Plain.LineTo(X, Y);
        Framed.LineTo(Pair.Shifted(X), Pair.Shifted(Y));
        break;
      }
      case 4: {
        const std::vector<TPoint> P = Points(In);
        Plain.Polyline(P);
        Framed.Polyline(Pair.Shifted(P));
        break;
      }
      case 5: {
        const std::vector<TPoint> P = Points(In);
        Plain.Polygon(P);
        Framed.Polygon(Pair.Shifted(P));
        break;
      }
      case 6: {
        const TCopyMode Mode = In.ConsumeBool() ? TCopyMode::SrcAnd : TCopyMode::SrcCopy;
        const std::int32_t X = Coordinate(In), Y = Coordinate(In);
        Plain.CopyMode = Framed.CopyMode = Mode;
        Plain.Draw(X, Y, *Source);
        Framed.Draw(Pair.Shifted(X), Pair.Shifted(Y), *Source);
        break;
      }
      case 7: {
        // Onto itself: the margin's pixels come along, so only the plain one is compared after.
        const std::int32_t X = Coordinate(In), Y = Coordinate(In);
        Plain.Draw(X, Y, *Pair.Plain);
        Pair.Comparable = false;
        break;
      }
      case 8:
        if (In.ConsumeBool()) {
          const bool Mono = In.ConsumeBool();
          Pair.Plain->SetMonochrome(Mono);
          Pair.Framed->SetMonochrome(Mono);
        } else {
          const int W = Side(In), H = Side(In);
          Pair.Resize(W, H);
        }
        break;
    }
  }
  Check(Pair);
  return 0;
}
