#include "field/tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "field/sheetsolution.h"
#include "field/superposition.h"
#include "model/operatingpoint.h"
#include "tests/support/startup.h"

namespace ferrodyn {
namespace {

using Ext = long double;

TFieldLineSettings StartupSettings() {
  return startup::kLineSettings;
}

TFieldSolution FieldAtSlip(long double Slip) {
  return startup::FieldAtSlip(Real48(Slip));
}

// A uniform field A = y / 2^16 between r = 64 and r = 256, whose contours are the straight
// lines y = level * 2^16; the rotor iron and the stator iron get their own slopes.
TFieldSolution UniformField(float RotorSlope, float StatorSlope) {
  TFieldSolution F;
  F.SinTerms.C1 = RotorSlope;
  F.SinTerms.C2 = 0x1p-16f;
  F.SinTerms.C3 = StatorSlope;
  F.SinTerms.D4 = StatorSlope * 256 * 256;
  F.R1 = 64;
  F.R2 = 128;
  F.R3 = 256;
  return F;
}

TFieldLineSet Trace(const TFieldSolution& F, const TFieldLineSettings& S) {
  TFieldLineSet Lines;
  TraceFieldLines(Lines, F, S);
  return Lines;
}

// A set whose every value is NaN and whose counts are wrong, so a value read before it is
// written shows up.
TFieldLineSet PoisonedSet() {
  TFieldLineSet Lines;
  for (TFieldLine& L : Lines.Lines) {
    L.Radius.fill(std::numeric_limits<float>::quiet_NaN());
    L.Angle1.fill(std::numeric_limits<float>::quiet_NaN());
    L.Angle2.fill(std::numeric_limits<float>::quiet_NaN());
    L.Count = -7;
  }
  Lines.Count = 99;
  return Lines;
}

bool SameLines(const TFieldLineSet& A, const TFieldLineSet& B) {
  if (A.Count != B.Count) return false;
  for (int I = 0; I < A.Count; ++I) {
    const TFieldLine& X = A.Lines[I];
    const TFieldLine& Y = B.Lines[I];
    const std::size_t Bytes = sizeof(float) * static_cast<std::size_t>(X.Count);
    if (X.Count != Y.Count || std::memcmp(X.Radius.data(), Y.Radius.data(), Bytes) != 0 ||
        std::memcmp(X.Angle1.data(), Y.Angle1.data(), Bytes) != 0 ||
        std::memcmp(X.Angle2.data(), Y.Angle2.data(), Bytes) != 0) {
      return false;
    }
  }
  return true;
}

struct TSolve {
  float Angle1 = 7, Angle2 = 8, StepFactor = 9;
  bool NoSolution = false;
};

TSolve Solve(const TFieldSolution& F, float Radius, float Level) {
  TSolve S;
  S.NoSolution = !S.NoSolution;
  SolveLineAngles(F, Radius, Level, S.Angle1, S.Angle2, S.StepFactor, S.NoSolution);
  return S;
}

// ---- SolveLineAngles ----

// A = r (sin th - cos th) in the air gap: maximum M = r sqrt 2 at 3 pi/4. Values from a
// 200-bit evaluation of the same steps, rounded to single where the routine stores.
TEST(SolveLineAngles, TiltedFieldCrossings) {
  TFieldSolution F;
  F.SinTerms.C2 = 1;
  F.CosTerms.C2 = 1;
  F.R1 = 50;
  F.R2 = 60;
  F.R3 = 100;
  const TSolve S = Solve(F, 55.0f, 10.0f);
  ASSERT_FALSE(S.NoSolution);
  EXPECT_EQ(S.Angle1, 0x1.d421bcp-1f);
  // 2 phi - Angle1 from the stored Angle1: phi + delta would round to 0x1.e62722p+1.
  EXPECT_EQ(S.Angle2, 0x1.e62720p+1f);
  // Here h = -g on both branches, so both factors are 1/sqrt 2; with the true radial
  // derivative they would be near 0.99.
  EXPECT_EQ(S.StepFactor, 0x1.6a09e6p-1f);
}

TEST(SolveLineAngles, LevelAtTheAmplitudeGivesOneAngle) {
  // a_S(64) = 64 / 2^16 = 2^-10 exactly; no cosine part, so phi = pi/2.
  const TFieldSolution F = UniformField(0x1p-15f, 0x1p-16f);
  const TSolve S = Solve(F, 64.0f, 0x1p-10f);
  ASSERT_FALSE(S.NoSolution);
  EXPECT_EQ(S.Angle1, 1.5707964f);
  EXPECT_EQ(S.Angle2, 1.5707964f);
}

TEST(SolveLineAngles, LevelAboveTheAmplitudeLeavesTheOutputs) {
  const TFieldSolution F = UniformField(0x1p-15f, 0x1p-16f);
  const TSolve S = Solve(F, 64.0f, std::nextafter(0x1p-10f, 1.0f));
  EXPECT_TRUE(S.NoSolution);
  EXPECT_EQ(S.Angle1, 7.0f);
  EXPECT_EQ(S.Angle2, 8.0f);
  EXPECT_EQ(S.StepFactor, 9.0f);
}

// The first branch lies where A rises counter-clockwise towards its maximum, and A there is
// the level, up to single rounding; R1, R2 and R3 use the outer region's formula.
TEST(SolveLineAngles, AnglesLieOnTheLevel) {
  const TFieldSolution F = FieldAtSlip(0.2L);
  for (float R : {10.0f, 50.0f, 55.0f, 60.0f, 80.0f, 100.0f, 140.0f}) {
    const double M = std::hypot(VectorPotential(F, R, 0.0f), VectorPotential(F, R, 1.5707964f));
    for (double Fraction : {0.0, 0.1, 0.5, 0.9, 0.999}) {
      const float Level = static_cast<float>(Fraction * M);
      const TSolve S = Solve(F, R, Level);
      ASSERT_FALSE(S.NoSolution) << R << " " << Fraction;
      EXPECT_NEAR(VectorPotential(F, R, S.Angle1), Level, 1e-6 * M) << R << " " << Fraction;
      EXPECT_NEAR(VectorPotential(F, R, S.Angle2), Level, 1e-6 * M) << R << " " << Fraction;
      EXPECT_GT(VectorPotential(F, R, S.Angle1 + 0.01f), Level) << R << " " << Fraction;
      EXPECT_GE(S.Angle2, S.Angle1);
      EXPECT_LE(std::fabs(S.StepFactor), 1.0f);
    }
  }
}

// ---- TraceFieldLines on fields whose contours are known ----

TEST(TraceFieldLines, ZeroFieldGivesNoLines) {
  TFieldSolution F;
  F.R1 = 50;
  F.R2 = 60;
  F.R3 = 100;
  TFieldLineSet Lines = PoisonedSet();
  TraceFieldLines(Lines, F, StartupSettings());
  EXPECT_EQ(Lines.Count, 0);
}

// Levels 2^-10, 3 2^-10, ...: the first contour, y = 64, touches the rotor surface at the
// top (delta = 0: a single point, closed). The rotor iron's steeper slope lets the
// rotor-surface limit admit that level.
TEST(TraceFieldLines, ContourTouchingTheRotorIsOneClosedPoint) {
  const TFieldLineSet Lines =
      Trace(UniformField(0x1p-15f, 0x1p-16f), {35, 120, 3.0f, 0x1p-9f, 150.0f});
  ASSERT_GE(Lines.Count, 1);
  const TFieldLine& Touch = Lines.Lines[0];
  ASSERT_EQ(Touch.Count, 1);
  EXPECT_EQ(Touch.Radius[0], 64.0f);
  EXPECT_EQ(Touch.Angle1[0], 1.5707964f);
  EXPECT_EQ(Touch.Angle2[0], 1.5707964f);
}

// Levels 2^-11 and 3 2^-11 in a uniform field: the contour y = 32 crosses the rotor surface
// and runs out to 150; y = 96 misses the rotor and is traced from the bore.
TEST(TraceFieldLines, UniformFieldLines) {
  const TFieldLineSettings S{35, 120, 3.0f, 0x1p-10f, 150.0f};
  const TFieldLineSet Lines = Trace(UniformField(0x1p-16f, 0x1p-16f), S);
  ASSERT_EQ(Lines.Count, 2);
  struct {
    const TFieldLine& Line;
    double Y;
  } Expected[] = {{Lines.Lines[0], 32}, {Lines.Lines[1], 96}};
  for (const auto& E : Expected) {
    SCOPED_TRACE(E.Y);
    const TFieldLine& L = E.Line;
    const int Last = L.Count - 1;
    ASSERT_GE(L.Count, 3);
    EXPECT_GE(L.Radius[Last], 150.0f);
    EXPECT_LT(L.Radius[Last - 1], 150.0f);
    EXPECT_NE(L.Angle1[Last], L.Angle2[Last]);  // open at the far end
    int OnBore = 0;
    for (int K = 0; K <= Last; ++K) {
      if (K > 0) {
        EXPECT_GT(L.Radius[K], L.Radius[K - 1]) << K;
      }
      if (L.Radius[K] == 128.0f) ++OnBore;
      if (L.Angle1[K] == L.Angle2[K]) continue;
      EXPECT_NEAR(L.Radius[K] * std::sin(L.Angle1[K]), E.Y, 1e-4) << K;
      EXPECT_NEAR(L.Radius[K] * std::sin(L.Angle2[K]), E.Y, 1e-4) << K;
    }
    if (E.Y == 96) {
      EXPECT_EQ(OnBore, 1);
    }
  }
  // The rotor line starts on the rotor surface; the bore line starts at its innermost point,
  // near the contour's closest approach, joined there because its branches are less than a
  // step apart.
  EXPECT_EQ(Lines.Lines[0].Radius[0], 64.0f);
  const TFieldLine& Bore = Lines.Lines[1];
  EXPECT_GT(Bore.Radius[0], 96.0f);
  EXPECT_LT(Bore.Radius[0], 99.0f);
  EXPECT_EQ(Bore.Angle1[0], Bore.Angle2[0]);
  EXPECT_LT(Ext(S.RadialStep) / Bore.Radius[1], Ext(Bore.Angle2[1]) - Bore.Angle1[1]);
}

// A line through the bore whose inward part fills it gains no outward points. The rotor line
// then ends inside the bore, so the bore lines restart at its level: y = 32 and y = 96.
TEST(TraceFieldLines, FullInwardPartEndsOnTheBore) {
  for (int MaxPoints : {1, 2, 4}) {
    SCOPED_TRACE(MaxPoints);
    const TFieldLineSet Lines =
        Trace(UniformField(0x1p-16f, 0x1p-16f), {35, MaxPoints, 3.0f, 0x1p-10f, 150.0f});
    ASSERT_EQ(Lines.Count, 3);
    for (int I = 1; I < 3; ++I) {
      const TFieldLine& Bore = Lines.Lines[I];
      ASSERT_EQ(Bore.Count, MaxPoints);
      EXPECT_EQ(Bore.Radius[MaxPoints - 1], 128.0f);
      for (int K = 1; K < MaxPoints; ++K) EXPECT_LT(Bore.Radius[K - 1], Bore.Radius[K]);
    }
  }
}

// Only the first level, 2^-11, has a solution on the rotor surface; the rotor iron's steeper
// slope lets the rotor-surface limit admit seven more levels that have none. They make no line.
TEST(TraceFieldLines, LevelWithoutSolutionOnTheRotorMakesNoLine) {
  const TFieldSolution F = UniformField(0x1p-13f, 0x1p-16f);
  TFieldLineSet Lines = PoisonedSet();
  TraceFieldLines(Lines, F, {35, 120, 3.0f, 0x1p-10f, 150.0f});
  ASSERT_EQ(Lines.Count, 1);
  const TFieldLine& L = Lines.Lines[0];  // y = 32 from the rotor surface out to 150
  EXPECT_EQ(L.Radius[0], 64.0f);
  EXPECT_GE(L.Radius[L.Count - 1], 150.0f);
  for (int K = 0; K < L.Count; ++K) {
    EXPECT_NEAR(L.Radius[K] * std::sin(L.Angle1[K]), 32.0, 1e-4) << K;
  }
}

// No rotor lines; levels 2^-12 and 3 2^-12 cross the bore, while 5 and 7 2^-12 are below the
// air-gap limit on the bore but above what the stator iron gives there. They make no line.
TEST(TraceFieldLines, LevelWithoutSolutionOnTheBoreMakesNoLine) {
  const TFieldSolution F = UniformField(0, 0x1p-17f);
  TFieldLineSet Lines = PoisonedSet();
  TraceFieldLines(Lines, F, {35, 120, 3.0f, 0x1p-11f, 150.0f});
  ASSERT_EQ(Lines.Count, 2);
  for (int I = 0; I < 2; ++I) {
    const TFieldLine& L = Lines.Lines[I];
    ASSERT_GE(L.Count, 2) << I;
    ASSERT_LE(L.Count, 120) << I;
    bool OnBore = false;
    for (int K = 0; K < L.Count; ++K) {
      EXPECT_TRUE(std::isfinite(L.Radius[K]) && std::isfinite(L.Angle1[K]) &&
                  std::isfinite(L.Angle2[K]))
          << I << " " << K;
      OnBore = OnBore || L.Radius[K] == 128.0f;
    }
    EXPECT_TRUE(OnBore) << I;
  }
}

// ---- TraceFieldLines ends for every finite input ----

struct EndingCase {
  const char* Name;
  TFieldSolution Field;
  float LevelStep;
  int Lines;  // lines traced
};

void PrintTo(const EndingCase& C, std::ostream* OS) {
  *OS << C.Name;
}

TFieldSolution WithGapSlope(TFieldSolution F, float Slope) {
  F.SinTerms.C2 = Slope;
  return F;
}

// Inputs whose levels stop rising below a pass's limit, or never reach it: the first four used
// to run forever. Rotor pass: the rotor iron's slope of 1024 (2^124: the limit overflows)
// admits levels up to 2^16 (all); after the first, y = 32, none has a solution on the rotor
// surface, and from 16384 on adding 2^-10 rounds back to the level. Bore pass: the air gap
// gives a limit of 2^-9 (overflowing, from a steep air gap), the stator iron an amplitude of
// 2^-41 (2^-9) on the bore. A step of zero gives one level, traced once in each pass (it used
// to fill the set with copies); a negative step and the smallest one make a line at every level
// they reach.
const EndingCase kEndingCases[] = {
    {"step_below_half_ulp_under_rotor_limit", UniformField(1024, 0x1p-16f), 0x1p-10f, 1},
    {"rotor_limit_overflows", UniformField(0x1p124f, 0x1p-16f), 0x1p-10f, 1},
    {"step_below_half_ulp_under_bore_limit", UniformField(0, 0x1p-48f), 0x1p-36f, 0},
    {"bore_limit_overflows", WithGapSlope(UniformField(0, 0x1p-16f), 0x1p122f), 0x1p-10f, 2},
    {"zero_step", UniformField(0x1p-16f, 0x1p-16f), 0, 2},
    {"negative_step", UniformField(0x1p-16f, 0x1p-16f), -0x1p-10f, 35},
    {"smallest_step", UniformField(0x1p-16f, 0x1p-16f), 0x1p-149f, 35},
};

class Ending : public testing::TestWithParam<EndingCase> {};

// It returns with the lines it made; the levels after the last line add nothing, so the set
// equals the one cut off at that many lines.
TEST_P(Ending, ReturnsTheLinesOfTheLevelsItReached) {
  const EndingCase& C = GetParam();
  TFieldLineSettings S{35, 120, 3.0f, C.LevelStep, 150.0f};
  TFieldLineSet Lines = PoisonedSet();
  TraceFieldLines(Lines, C.Field, S);
  ASSERT_EQ(Lines.Count, C.Lines);
  for (int I = 0; I < Lines.Count; ++I) {
    EXPECT_GE(Lines.Lines[I].Count, 1) << I;
    EXPECT_LE(Lines.Lines[I].Count, S.MaxPoints) << I;
  }
  S.MaxLines = C.Lines;
  EXPECT_TRUE(SameLines(Lines, Trace(C.Field, S)));
}

INSTANTIATE_TEST_SUITE_P(Inputs, Ending, testing::ValuesIn(kEndingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The rotor line of the first two cases is the line y = 32 of the field whose rotor iron
// admits only eight levels.
TEST(TraceFieldLines, RotorLimitsOutOfReachKeepTheLineBelowThem) {
  const TFieldLineSettings S{35, 120, 3.0f, 0x1p-10f, 150.0f};
  const TFieldLineSet Expected = Trace(UniformField(0x1p-13f, 0x1p-16f), S);
  ASSERT_EQ(Expected.Count, 1);
  for (float RotorSlope : {1024.0f, 0x1p124f}) {
    EXPECT_TRUE(SameLines(Trace(UniformField(RotorSlope, 0x1p-16f), S), Expected)) << RotorSlope;
  }
}

// ---- TraceFieldLines on the machine's fields ----

struct SlipCase {
  const char* Name;
  long double Slip;
};

void PrintTo(const SlipCase& C, std::ostream* OS) {
  *OS << C.Name;
}

const SlipCase kSlips[] = {
    {"exactly_0", 0.0L}, {"slider_at_0", 0.00001f}, {"s_0_2", 0.2L},
    {"s_1", 1.0L},       {"s_minus_1", -1.0L},      {"s_2", 2.0L},
};

class MachineField : public testing::TestWithParam<SlipCase> {};

// Whether a traced line is one of the rotor's: it has a point on R1 (the bore's lines stay
// outside the rotor's amplitude).
bool CrossesTheRotor(const TFieldLine& L, const TFieldSolution& F) {
  for (int K = 0; K < L.Count; ++K)
    if (L.Radius[K] == F.R1) return true;
  return false;
}

// The level of each traced line: levels rise from LevelStep/2 by repeated addition; the
// lines through the bore restart at the level of the first rotor line that ended inside the
// bore, or go on after the last rotor line.
std::vector<float> LineLevels(const TFieldLineSet& Lines, const TFieldSolution& F,
                              const TFieldLineSettings& S) {
  std::vector<float> Levels;
  float Level = static_cast<float>(Ext(S.LevelStep) * 0.5L);
  float Restart = 0;
  bool Saved = false;
  int I = 0;
  for (; I < Lines.Count && CrossesTheRotor(Lines.Lines[I], F); ++I) {
    const TFieldLine& L = Lines.Lines[I];
    if (!Saved && L.Radius[L.Count - 1] < F.R2) Saved = true, Restart = Level;
    Levels.push_back(Level);
    Level = static_cast<float>(Ext(Level) + S.LevelStep);
  }
  if (Saved) Level = Restart;
  for (; I < Lines.Count; ++I) {
    Levels.push_back(Level);
    Level = static_cast<float>(Ext(Level) + S.LevelStep);
  }
  return Levels;
}

TEST_P(MachineField, LinesHaveTheirShape) {
  const TFieldSolution F = FieldAtSlip(GetParam().Slip);
  const TFieldLineSettings S = StartupSettings();
  const TFieldLineSet Lines = Trace(F, S);
  ASSERT_GE(Lines.Count, 1);
  ASSERT_LE(Lines.Count, S.MaxLines);
  bool InPass2 = false;
  for (int I = 0; I < Lines.Count; ++I) {
    SCOPED_TRACE(I);
    const TFieldLine& L = Lines.Lines[I];
    ASSERT_GE(L.Count, 1);
    ASSERT_LE(L.Count, S.MaxPoints);
    const int Last = L.Count - 1;
    // A line ends beyond MaxRadius, closed, or on the circle where it turned back.
    EXPECT_TRUE(L.Radius[Last] >= S.MaxRadius || L.Angle1[Last] == L.Angle2[Last] ||
                (Last > 0 && L.Radius[Last] == L.Radius[Last - 1]));
    if (L.Radius[0] == F.R1) {
      EXPECT_FALSE(InPass2) << "rotor lines come first";
      continue;
    }
    InPass2 = true;
    // Innermost point first, rising to the single point on the bore.
    int Bore = 0;
    while (Bore < L.Count && L.Radius[Bore] != F.R2) ++Bore;
    ASSERT_LT(Bore, L.Count);
    for (int K = 1; K <= Bore; ++K) EXPECT_GT(L.Radius[K], L.Radius[K - 1]) << K;
    for (int K = Bore + 1; K < L.Count; ++K) EXPECT_GE(L.Radius[K], F.R2) << K;
  }
}

// Replays every line against SolveLineAngles: a walked point is the solution at its radius
// and the line's level, and its radius is the previous radius (in walk order) plus the step
// factor of the latest solve times RadialStep; where the walk found no solution the point
// moves along the previous circle instead. Points then lie on their level.
// The machine's two-pole fields make over 100 points and turn lines back; Fewer asks for a
// point only (the fields of more poles, a pth of the flux a pole, make fewer lines).
void ExpectReplay(const TFieldSolution& F, const TFieldLineSettings& S, bool Fewer = false) {
  const TFieldLineSet Lines = Trace(F, S);
  const std::vector<float> Levels = LineLevels(Lines, F, S);
  const Ext RS = S.RadialStep;
  int Solved = 0, Arcs = 0;
  for (int I = 0; I < Lines.Count; ++I) {
    const TFieldLine& L = Lines.Lines[I];
    const float Level = Levels[I];
    const int Last = L.Count - 1;
    // The walk starts here: the rotor point for rotor lines (index 0 with two poles), the bore
    // point otherwise.
    const float Start = CrossesTheRotor(L, F) ? F.R1 : F.R2;
    int Bore = 0;
    while (L.Radius[Bore] != Start) ++Bore;
    // Walk order: from the start inward to 0, then from the start outward.
    std::vector<int> Order;
    for (int K = Bore; K >= 0; --K) Order.push_back(K);
    for (int K = Bore + 1; K <= Last; ++K) Order.push_back(K);
    float D = 0;
    bool TurnedBack = false;
    for (std::size_t J = 0; J < Order.size(); ++J) {
      const int K = Order[J];
      SCOPED_TRACE(testing::Message() << "line " << I << " point " << K);
      const bool Closed = (K == Last || K == 0) && L.Angle1[K] == L.Angle2[K];
      if (J > 0) {
        // Inward points follow the next outer one; outward points, the first of them too,
        // the next inner one.
        const int Prev = K < Bore ? K + 1 : K - 1;
        const Ext Sign = K < Bore ? -1 : 1;
        const float Next = static_cast<float>(L.Radius[Prev] + Sign * D * RS);
        if (L.Radius[K] == L.Radius[Prev] && Next != L.Radius[K]) {
          // No solution at Next: one step along the circle.
          EXPECT_TRUE(Solve(F, Next, Level).NoSolution);
          TurnedBack = true;
          ++Arcs;
          if (!Closed) {
            EXPECT_EQ(L.Angle1[K], static_cast<float>(L.Angle1[Prev] + RS / L.Radius[Prev]));
            EXPECT_EQ(L.Angle2[K], static_cast<float>(L.Angle2[Prev] - RS / L.Radius[Prev]));
          }
          continue;
        }
        EXPECT_FALSE(TurnedBack) << "a line that turned back stays on its circle";
        EXPECT_EQ(L.Radius[K], Next);
      }
      const TSolve Here = Solve(F, L.Radius[K], Level);
      ASSERT_FALSE(Here.NoSolution);
      D = Here.StepFactor;
      ++Solved;
      if (Closed) {
        EXPECT_EQ(L.Angle1[K], static_cast<float>((Ext(Here.Angle1) + Here.Angle2) * 0.5L));
        continue;
      }
      EXPECT_EQ(L.Angle1[K], Here.Angle1);
      EXPECT_EQ(L.Angle2[K], Here.Angle2);
      const double M =
          std::hypot(VectorPotential(F, L.Radius[K], 0.0f),
                     VectorPotential(F, L.Radius[K], static_cast<float>(1.5707964f / F.PolePairs)));
      EXPECT_NEAR(VectorPotential(F, L.Radius[K], L.Angle1[K]), Level, 1e-6 * M);
      EXPECT_NEAR(VectorPotential(F, L.Radius[K], L.Angle2[K]), Level, 1e-6 * M);
    }
  }
  EXPECT_GT(Solved, Fewer ? 0 : 100);
  if (!Fewer) EXPECT_GT(Arcs, 0);  // these fields turn lines back inside the machine
}

TEST_P(MachineField, EveryPointFollowsFromTheLatestSolve) {
  const TFieldSolution F = FieldAtSlip(GetParam().Slip);
  ExpectReplay(F, StartupSettings());
  // A quarter of the level step gives lines beyond the ninth level, where levels accumulated
  // by addition differ from those computed from the line number.
  TFieldLineSettings Fine = StartupSettings();
  Fine.LevelStep = 1.5707963e-5f;
  ASSERT_GT(Trace(F, Fine).Count, 10);
  ExpectReplay(F, Fine);
}

// The machine's field with p pole pairs, traced as the two-pole one: each point follows from
// its solve and lies on its level, the line stays within its pole (less than 1/p of a half turn
// wide), and A takes its value there at the line's two angles turned by every multiple of pi/p,
// with the sign alternating from pole to pole: 2p crossings of the circle for each level.
struct PoleCase {
  const char* Name;
  long double Slip;
  int PolePairs;
};

void PrintTo(const PoleCase& C, std::ostream* OS) {
  *OS << C.Name;
}

const PoleCase kPoleCases[] = {
    {"four_poles_s_0_2", 0.2L, 2},      {"four_poles_s_1", 1.0L, 2},
    {"four_poles_s_minus_1", -1.0L, 2}, {"six_poles_s_0_2", 0.2L, 3},
    {"six_poles_s_2", 2.0L, 3},         {"six_poles_slider_at_0", 0.00001f, 3},
};

class PoleField : public testing::TestWithParam<PoleCase> {};

TEST_P(PoleField, LinesCloseRoundEachPole) {
  const PoleCase& C = GetParam();
  const TFieldSolution F = startup::FieldAtSlip(Real48(C.Slip), C.PolePairs);
  const TFieldLineSettings S = StartupSettings();
  ExpectReplay(F, S, /*Fewer=*/true);
  const TFieldLineSet Lines = Trace(F, S);
  ASSERT_GE(Lines.Count, 1);
  EXPECT_EQ(Lines.PolePairs, C.PolePairs);
  const double Pitch = kPi / C.PolePairs;
  for (int I = 0; I < Lines.Count; ++I) {
    const TFieldLine& L = Lines.Lines[I];
    for (int K = 0; K < L.Count; ++K) {
      SCOPED_TRACE(testing::Message() << "line " << I << " point " << K);
      EXPECT_LE(L.Angle2[K] - L.Angle1[K], Pitch);
      const double M = std::hypot(VectorPotential(F, L.Radius[K], 0.0f),
                                  VectorPotential(F, L.Radius[K], static_cast<float>(Pitch / 2)));
      for (int Pole = 1; Pole < 2 * C.PolePairs; ++Pole) {
        const double Sign = Pole % 2 ? -1 : 1;
        for (const float Angle : {L.Angle1[K], L.Angle2[K]})
          EXPECT_NEAR(VectorPotential(F, L.Radius[K], static_cast<float>(Angle + Pole * Pitch)),
                      Sign * VectorPotential(F, L.Radius[K], Angle), 2e-6 * M)
              << "pole " << Pole;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PoleField, testing::ValuesIn(kPoleCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_P(MachineField, TracingIsRepeatableAndReadsNothingStale) {
  const TFieldSolution F = FieldAtSlip(GetParam().Slip);
  const TFieldLineSettings S = StartupSettings();
  const TFieldLineSet First = Trace(F, S);
  TFieldLineSet Again = PoisonedSet();
  TraceFieldLines(Again, F, S);
  EXPECT_TRUE(SameLines(First, Again));
  TraceFieldLines(Again, FieldAtSlip(-0.5L), S);  // other stale content
  TraceFieldLines(Again, F, S);
  EXPECT_TRUE(SameLines(First, Again));
}

// Smaller limits cut the set and the lines without going past them; with fewer lines than
// the rotor alone would give, the set is the first lines of the full one.
TEST_P(MachineField, LimitsHold) {
  const TFieldSolution F = FieldAtSlip(GetParam().Slip);
  const TFieldLineSet Full = Trace(F, StartupSettings());
  for (int MaxPoints : {1, 2, 5, 12, 40}) {
    TFieldLineSettings S = StartupSettings();
    S.MaxPoints = MaxPoints;
    const TFieldLineSet Lines = Trace(F, S);
    for (int I = 0; I < Lines.Count; ++I) {
      EXPECT_GE(Lines.Lines[I].Count, 1) << MaxPoints << " " << I;
      EXPECT_LE(Lines.Lines[I].Count, MaxPoints) << MaxPoints << " " << I;
    }
  }
  TFieldLineSettings S = StartupSettings();
  S.MaxLines = 3;
  const TFieldLineSet Three = Trace(F, S);
  ASSERT_EQ(Three.Count, 3);
  TFieldLineSet Prefix = Full;
  Prefix.Count = 3;
  EXPECT_TRUE(SameLines(Three, Prefix));
  S.MaxLines = 0;
  EXPECT_EQ(Trace(F, S).Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Slips, MachineField, testing::ValuesIn(kSlips),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---- The window's lines, pinned ----

// FNV-1a over the line set: its count, then each line's count and its radii, first and second
// angles in use, every value as its four little-endian bytes.
std::uint64_t LinesHash(std::uint64_t Hash, const TFieldLineSet& Lines) {
  auto Add = [&Hash](const void* Data, std::size_t Bytes) {
    for (std::size_t I = 0; I < Bytes; ++I) {
      Hash = (Hash ^ static_cast<const unsigned char*>(Data)[I]) * 0x100000001b3u;
    }
  };
  Add(&Lines.Count, sizeof Lines.Count);
  for (int I = 0; I < Lines.Count; ++I) {
    const TFieldLine& L = Lines.Lines[I];
    const std::size_t Bytes = sizeof(float) * static_cast<std::size_t>(L.Count);
    Add(&L.Count, sizeof L.Count);
    Add(L.Radius.data(), Bytes);
    Add(L.Angle1.data(), Bytes);
    Add(L.Angle2.data(), Bytes);
  }
  return Hash;
}

// The points of each line the window traces at start-up (slip exactly 0) and at a few slider
// positions; the first RotorLines lines start on the rotor surface (R1 = 50), the others are
// traced from the bore.
struct PinnedCase {
  const char* Name;
  long double Slip;
  int RotorLines;
  std::vector<int> Points;
};

TEST(TraceFieldLines, WindowLinesKeepTheirPoints) {
  const PinnedCase Cases[] = {
      {"start-up", 0.0L, 5, {51, 39, 30, 22, 15}},
      {"position 0", SlipFromPosition(0), 5, {51, 39, 30, 22, 15}},
      {"position -20", SlipFromPosition(-20), 5, {62, 47, 37, 30, 25, 16}},
      {"position -100", SlipFromPosition(-100), 4, {56, 44, 37, 32, 31, 20}},
      {"position 100", SlipFromPosition(100), 4, {56, 44, 37, 32, 31, 20}},
      {"position -200", SlipFromPosition(-200), 4, {54, 43, 36, 31, 30, 19}},
  };
  for (const PinnedCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TFieldLineSet Lines = Trace(FieldAtSlip(C.Slip), StartupSettings());
    std::vector<int> Points;
    for (int I = 0; I < Lines.Count; ++I) {
      Points.push_back(Lines.Lines[I].Count);
      EXPECT_EQ(Lines.Lines[I].Radius[0] == 50.0f, I < C.RotorLines) << I;
    }
    EXPECT_EQ(Points, C.Points);
  }
}

// The lines of every state the window reaches, pinned bit for bit: start-up, then slider
// positions -200 to 100, hashed in turn.
TEST(TraceFieldLines, WindowLinesArePinnedBitForBit) {
  std::uint64_t Hash = LinesHash(0xcbf29ce484222325u, Trace(FieldAtSlip(0.0L), StartupSettings()));
  for (int P = -200; P <= 100; ++P) {
    Hash = LinesHash(Hash, Trace(FieldAtSlip(SlipFromPosition(P)), StartupSettings()));
  }
  EXPECT_EQ(Hash, 0xed3c187c7f18050bu);
}

}  // namespace
}  // namespace ferrodyn
