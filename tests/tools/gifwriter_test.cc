// The GIF writer against giflib's own reader: every frame decodes to the picture it was given,
// with the colour cube's error only where a picture has more than 256 colours.
#include "tools/export/gifwriter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <stdexcept>

#include "tests/tools/gifreading.h"
#include "tools/export/atomicfile.h"

namespace ferrodyn {
namespace {

QByteArray Encode(const std::vector<QImage>& Frames, const std::vector<int>& Delays) {
  QByteArray Bytes;
  TGifWriter Writer([&Bytes](const std::uint8_t* Data, std::size_t Size) {
    Bytes.append(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  });
  for (std::size_t I = 0; I < Frames.size(); ++I) Writer.AddFrame(Frames[I], Delays[I]);
  Writer.Finish();
  return Bytes;
}

QImage Blank(QColor Colour = Qt::white) {
  QImage Picture(40, 30, QImage::Format_RGB32);
  Picture.fill(Colour);
  return Picture;
}

QImage WithBox(QImage Picture, QRect Box, QColor Colour) {
  QPainter(&Picture).fillRect(Box, Colour);
  return Picture;
}

// Every pixel of a gradient differs: 40 x 30 = 1200 colours.
QImage Gradient() {
  QImage Picture(40, 30, QImage::Format_RGB32);
  for (int Y = 0; Y < 30; ++Y)
    for (int X = 0; X < 40; ++X) Picture.setPixel(X, Y, qRgb(X * 6, Y * 8, (X * 7 + Y * 3) % 256));
  return Picture;
}

int LargestChannelError(const QImage& A, const QImage& B) {
  int Worst = 0;
  for (int Y = 0; Y < A.height(); ++Y)
    for (int X = 0; X < A.width(); ++X) {
      const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
      Worst = std::max({Worst, std::abs(qRed(P) - qRed(Q)), std::abs(qGreen(P) - qGreen(Q)),
                        std::abs(qBlue(P) - qBlue(Q))});
    }
  return Worst;
}

TEST(GifWriter, FramesDecodeToThePicturesGiven) {
  const QImage F0 = WithBox(Blank(), QRect(5, 5, 10, 8), Qt::red);
  const QImage F1 = F0;                                                   // unchanged
  const QImage F2 = WithBox(Blank(), QRect(7, 9, 10, 8), Qt::red);        // moved
  const QImage F3 = WithBox(F2, QRect(30, 20, 3, 2), QColor(0, 0, 200));  // a new colour
  const TDecodedGif Gif = DecodeGifBytes(Encode({F0, F1, F2, F3}, {2, 3, 2, 7}));
  ASSERT_TRUE(Gif.Ok);
  EXPECT_TRUE(Gif.LoopsForever);
  EXPECT_EQ(Gif.Width, 40);
  EXPECT_EQ(Gif.Height, 30);
  ASSERT_EQ(Gif.Frames.size(), 4u);
  const QImage Given[] = {F0, F1, F2, F3};
  for (int I = 0; I < 4; ++I) EXPECT_EQ(Gif.Frames[I], Given[I]) << "frame " << I;
  EXPECT_EQ(Gif.Delays, (std::vector<int>{2, 3, 2, 7}));
  // Only what changed is stored; a colour the first frame lacked comes with its own table.
  EXPECT_EQ(Gif.Rects, (std::vector<QRect>{QRect(0, 0, 40, 30), QRect(0, 0, 1, 1),
                                           QRect(5, 5, 12, 12), QRect(30, 20, 3, 2)}));
  EXPECT_EQ(Gif.LocalMaps, (std::vector<bool>{false, false, false, true}));
}

TEST(GifWriter, MoreThan256ColoursFallBackToTheColourCube) {
  const QImage Few = WithBox(Blank(), QRect(0, 0, 4, 4), Qt::green);
  const QImage Many = Gradient();
  const QImage Back = WithBox(Many, QRect(10, 10, 5, 5), QColor(12, 34, 56));
  const TDecodedGif Gif = DecodeGifBytes(Encode({Few, Many, Back, Few}, {2, 2, 2, 2}));
  ASSERT_TRUE(Gif.Ok);
  ASSERT_EQ(Gif.Frames.size(), 4u);
  EXPECT_EQ(Gif.Frames[0], Few);
  // The cube's levels are 51 apart: no channel is more than 25 off.
  EXPECT_LE(LargestChannelError(Gif.Frames[1], Many), 25);
  EXPECT_GT(LargestChannelError(Gif.Frames[1], Many), 0);
  EXPECT_LE(LargestChannelError(Gif.Frames[2], Back), 25);
  EXPECT_EQ(Gif.Frames[3], Few);  // exact again once the colours are few
  // A first picture of many colours makes the cube the global table.
  const TDecodedGif CubeFirst = DecodeGifBytes(Encode({Many, Few}, {2, 2}));
  ASSERT_TRUE(CubeFirst.Ok);
  EXPECT_LE(LargestChannelError(CubeFirst.Frames[0], Many), 25);
  EXPECT_EQ(CubeFirst.Frames[1], Few);
  EXPECT_EQ(CubeFirst.LocalMaps, (std::vector<bool>{false, false}));
}

TEST(GifWriter, SinkFailureAndMisuseThrow) {
  int Written = 0;
  TGifWriter Writer([&Written](const std::uint8_t*, std::size_t Size) {
    Written += static_cast<int>(Size);
    if (Written > 100) throw std::runtime_error("disk full");
  });
  EXPECT_THROW(
      {
        try {
          Writer.AddFrame(Gradient(), 2);
          Writer.AddFrame(Blank(), 2);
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
  Sized.AddFrame(Blank(), 2);
  EXPECT_THROW(Sized.AddFrame(QImage(41, 30, QImage::Format_RGB32), 2), EExportError);
}

}  // namespace
}  // namespace ferrodyn
