#include "field/tracer.h"

#include <array>
#include <cmath>
#include <utility>

#include "field/superposition.h"
#include "raster/bounded.h"
#include "raster/canvas.h"

namespace ferrodyn {
namespace {

using Ext = long double;

constexpr float kHalfPi = 1.5707964f;  // pi/2 as a single

// The radial factor of one branch at angle Theta: the radial component of the flux density g
// over the length of (g, h); Sign is +1 for the first branch, -1 for the second. h adds its two
// terms; it is the radial derivative of A only when one of the two coefficient sets is zero.
// With p pole pairs g and h are those of the two-pole field in x = r^p at the electrical angle
// p Theta: both components of the flux density are p x / r times them, so the factor is theirs.
template <class TMath, class Real = RealOf<TMath>>
[[nodiscard]] float BranchFactor(TMath& M, float Theta, int PolePairs, Real Sign, Real PRR, Real Q,
                                 Real URR, Real V) noexcept {
  using std::cos;
  using std::sin;
  using std::sqrt;
  const Real Cos = cos(Real(Theta) * PolePairs);
  const Real Sin = sin(Real(Theta) * PolePairs);
  const float G = M.Single(Cos * (PRR + Q) + Sin * (URR + V));
  const float H = M.Single(Sin * (PRR - Q) + Cos * (URR - V));
  return M.Single(Sign * G / sqrt(Real(G) * G + Real(H) * H));
}

// What SolveLineAngles finds: NoSolution, else the two angles and the step factor.
struct TLineAngles {
  bool NoSolution = true;
  float Angle1 = 0;
  float Angle2 = 0;
  float StepFactor = 0;
};

// SolveLineAngles's computation, in either maths (raster/bounded.h).
template <class TMath>
[[nodiscard]] TLineAngles SolveIn(TMath& M, const TFieldSolution& Field, float Radius,
                                  float Level) noexcept {
  using Real = RealOf<TMath>;
  using std::acos;
  using std::atan;
  using std::sqrt;
  const TRadialCoefficients& S = Field.SinTerms;
  const TRadialCoefficients& C = Field.CosTerms;
  // With p pole pairs the field is the two-pole one in x = r^p and the electrical angle p th:
  // what follows is the two-pole computation in x, its angles divided by p at the end.
  const int Pairs = Field.PolePairs;
  const Real R = PowerOf(Real(Radius), Pairs);
  // a_S = P/x + Q x and a_C = U/x + V x in the region of Radius. The rotor iron has no 1/x
  // term (P = U = 0); leaving it out there gives the same values and no division at r = 0.
  Real PR = 0, PRR = 0, Q = 0, UR = 0, URR = 0, V = 0;  // PR = P/x, PRR = P/x/x, ...
  auto SetInverse = [&](float P, float U) {
    PR = Real(P) / R;
    PRR = Real(P) / R / R;
    UR = Real(U) / R;
    URR = Real(U) / R / R;
  };
  if (Radius < Field.R1) {
    Q = S.C1;
    V = C.C1;
  } else if (Radius < Field.R2) {
    SetInverse(S.D2, C.D2);
    Q = S.C2;
    V = C.C2;
  } else if (Radius < Field.R3) {
    SetInverse(S.D3, C.D3);
    Q = S.C3;
    V = C.C3;
  } else {
    SetInverse(S.D4, C.D4);
  }

  // Electrical direction of an extremum of A on the circle: tan p th = -a_S / a_C.
  const Real T = URR + V;
  float Phi = kHalfPi;
  if (M.NonZero(T)) Phi = M.Single(-atan((PRR + Q) / T));
  const Real AS = PR + Q * R;
  const Real AC = UR + V * R;
  const float Amplitude = M.Single(sqrt(AS * AS + AC * AC));
  if (PotentialAtPhaseIn(M, Field, Radius, Real(Phi)) < 0)
    Phi = M.Single(Real(Phi) + M.Constant(kPi));

  TLineAngles Found;
  if (Level > Amplitude) return Found;
  Found.NoSolution = false;
  const Real Delta = acos(Real(Level) / Amplitude);
  Found.Angle1 = M.Single((Phi - Delta) / Real(Pairs));
  Found.Angle2 = M.Single(2 * Real(Phi) / Real(Pairs) - Found.Angle1);
  const float D1 = BranchFactor(M, Found.Angle1, Pairs, Real(1), PRR, Q, URR, V);
  const float D2 = BranchFactor(M, Found.Angle2, Pairs, Real(-1), PRR, Q, URR, V);
  Found.StepFactor = D1 < D2 ? D1 : D2;
  return Found;
}

// The state of one tracing that the walks share. D is the step factor of the latest solve that
// had a solution, kept across lines and passes.
struct TTrace {
  const TFieldSolution& Field;
  const TFieldLineSettings& Settings;
  float Level = 0;
  float D = 0;
};

template <int Capacity>
using TPointArray = std::array<float, Capacity>;

// Whether the branches at Angle1 and Angle2 on the circle of Radius are less than one step
// apart: RadialStep / Radius > Angle2 - Angle1, formed in extended precision.
[[nodiscard]] bool LessThanAStep(const TTrace& T, float Radius, float Angle1,
                                 float Angle2) noexcept {
  return Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    return M.Greater(Real(T.Settings.RadialStep) / Radius, Real(Angle2) - Angle1);
  });
}

// The walk leaves a line at point I (0-based) when the line is full, when the point lies at or
// beyond MaxRadius, or when its two branches are less than one step apart.
template <class TArray>
[[nodiscard]] bool LeavesAt(const TTrace& T, const TArray& Radius, const TArray& Angle1,
                            const TArray& Angle2, int I) noexcept {
  return I + 1 == T.Settings.MaxPoints || Radius[I] >= T.Settings.MaxRadius ||
         LessThanAStep(T, Radius[I], Angle1[I], Angle2[I]);
}

// Joins the branches at the mean angle when the last point's angles are less than one step
// apart.
void CloseAt(const TTrace& T, float Radius, float& Angle1, float& Angle2) noexcept {
  if (LessThanAStep(T, Radius, Angle1, Angle2)) {
    const float Mean = Decide([&](auto& M) {
      using Real = RealOf<decltype(M)>;
      return M.Single((Real(Angle1) + Angle2) * Real(0.5));
    });
    Angle1 = Mean;
    Angle2 = Mean;
  }
}

// Adds points outward after the Count points already in Line until one of the three ways to
// leave holds, and returns the new count. Where the line turns back (no solution at the new
// radius) the point moves one step along the circle of the previous point, both branches
// towards each other; D is then unchanged, so the next point tries the same radius again.
// A line that is already full gains no points: a line from the bore whose inward part filled
// it ends on the bore. Every other line is walked as if the test came after the step.
template <int Capacity>
[[nodiscard]] int WalkOutward(TTrace& T, TFieldLineOf<Capacity>& Line, int Count) noexcept {
  const float RS = T.Settings.RadialStep;
  while (Count < T.Settings.MaxPoints) {
    const int I = Count++;
    Line.Radius[I] = Decide([&](auto& M) {
      using Real = RealOf<decltype(M)>;
      return M.Single(Real(Line.Radius[I - 1]) + Real(T.D) * RS);
    });
    bool NoSolution = false;
    SolveLineAngles(T.Field, Line.Radius[I], T.Level, Line.Angle1[I], Line.Angle2[I], T.D,
                    NoSolution);
    if (NoSolution) {
      const auto [Angle1, Angle2] = Decide([&](auto& M) {
        using Real = RealOf<decltype(M)>;
        const Real Turn = Real(RS) / Line.Radius[I - 1];
        return std::pair{M.Single(Line.Angle1[I - 1] + Turn), M.Single(Line.Angle2[I - 1] - Turn)};
      });
      Line.Angle1[I] = Angle1;
      Line.Angle2[I] = Angle2;
      Line.Radius[I] = Line.Radius[I - 1];
    }
    if (LeavesAt(T, Line.Radius, Line.Angle1, Line.Angle2, I)) break;
  }
  return Count;
}

// A line that crosses the rotor surface: from R1 outward. Returns false, and leaves D as it
// was, when the level has no solution on R1.
template <int Capacity>
[[nodiscard]] bool TraceFromRotor(TTrace& T, TFieldLineOf<Capacity>& Line) noexcept {
  Line.Radius[0] = T.Field.R1;
  bool NoSolution = false;
  SolveLineAngles(T.Field, Line.Radius[0], T.Level, Line.Angle1[0], Line.Angle2[0], T.D,
                  NoSolution);
  if (NoSolution) return false;
  int Count = 1;
  if (!LeavesAt(T, Line.Radius, Line.Angle1, Line.Angle2, 0)) {
    Count = WalkOutward(T, Line, Count);
  }
  CloseAt(T, Line.Radius[Count - 1], Line.Angle1[Count - 1], Line.Angle2[Count - 1]);
  Line.Count = Count;
  return true;
}

// A line that crosses the circle of Start (the stator bore, R2; with more than two poles also
// the rotor surface, R1): inward from Start until it turns back (the point without a solution is
// dropped), closes or fills, then stored innermost point first and continued outward from
// Start. Returns false, and leaves D as it was, when the level has no solution on Start.
template <int Capacity>
[[nodiscard]] bool TraceFromCircle(TTrace& T, TFieldLineOf<Capacity>& Line, float Start) noexcept {
  const float RS = T.Settings.RadialStep;
  TPointArray<Capacity> Radius;
  TPointArray<Capacity> Angle1;
  TPointArray<Capacity> Angle2;
  Radius[0] = Start;
  int Count = 0;
  for (;;) {
    const int I = Count;
    if (I > 0) {
      Radius[I] = Decide([&](auto& M) {
        using Real = RealOf<decltype(M)>;
        return M.Single(Real(Radius[I - 1]) - Real(T.D) * RS);
      });
    }
    bool NoSolution = false;
    SolveLineAngles(T.Field, Radius[I], T.Level, Angle1[I], Angle2[I], T.D, NoSolution);
    if (NoSolution) {
      if (I == 0) return false;
      break;
    }
    Count = I + 1;
    if (LeavesAt(T, Radius, Angle1, Angle2, I)) break;
  }
  CloseAt(T, Radius[Count - 1], Angle1[Count - 1], Angle2[Count - 1]);
  for (int J = 0; J < Count; ++J) {
    Line.Radius[J] = Radius[Count - 1 - J];
    Line.Angle1[J] = Angle1[Count - 1 - J];
    Line.Angle2[J] = Angle2[Count - 1 - J];
  }
  Count = WalkOutward(T, Line, Count);
  CloseAt(T, Line.Radius[Count - 1], Line.Angle1[Count - 1], Line.Angle2[Count - 1]);
  Line.Count = Count;
  return true;
}

// Moves T.Level on by LevelStep (formed in extended precision, rounded to single) and returns
// whether that gave a new finite level. It does not where LevelStep is too small to change the
// level (below half a unit in its last place, or half of one where the tie rounds back), nor
// where the sum overflows. Every later sum then gives that same value again: the levels have
// ended, and a pass ends there as at its limit. Going on would trace the same contour over and
// over, or, where that level makes no line, never end. The window never gets there: its limits
// stay below 0.001, and a step of 6.283185e-5 moves every level below 2048.
[[nodiscard]] bool NextLevel(TTrace& T) noexcept {
  const float Next = static_cast<float>(Ext(T.Level) + T.Settings.LevelStep);
  const bool Moved = Next != T.Level && std::isfinite(Next);
  T.Level = Next;
  return Moved;
}

template <int Capacity>
void TraceLines(TFieldLineSetOf<Capacity>& Lines, const TFieldSolution& Field,
                const TFieldLineSettings& Settings) noexcept;

}  // namespace

void SolveLineAngles(const TFieldSolution& Field, float Radius, float Level, float& Angle1,
                     float& Angle2, float& StepFactor, bool& NoSolution) noexcept {
  // Each point of a line takes a solve: in double wherever that decides every single, in
  // extended precision otherwise (raster/bounded.h).
  const TLineAngles Found = Decide([&](auto& M) { return SolveIn(M, Field, Radius, Level); });
  NoSolution = Found.NoSolution;
  if (NoSolution) return;
  Angle1 = Found.Angle1;
  Angle2 = Found.Angle2;
  StepFactor = Found.StepFactor;
}

void TraceFieldLines(TFieldLineSet& Lines, const TFieldSolution& Field,
                     const TFieldLineSettings& Settings) noexcept {
  TraceLines(Lines, Field, Settings);
}

void TraceFieldLines(TFineFieldLineSet& Lines, const TFieldSolution& Field,
                     const TFieldLineSettings& Settings) noexcept {
  TraceLines(Lines, Field, Settings);
}

namespace {

template <int Capacity>
void TraceLines(TFieldLineSetOf<Capacity>& Lines, const TFieldSolution& Field,
                const TFieldLineSettings& Settings) noexcept {
  const TRadialCoefficients& S = Field.SinTerms;
  const TRadialCoefficients& C = Field.CosTerms;
  Lines.PolePairs = Field.PolePairs;
  TTrace T{Field, Settings};
  T.Level = static_cast<float>(Ext(Settings.LevelStep) * 0.5L);
  float SavedLevel = T.Level;
  bool Saved = false;
  int N = 0;

  // Amplitudes of A on the rotor surface (rotor-iron formula) and on the stator bore (air-gap
  // formula).
  const Ext X1 = PowerOf(Ext(Field.R1), Field.PolePairs);
  const Ext X2 = PowerOf(Ext(Field.R2), Field.PolePairs);
  const float Limit1 = static_cast<float>(X1 * std::sqrt(Ext(S.C1) * S.C1 + Ext(C.C1) * C.C1));
  const Ext BoreS = Ext(S.D2) / X2 + Ext(S.C2) * X2;
  const Ext BoreC = Ext(C.D2) / X2 + Ext(C.C2) * X2;
  const float Limit2 = static_cast<float>(std::sqrt(BoreS * BoreS + BoreC * BoreC));

  // A pass ends at its limit, at MaxLines, where the levels end (NextLevel), or at its first
  // level without a solution on the circle it starts from (R1, R2). Such a level can lie below
  // the limit: the limit comes from the inner region's formula, the solver takes the circle to
  // the outer region, and the two differ by their rounding (on a field whose regions do not
  // join, by anything). No later level of the pass has a solution there either: that depends
  // only on whether the level exceeds the amplitude the solver finds on that circle; with
  // LevelStep > 0 the levels never fall, and with LevelStep <= 0 none is positive, so none
  // exceeds it. So the pass would make no more lines. The bore pass ends there; the rotor pass
  // too, but when it saved no level the bore lines start at the first level at or above Limit1,
  // so it counts the levels on to there, by additions alone (some 2^25 at most before the
  // levels end).
  bool More = std::isfinite(T.Level);
  // The two-pole field is uniform in the rotor iron, so a line closes through it straight from
  // one branch to the other; with more poles it curves round the pole there, and is traced
  // inward from R1 as a bore line is from R2.
  const auto FromRotor = [&](TFieldLineOf<Capacity>& Line) {
    return Field.PolePairs == 1 ? TraceFromRotor(T, Line) : TraceFromCircle(T, Line, Field.R1);
  };
  while (More && T.Level < Limit1 && N < Settings.MaxLines) {
    TFieldLineOf<Capacity>& Line = Lines.Lines[N];
    if (!FromRotor(Line)) {
      if (!Saved) {
        while (NextLevel(T) && T.Level < Limit1) {
        }
      }
      break;
    }
    ++N;
    // The first line, by rising level, that ends inside the stator bore.
    if (Line.Radius[Line.Count - 1] < Field.R2 && !Saved) {
      Saved = true;
      SavedLevel = T.Level;
    }
    More = NextLevel(T);
  }

  // The contours through the stator bore, from the level of the first rotor line that stayed
  // inside the bore, else from the one after the rotor pass's last: the first at or above
  // Limit1, or, where the levels ended, that last level again (none, if it overflowed).
  if (Saved) T.Level = SavedLevel;
  More = std::isfinite(T.Level);
  while (More && T.Level < Limit2 && N < Settings.MaxLines) {
    if (!TraceFromCircle(T, Lines.Lines[N], Field.R2)) break;
    ++N;
    More = NextLevel(T);
  }
  Lines.Count = N;
}

}  // namespace

}  // namespace ferrodyn
