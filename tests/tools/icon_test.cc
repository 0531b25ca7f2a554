// The program's icon: at full size the machine's disc as the window draws it, on a clear
// ground; smaller, the same disc averaged over the area each icon pixel covers.
#include "tools/export/icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

constexpr int kRadius = 100;  // the stator's outer radius, pixels
constexpr int kSide = 201;

// The window after a user moved the slider to -10: slip 0.1, both currents flowing.
std::unique_ptr<TForm1> WindowAtSlipOneTenth() {
  auto Form = std::make_unique<TForm1>();
  Form->TrackBar1->SetPosition(-10);
  Form->TrackBar1Change();
  return Form;
}

std::uint32_t At(const TRgbaPicture& Icon, int X, int Y) {
  return Icon.Pixels[static_cast<std::size_t>(Y * Icon.Width + X)];
}

bool InDisc(int X, int Y) {
  return (X - kRadius) * (X - kRadius) + (Y - kRadius) * (Y - kRadius) <= kRadius * kRadius;
}

TEST(SectionIcon, FullSizeIsTheDiscAsTheWindowDrawsIt) {
  static_assert(TForm1::kStatorOuterRadius == kRadius && kMaxIconSize == kSide);
  const std::unique_ptr<TForm1> Form = WindowAtSlipOneTenth();
  const TRgbaPicture Icon = SectionIcon(*Form, kSide);
  ASSERT_EQ(Icon.Width, kSide);
  ASSERT_EQ(Icon.Height, kSide);
  ASSERT_EQ(Icon.Pixels.size(), static_cast<std::size_t>(kSide * kSide));
  const TBitmap& Section = Form->Image1->Picture();
  int Differing = 0;
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X) {
      const std::uint32_t Expected = InDisc(X, Y)
                                         ? (kOpaque | Section.Pixel(Form->State().FSectionCX - kRadius + X,
                                                                    Form->State().FSectionCY - kRadius + Y))
                                         : 0u;
      Differing += At(Icon, X, Y) != Expected;
    }
  EXPECT_EQ(Differing, 0);
}

TEST(SectionIcon, TheDiscsEdgeIsStatorIronAllRound) {
  // No white of the ground inside the disc: every kept pixel within a pixel of the edge is
  // the stator ring's colour.
  const std::unique_ptr<TForm1> Form = WindowAtSlipOneTenth();
  const TRgbaPicture Icon = SectionIcon(*Form, kSide);
  int EdgePixels = 0;
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X) {
      const int D2 = (X - kRadius) * (X - kRadius) + (Y - kRadius) * (Y - kRadius);
      if (D2 > kRadius * kRadius || D2 <= (kRadius - 1) * (kRadius - 1)) continue;
      ++EdgePixels;
      EXPECT_EQ(At(Icon, X, Y), kOpaque | Form->State().FColorStatorIron) << X << ", " << Y;
    }
  EXPECT_GT(EdgePixels, 600);  // about 2 pi R
}

TEST(SectionIcon, AThirdOfTheSizeAveragesThreeByThreeBlocks) {
  // 201 = 3 * 67: icon pixel (i, j) is the mean of the disc's pixels in its 3 x 3 block.
  const std::unique_ptr<TForm1> Form = WindowAtSlipOneTenth();
  const TRgbaPicture Full = SectionIcon(*Form, kSide);
  const TRgbaPicture Icon = SectionIcon(*Form, 67);
  for (int J = 0; J < 67; ++J)
    for (int I = 0; I < 67; ++I) {
      int Kept = 0;
      int Sum[3] = {0, 0, 0};
      for (int Y = 3 * J; Y < 3 * J + 3; ++Y)
        for (int X = 3 * I; X < 3 * I + 3; ++X) {
          if (!InDisc(X, Y)) continue;
          ++Kept;
          for (int C = 0; C < 3; ++C) Sum[C] += At(Full, X, Y) >> (8 * C) & 0xFF;
        }
      std::uint32_t Expected = 0;
      if (Kept > 0) {
        Expected = static_cast<std::uint32_t>(std::lrint(255.0 * Kept / 9)) << 24;
        for (int C = 0; C < 3; ++C)
          Expected |= static_cast<std::uint32_t>(std::lrint(static_cast<double>(Sum[C]) / Kept))
                      << (8 * C);
      }
      ASSERT_EQ(At(Icon, I, J), Expected) << I << ", " << J;
    }
}

TEST(SectionIcon, EverySizeCoversTheDiscsAreaClearCornersOpaqueCentre) {
  const std::unique_ptr<TForm1> Form = WindowAtSlipOneTenth();
  int DiscPixels = 0;
  for (int Y = 0; Y < kSide; ++Y)
    for (int X = 0; X < kSide; ++X) DiscPixels += InDisc(X, Y);
  for (const int Size : {kMinIconSize, 22, 24, 32, 48, 64, 100, 128, 200}) {
    SCOPED_TRACE(Size);
    const TRgbaPicture Icon = SectionIcon(*Form, Size);
    ASSERT_EQ(Icon.Pixels.size(), static_cast<std::size_t>(Size * Size));
    // The alphas, each the covered share of disc pixels, add up to the disc's area, up to the
    // rounding of each alpha to 1/255.
    const double PixelArea = static_cast<double>(kSide) * kSide / (Size * Size);
    double Covered = 0;
    for (const std::uint32_t P : Icon.Pixels) Covered += (P >> 24) / 255.0 * PixelArea;
    EXPECT_NEAR(Covered, DiscPixels, Size * Size * PixelArea / 510);
    for (const auto& [X, Y] : {std::pair{0, 0}, {Size - 1, 0}, {0, Size - 1}, {Size - 1, Size - 1}})
      EXPECT_EQ(At(Icon, X, Y), 0u);
    EXPECT_EQ(At(Icon, Size / 2, Size / 2) >> 24, 0xFFu);
  }
}

}  // namespace
}  // namespace ferrodyn
