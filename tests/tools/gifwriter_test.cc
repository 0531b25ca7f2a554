// The GIF writer against giflib's own reader: every frame decodes to the picture it was given,
// with the colour cube's error only where a picture has more than 256 colours.
#include "tools/export/gifwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "raster/bitmap.h"
#include "tests/tools/gifreading.h"
#include "tests/tools/pngreading.h"
#include "state/exporterror.h"

namespace ferrodyn {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;

std::vector<std::uint8_t> Encode(const std::vector<const TBitmap*>& Frames,
                                 const std::vector<int>& Delays) {
  std::vector<std::uint8_t> Bytes;
  TGifWriter Writer([&Bytes](const std::uint8_t* Data, std::size_t Size) {
    Bytes.insert(Bytes.end(), Data, Data + Size);
  });
  for (std::size_t I = 0; I < Frames.size(); ++I) Writer.AddFrame(*Frames[I], Delays[I]);
  Writer.Finish();
  return Bytes;
}

struct TBox {
  int Left, Top, Width, Height;
  TColor Colour;
};

void Fill(TBitmap& Picture, std::initializer_list<TBox> Boxes) {
  TCanvas& Canvas = Picture.Canvas();
  for (const TBox& Box : Boxes) {
    Canvas.Pen.Color = Box.Colour;
    for (int Y = Box.Top; Y < Box.Top + Box.Height; ++Y) {
      Canvas.MoveTo(Box.Left, Y);
      Canvas.LineTo(Box.Left + Box.Width - 1, Y);
    }
  }
}

// A 40 x 30 picture, white, with the boxes filled in order.
std::unique_ptr<TBitmap> Painted(std::initializer_list<TBox> Boxes) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(40, 30);
  Fill(*Picture, Boxes);
  return Picture;
}

// Every pixel of a gradient differs: 40 x 30 = 1200 colours; then the boxes.
std::unique_ptr<TBitmap> Gradient(std::initializer_list<TBox> Boxes = {}) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(40, 30);
  TCanvas& Canvas = Picture->Canvas();
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X) {
      Canvas.Pen.Color = static_cast<TColor>(X * 6 | (Y * 8) << 8 | ((X * 7 + Y * 3) % 256) << 16);
      Canvas.MoveTo(X, Y);
      Canvas.LineTo(X, Y);
    }
  Fill(*Picture, Boxes);
  return Picture;
}

testing::AssertionResult Shows(const std::vector<std::uint32_t>& Frame, const TBitmap& Picture) {
  return SamePixels(TPixelGrid{Picture.Width(), Picture.Height(), Frame}, GridOf(Picture));
}

int LargestChannelError(const std::vector<std::uint32_t>& Frame, const TBitmap& Picture) {
  const TPixelGrid Given = GridOf(Picture);
  int Worst = 0;
  for (std::size_t I = 0; I < Frame.size(); ++I)
    for (int Shift = 0; Shift < 24; Shift += 8)
      Worst = std::max(Worst, std::abs(static_cast<int>((Frame[I] >> Shift) & 0xFF) -
                                       static_cast<int>((Given.Pixels[I] >> Shift) & 0xFF)));
  return Worst;
}

TEST(GifWriter, FramesDecodeToThePicturesGiven) {
  const auto F0 = Painted({{5, 5, 10, 8, kRed}});
  const auto F1 = Painted({{5, 5, 10, 8, kRed}});                            // unchanged
  const auto F2 = Painted({{7, 9, 10, 8, kRed}});                            // moved
  const auto F3 = Painted({{7, 9, 10, 8, kRed}, {30, 20, 3, 2, 0xC80000}});  // a new colour
  const TDecodedGif Gif =
      DecodeGifBytes(Encode({F0.get(), F1.get(), F2.get(), F3.get()}, {2, 3, 2, 7}));
  ASSERT_TRUE(Gif.Ok);
  EXPECT_TRUE(Gif.LoopsForever);
  EXPECT_EQ(Gif.Width, 40);
  EXPECT_EQ(Gif.Height, 30);
  ASSERT_EQ(Gif.Frames.size(), 4u);
  const TBitmap* Given[] = {F0.get(), F1.get(), F2.get(), F3.get()};
  for (int I = 0; I < 4; ++I) EXPECT_TRUE(Shows(Gif.Frames[I], *Given[I])) << "frame " << I;
  EXPECT_EQ(Gif.Delays, (std::vector<int>{2, 3, 2, 7}));
  // Only what changed is stored; a colour the first frame lacked comes with its own table.
  EXPECT_EQ(Gif.Rects, (std::vector<TFrameRect>{
                           {0, 0, 40, 30}, {0, 0, 1, 1}, {5, 5, 12, 12}, {30, 20, 3, 2}}));
  EXPECT_EQ(Gif.LocalMaps, (std::vector<bool>{false, false, false, true}));
}

TEST(GifWriter, MoreThan256ColoursFallBackToTheColourCube) {
  const auto Few = Painted({{0, 0, 4, 4, kGreen}});
  const auto Many = Gradient();
  const auto Back = Gradient({{10, 10, 5, 5, 0x38220C}});  // red 12, green 34, blue 56
  const TDecodedGif Gif =
      DecodeGifBytes(Encode({Few.get(), Many.get(), Back.get(), Few.get()}, {2, 2, 2, 2}));
  ASSERT_TRUE(Gif.Ok);
  ASSERT_EQ(Gif.Frames.size(), 4u);
  EXPECT_TRUE(Shows(Gif.Frames[0], *Few));
  // The cube's levels are 51 apart: no channel is more than 25 off.
  EXPECT_LE(LargestChannelError(Gif.Frames[1], *Many), 25);
  EXPECT_GT(LargestChannelError(Gif.Frames[1], *Many), 0);
  EXPECT_LE(LargestChannelError(Gif.Frames[2], *Back), 25);
  EXPECT_TRUE(Shows(Gif.Frames[3], *Few));  // exact again once the colours are few
  // A first picture of many colours makes the cube the global table.
  const TDecodedGif CubeFirst = DecodeGifBytes(Encode({Many.get(), Few.get()}, {2, 2}));
  ASSERT_TRUE(CubeFirst.Ok);
  EXPECT_LE(LargestChannelError(CubeFirst.Frames[0], *Many), 25);
  EXPECT_TRUE(Shows(CubeFirst.Frames[1], *Few));
  EXPECT_EQ(CubeFirst.LocalMaps, (std::vector<bool>{false, false}));
}

TEST(GifWriter, SinkFailureAndMisuseThrow) {
  int Written = 0;
  TGifWriter Writer([&Written](const std::uint8_t*, std::size_t Size) {
    Written += static_cast<int>(Size);
    if (Written > 100) throw std::runtime_error("disk full");
  });
  const auto Many = Gradient();
  const auto Blank = Painted({});
  EXPECT_THROW(
      {
        try {
          Writer.AddFrame(*Many, 2);
          Writer.AddFrame(*Blank, 2);
          Writer.Finish();
        } catch (const std::runtime_error& E) {
          EXPECT_STREQ(E.what(), "disk full");
          throw;
        }
      },
      std::runtime_error);

  TGifWriter Empty([](const std::uint8_t*, std::size_t) {});
  EXPECT_THROW(Empty.Finish(), EExportError);
  TGifWriter Sized([](const std::uint8_t*, std::size_t) {});
  Sized.AddFrame(*Blank, 2);
  EXPECT_THROW(Sized.AddFrame(*NewBitmap(41, 30), 2), EExportError);
}

}  // namespace
}  // namespace ferrodyn
