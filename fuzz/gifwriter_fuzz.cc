// The GIF writer on any short sequence of small pictures and delays: it either writes a GIF that
// giflib reads back, frame for frame, as the pictures (exact where a picture has at most 256
// colours, else within the colour cube's half step), or refuses with EExportError: a picture
// of another size than the first, or none at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "raster/bitmap.h"
#include "tests/tools/gifreading.h"
#include "state/exporterror.h"
#include "tools/export/gifwriter.h"

namespace {

using namespace ferrodyn;

constexpr int kMaxSide = 24;
constexpr int kMaxFrames = 6;
constexpr int kCubeHalfStep = 25;

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

// A picture: a few colours in runs, or any colour per pixel.
std::unique_ptr<TBitmap> Picture(FuzzedDataProvider& In, int Width, int Height) {
  auto Bitmap = NewBitmap(Width, Height);
  std::vector<TColor> Palette(In.ConsumeIntegralInRange(1, 6));
  for (TColor& C : Palette) C = In.ConsumeIntegral<TColor>() & clWhite;
  const bool Any = In.ConsumeIntegralInRange(0, 3) == 0;
  TCanvas& Canvas = Bitmap->Canvas();
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      Canvas.Pen.Color =
          Any ? In.ConsumeIntegral<TColor>()
              : Palette[In.ConsumeIntegralInRange<std::size_t>(0, Palette.size() - 1)];
      Canvas.MoveTo(X, Y);
      Canvas.LineTo(X, Y);
    }
  return Bitmap;
}

bool Near(TColor A, TColor B) {
  for (int Shift = 0; Shift < 24; Shift += 8)
    if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) >
        kCubeHalfStep)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider In(Data, Size);
  const int Width = In.ConsumeIntegralInRange(0, kMaxSide);
  const int Height = In.ConsumeIntegralInRange(0, kMaxSide);
  std::vector<std::unique_ptr<TBitmap>> Frames(In.ConsumeIntegralInRange(0, kMaxFrames));
  std::vector<int> Delays;
  for (auto& Frame : Frames) {
    // Now and then a picture of another size after the first, which sets the size.
    const bool Other = &Frame != &Frames.front() && In.ConsumeIntegralInRange(0, 15) == 0;
    Frame = Other ? Picture(In, In.ConsumeIntegralInRange(0, kMaxSide),
                            In.ConsumeIntegralInRange(0, kMaxSide))
                  : Picture(In, Width, Height);
    Delays.push_back(In.ConsumeIntegral<int>());
  }
  std::vector<std::uint8_t> Bytes;
  try {
    TGifWriter Writer(
        [&Bytes](const std::uint8_t* D, std::size_t N) { Bytes.insert(Bytes.end(), D, D + N); });
    for (std::size_t I = 0; I < Frames.size(); ++I) Writer.AddFrame(*Frames[I], Delays[I]);
    Writer.Finish();
  } catch (const EExportError&) {
    bool Refusable = Frames.empty() || Width < 1 || Height < 1;
    for (const auto& Frame : Frames)
      Refusable = Refusable || Frame->Width() != Width || Frame->Height() != Height;
    Require(Refusable);
    return 0;
  }
  const TDecodedGif Gif = DecodeGifBytes(Bytes);
  Require(Gif.Ok && Gif.Width == Width && Gif.Height == Height);
  Require(Gif.Frames.size() == Frames.size());
  for (std::size_t I = 0; I < Frames.size(); ++I) {
    const TBitmap& Picture = *Frames[I];
    std::set<TColor> Colours;
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) Colours.insert(Picture.Pixel(X, Y));
    const bool Exact = Colours.size() <= 256;
    Require(Gif.Delays[I] == std::clamp(Delays[I], 0, 65535));
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) {
        const TColor Shown = Gif.Frames[I][static_cast<std::size_t>(Y * Width + X)];
        Require(Exact ? Shown == Picture.Pixel(X, Y) : Near(Shown, Picture.Pixel(X, Y)));
      }
  }
  return 0;
}
