/*
 * Checks two colour functions by exact value: one packs three components into a colour, the other
 * turns a signed level into a shade of blue or red.
 */
#include "draw/colors.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace ferrodyn {
namespace {

struct ClampCase {
  const char* Name;
  std::int32_t Red, Green, Blue;
  TColor Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const ClampCase& C, std::ostream* Os) {
  *Os << C.Name;
}

class ClampRGBTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampRGBTest, BuildsBGR) {
  const ClampCase& C = GetParam();
  EXPECT_EQ(ClampRGB(C.Red, C.Green, C.Blue), C.Expected);
}

// Red is the low byte and blue the high one. Clamping comes before packing: -5, 300, 128 become
// 00, FF, 80, hence 0x80FF00.
INSTANTIATE_TEST_SUITE_P(Cases, ClampRGBTest,
                         testing::Values(ClampCase{"RedInLowByte", 0x12, 0x34, 0x56, 0x563412},
                                         ClampCase{"RotorIron", 140, 155, 140, 0x8C9B8C},
                                         ClampCase{"EachComponentClampedOnItsOwn", -5, 300, 128,
                                                   0x80FF00},
                                         ClampCase{"Extremes", INT_MIN, INT_MAX, 256, 0xFFFF00},
                                         ClampCase{"Bounds", 0, 255, 255, 0xFFFF00}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(CurrentDensityColor, WholeTable) {
  struct Row {
    std::int32_t Level;
    TColor Expected;
  };
  // Negative levels are blue, positive red, and 0 is black. From 1 to 10 the intensity is 0x6F +
  // 16 * (|level| - 1), so 5 gives 111 + 64 = 0xAF; beyond 10 it stays 0xFF. INT_MIN has no
  // positive counterpart in 32 bits, so it can't simply be negated.
  const Row Rows[] = {
      {INT_MIN, 0xFF0000}, {-25, 0xFF0000},     {-11, 0xFF0000}, {-10, 0xFF0000}, {-9, 0xEF0000},
      {-8, 0xDF0000},      {-7, 0xCF0000},      {-6, 0xBF0000},  {-5, 0xAF0000},  {-4, 0x9F0000},
      {-3, 0x8F0000},      {-2, 0x7F0000},      {-1, 0x6F0000},  {0, 0x000000},   {1, 0x00006F},
      {2, 0x00007F},       {3, 0x00008F},       {4, 0x00009F},   {5, 0x0000AF},   {6, 0x0000BF},
      {7, 0x0000CF},       {8, 0x0000DF},       {9, 0x0000EF},   {10, 0x0000FF},  {11, 0x0000FF},
      {25, 0x0000FF},      {INT_MAX, 0x0000FF},
  };
  for (const Row& R : Rows) {
    // Adds the level to a failure message, which would otherwise show just the colours.
    SCOPED_TRACE(R.Level);
    EXPECT_EQ(CurrentDensityColor(R.Level), R.Expected);
  }
}

}  // namespace
}  // namespace ferrodyn
