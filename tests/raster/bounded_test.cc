// Extended-precision computations carried out in double: the bound holds against extended
// precision, a decided rounding is extended precision's, and what cannot be decided (ties,
// zeros of unknown sign, values near a half or an ill-conditioned arc cosine) is left to it.
#include "raster/bounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ferrodyn {
namespace {

// A formula's single in double (with whether it was decided) and in extended precision.
struct TBoth {
  float Double;
  bool Decided;
  float Extended;
};

template <class TFormula>
TBoth Both(TFormula Formula) {
  TDoubleMath Fast;
  const float Double = Formula(Fast);
  TExtendedMath Extended;
  return {Double, Fast.Decided(), Formula(Extended)};
}

TEST(TBounded, ExactSumsAndProductsStayExact) {
  EXPECT_EQ((TBounded(1.0f) + TBounded(0x1p-40f)).Error(), 0);
  EXPECT_EQ((TBounded(3.0f) * TBounded(0.1f)).Error(), 0);     // 24 + 2 bits
  EXPECT_GT((TBounded(0.1f) * TBounded(0.1) * 3).Error(), 0);  // 24 + 53 bits
  EXPECT_GT((TBounded(1.0) + TBounded(0x1p-60)).Error(), 0);   // lost in the sum
  EXPECT_GT((TBounded(1.0f) / TBounded(3.0f)).Error(), 0);
  EXPECT_EQ(TBounded::Near(kPi).Value(), 3.141592653589793);
  EXPECT_GT(TBounded::Near(kPi).Error(), 0);
}

// An exact zero added or multiplied, and a divisor that is an exact power of two (a machine's one
// pole pair), add no rounding to the bound: it stays the inexact operand's, scaled.
TEST(TBounded, ZerosAndPowersOfTwoAddNoRounding) {
  const TBounded Inexact = TBounded::Near(kPi);
  EXPECT_EQ((Inexact + TBounded(0)).Error(), Inexact.Error());
  EXPECT_EQ((TBounded(0) - Inexact).Error(), Inexact.Error());
  EXPECT_EQ((TBounded(0) * Inexact).Error(), 0);
  EXPECT_EQ((Inexact / TBounded(1)).Error(), Inexact.Error());
  EXPECT_EQ((Inexact / TBounded(1)).Value(), Inexact.Value());
  EXPECT_EQ((Inexact / TBounded(-2)).Error(), Inexact.Error() / 2);
  EXPECT_GT((Inexact / TBounded(3)).Error(), Inexact.Error() / 3);
  EXPECT_GT((TBounded(0x1p-1070) / TBounded(0x1p60)).Error(), 0);  // below the normal numbers
}

// Ties between two singles and exact zeros are decided when the value is exact, and then as
// extended precision decides them; the same ties formed inexactly are left to it.
TEST(TDoubleMath, ExactTiesAndZerosAreDecidedAsInExtendedPrecision) {
  const float A = 1.0f;
  const float B = 1.0f + 0x1p-23f;  // the mean lies halfway between A and B
  for (const auto& [X, Y] :
       {std::pair{A, B}, std::pair{-A, -B}, std::pair{A, -A}, std::pair{-A, A}}) {
    const TBoth Mean = Both([&](auto& M) {
      using Real = RealOf<decltype(M)>;
      return M.Single((Real(X) + Y) * Real(0.5));
    });
    EXPECT_TRUE(Mean.Decided);
    EXPECT_EQ(std::signbit(Mean.Double), std::signbit(Mean.Extended));
    EXPECT_EQ(Mean.Double, Mean.Extended);
  }
  const TBoth Inexact = Both([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    return M.Single((Real(A) / 3 * 3 + B) * Real(0.5));
  });
  EXPECT_FALSE(Inexact.Decided);
  const TBoth Zero = Both([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    return M.Single(Real(0.1f) / 3 - Real(0.1f) / 3);
  });
  EXPECT_FALSE(Zero.Decided);
}

TEST(TDoubleMath, PixelsNearAHalfAreLeftToExtendedPrecision) {
  struct TCase {
    const char* Name;
    float Centre;
    float Radius;
    bool Decided;
  };
  // Centre + Radius cos(pi/3): 0.5 away from the centre in exact arithmetic.
  const TCase Cases[] = {{"on a half", 150, 1, false},
                         {"off a half", 150.25f, 1, true},
                         {"three halves", 150, 3, false},
                         {"far", 150, 2.9f, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDoubleMath Fast;
    const auto Formula = [&](auto& M) {
      using Real = RealOf<decltype(M)>;
      using std::cos;
      return M.Pixel(Real(C.Centre) + Real(C.Radius) * cos(M.Constant(kPi) / 3));
    };
    const std::int32_t Double = Formula(Fast);
    EXPECT_EQ(Fast.Decided(), C.Decided);
    TExtendedMath Extended;
    if (Fast.Decided()) {
      EXPECT_EQ(Double, Formula(Extended));
    }
  }
}

TEST(TDoubleMath, AnArcCosineAtOneAndADivisorNearZeroAreLeftToExtendedPrecision) {
  TDoubleMath AtOne;
  (void)AtOne.Single(acos(TBounded(0.7f) / TBounded(0.7f)));
  EXPECT_FALSE(AtOne.Decided());
  TDoubleMath NearZero;
  (void)NearZero.Single(TBounded(1.0f) / (TBounded(0.1f) / 3 * 3 - TBounded(0.1f)));
  EXPECT_FALSE(NearZero.Decided());
  TDoubleMath Comparison;
  (void)Comparison.Greater(TBounded(0.1f) / 3 * 3, TBounded(0.1f));
  EXPECT_FALSE(Comparison.Decided());
}

// Seeded random singles through formulas of the kind the drawing and the tracer use: the bound
// holds against extended precision, every decided single, pixel and comparison is extended
// precision's, and nearly all are decided.
TEST(TDoubleMath, DecidedRoundingsAreExtendedPrecisionsOnRandomInputs) {
  std::mt19937 Random(20261215);
  std::uniform_real_distribution<float> Wide(-200.0f, 200.0f);
  std::uniform_real_distribution<float> Unit(-1.0f, 1.0f);
  int Undecided = 0;
  constexpr int kRuns = 20000;
  for (int Run = 0; Run < kRuns; ++Run) {
    const float A = Wide(Random), B = Wide(Random), C = Unit(Random), D = Unit(Random);
    const auto Formula = [&](auto& M) {
      using Real = RealOf<decltype(M)>;
      using std::acos;
      using std::atan;
      using std::cos;
      using std::sin;
      using std::sqrt;
      const Real Ratio = std::fabs(C) < std::fabs(D) ? Real(C) / D : Real(D) / C;
      const Real Angle = acos(Ratio) - atan(Real(A) / B) + M.Constant(kPi) / 4;
      const Real Length = sqrt(Real(A) * A + Real(B) * B);
      struct {
        float Angle, Length;
        std::int32_t X, Y;
        bool Greater;
      } Result{M.Single(Angle), M.Single(Length / (Real(C) * C + 1)),
               M.Pixel(Real(A) + Length * cos(Angle)),
               M.Pixel(M.Extended(Real(B) - Length * sin(Angle))),
               M.Greater(Real(A) * C, Real(B) * D)};
      return Result;
    };
    TDoubleMath Fast;
    const auto Double = Formula(Fast);
    TExtendedMath Extended;
    const auto Exact = Formula(Extended);
    if (!Fast.Decided()) {
      ++Undecided;
      continue;
    }
    ASSERT_EQ(Double.Angle, Exact.Angle) << Run;
    ASSERT_EQ(Double.Length, Exact.Length) << Run;
    ASSERT_EQ(Double.X, Exact.X) << Run;
    ASSERT_EQ(Double.Y, Exact.Y) << Run;
    ASSERT_EQ(Double.Greater, Exact.Greater) << Run;

    // The bound of one of them, against extended precision.
    const TBounded Length = sqrt(TBounded(A) * A + TBounded(B) * B) * cos(TBounded(C));
    const long double LengthExtended =
        std::sqrt(static_cast<long double>(A) * A + static_cast<long double>(B) * B) *
        std::cos(static_cast<long double>(C));
    ASSERT_LE(std::fabs(static_cast<long double>(Length.Value()) - LengthExtended),
              static_cast<long double>(Length.Error()))
        << Run;
  }
  EXPECT_LT(Undecided, kRuns / 1000);
}

}  // namespace
}  // namespace ferrodyn
