// PNG encoding: the smallest palette that holds a picture's colours, RGB beyond 256 of them, and
// in every case a file that decodes to exactly the bitmap's colours.
#include "tools/export/pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include "tests/tools/pngreading.h"
#include "state/exporterror.h"

namespace ferrodyn {
namespace {

// A 37 x 9 picture (rows of 37 pixels end inside a byte at every bit depth) whose pixel I has
// colour I mod Count of Count distinct colours.
std::unique_ptr<TBitmap> WithColours(int Count) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(37, 9);
  TCanvas& Canvas = Picture->Canvas();
  for (int I = 0; I < 37 * 9; ++I) {
    // An odd factor maps 0 .. 2^24 - 1 onto itself, so the colours differ.
    Canvas.Pen.Color = static_cast<TColor>(I % Count) * 0x9E3779u & 0xFFFFFFu;
    Canvas.MoveTo(I % 37, I / 37);
    Canvas.LineTo(I % 37, I / 37);
  }
  return Picture;
}

TEST(EncodePng, SmallestPaletteThatHoldsTheColoursElseRgb) {
  struct Case {
    int Colours;
    int ColourType;
    int BitDepth;
  };
  const Case Cases[] = {
      {1, PNG_COLOR_TYPE_PALETTE, 1},  {2, PNG_COLOR_TYPE_PALETTE, 1},
      {3, PNG_COLOR_TYPE_PALETTE, 2},  {4, PNG_COLOR_TYPE_PALETTE, 2},
      {5, PNG_COLOR_TYPE_PALETTE, 4},  {16, PNG_COLOR_TYPE_PALETTE, 4},
      {17, PNG_COLOR_TYPE_PALETTE, 8}, {256, PNG_COLOR_TYPE_PALETTE, 8},
      {257, PNG_COLOR_TYPE_RGB, 8},    {333, PNG_COLOR_TYPE_RGB, 8},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Colours) + " colours");
    const std::unique_ptr<TBitmap> Picture = WithColours(C.Colours);
    const std::vector<std::uint8_t> Bytes = EncodePng(*Picture);
    // IHDR follows the 8-byte signature, its length and its name: width, height, depth, type.
    ASSERT_GT(Bytes.size(), 26u);
    EXPECT_EQ(Bytes[24], C.BitDepth);
    EXPECT_EQ(Bytes[25], C.ColourType);
    const TDecodedPng Decoded = DecodePngBytes(Bytes);
    ASSERT_TRUE(Decoded.Ok);
    EXPECT_TRUE(SamePixels(Decoded.Picture, GridOf(*Picture)));
  }
}

TEST(EncodePng, WhiteWindowSizedPictureIsSmall) {
  // One colour at one bit a pixel: 406 rows of 78 zero bytes deflate to almost nothing.
  const std::unique_ptr<TBitmap> Picture = NewBitmap(620, 406);
  const std::vector<std::uint8_t> Bytes = EncodePng(*Picture);
  EXPECT_LT(Bytes.size(), 200u);
  const TDecodedPng Decoded = DecodePngBytes(Bytes);
  ASSERT_TRUE(Decoded.Ok);
  EXPECT_TRUE(SamePixels(Decoded.Picture, GridOf(*Picture)));
}

TEST(EncodePng, EmptyPictureAndLibpngFailureThrow) {
  EXPECT_THROW((void)EncodePng(TBitmap()), EExportError);
  EXPECT_THROW((void)EncodePng(*NewBitmap(5, 0)), EExportError);
  // libpng refuses rows of more than a million pixels: its error leaves the encoder by longjmp,
  // which must free what libpng holds (the sanitizer build checks) and name the failure.
  const std::unique_ptr<TBitmap> TooWide = NewBitmap(1000001, 1);
  try {
    (void)EncodePng(*TooWide);
    ADD_FAILURE() << "no exception";
  } catch (const EExportError& E) {
    EXPECT_STREQ(E.what(), "cannot encode a PNG picture: Invalid IHDR data");
  }
}

TEST(EncodePng, RgbaPictureKeepsEveryChannel) {
  // 5 x 3 pixels, rows of clear, half and opaque alpha, colours all distinct.
  TRgbaPicture Picture{5, 3, {}};
  for (std::uint32_t I = 0; I < 15; ++I)
    Picture.Pixels.push_back((I / 5 == 0   ? 0u
                              : I / 5 == 1 ? 0x80u
                                           : 0xFFu)
                                 << 24 |
                             (I * 0x9E3779u & 0xFFFFFFu));
  const std::vector<std::uint8_t> Bytes = EncodePng(Picture);
  ASSERT_GT(Bytes.size(), 26u);
  EXPECT_EQ(Bytes[24], 8);
  EXPECT_EQ(Bytes[25], PNG_COLOR_TYPE_RGBA);
  const std::optional<TRgbaPicture> Decoded = DecodeRgbaPngBytes(Bytes);
  ASSERT_TRUE(Decoded.has_value());
  EXPECT_EQ(Decoded->Width, 5);
  EXPECT_EQ(Decoded->Height, 3);
  EXPECT_EQ(Decoded->Pixels, Picture.Pixels);
}

TEST(EncodePng, RgbaPictureOfWrongShapeThrows) {
  EXPECT_THROW((void)EncodePng(TRgbaPicture{}), EExportError);
  EXPECT_THROW((void)EncodePng(TRgbaPicture{2, 2, {0, 0, 0}}), EExportError);
}

}  // namespace
}  // namespace ferrodyn
