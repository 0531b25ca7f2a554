#include "machine/load.h"

#include <cassert>
#include <cfloat>
#include <cmath>

namespace ferrodyn {

namespace {

// The crossing condition scaled to be exact for exact inputs: with Q = 100 q, K = sk and the
// load L in percent,
//   G(s) = (s^2 + K^2) * 100 (T(s) - T_L(s)) = 2 Q K s - L w(s) (s^2 + K^2),
// where w(s) is 1 (constant) or (1 - s)|1 - s| (fan). G is a polynomial, continuous at s = 0
// (where T is 0 by definition), and has the sign of T - T_L everywhere; at a crossing its
// derivative has the sign of d(T - T_L)/ds. Integer loads and rated constants (Q = 100,
// K = 1 or 0.5, say) give integer G at integer slips, so a crossing at the range's edge is found
// exactly.

// The fan's G on one side of standstill: Side = +1 for s <= 1, where w(s) = (1 - s)^2, and -1
// for s >= 1, where w(s) = -(1 - s)^2. Value, first and second derivative.
struct TFanCondition {
  long double TwoQK;  // 2 Q K
  long double L;      // the load, percent
  long double K2;     // K^2
  long double Side;   // +1 or -1

  [[nodiscard]] long double G(long double S) const noexcept {
    const long double D = 1 - S;
    return TwoQK * S - Side * L * (D * D) * (S * S + K2);
  }
  [[nodiscard]] long double G1(long double S) const noexcept {
    return TwoQK + 2 * Side * L * (1 - S) * (2 * S * S - S + K2);
  }
  [[nodiscard]] long double G2(long double S) const noexcept {
    return 2 * Side * L * (-6 * S * S + 6 * S - 1 - K2);
  }
};

[[nodiscard]] int Sign(long double X) noexcept {
  return (X > 0) - (X < 0);
}

// The root of F in [Lo, Hi], where F is monotone and F(Lo), F(Hi) have strictly opposite signs
// (FLo is F(Lo)): Newton's method with derivative DF, a bisection step wherever Newton would
// leave the bracket. Ends when Newton's step is no more than a few units of extended precision's
// last place, F is 0, or the bracket cannot be split any more.
template <class TF, class TDF>
[[nodiscard]] long double SafeguardedRoot(TF F, TDF DF, long double Lo, long double Hi,
                                          long double FLo) noexcept {
  const int SignLo = Sign(FLo);
  long double X = Lo + (Hi - Lo) / 2;
  for (int Step = 0; Step < 200; ++Step) {
    const long double FX = F(X);
    if (FX == 0) return X;
    if (Sign(FX) == SignLo)
      Lo = X;
    else
      Hi = X;
    const long double D = DF(X);
    const long double Newton = D != 0 ? FX / D : 0;
    if (D != 0 && std::fabs(Newton) <= 4 * LDBL_EPSILON * std::fabs(X)) return X;
    long double Next = X - Newton;
    if (D == 0 || !(Next > Lo && Next < Hi)) Next = Lo + (Hi - Lo) / 2;
    if (Next == Lo || Next == Hi) return X;
    X = Next;
  }
  return X;
}

// Adds X to Points (ascending, at most Capacity) if it lies strictly inside (Lo, Hi).
template <std::size_t N>
void AddInside(std::array<long double, N>& Points, std::size_t& Count, long double X,
               long double Lo, long double Hi) noexcept {
  if (!(X > Lo && X < Hi)) return;
  assert(Count < N);
  Points[Count++] = X;
}

// Classifies a crossing at S by the sign of the derivative of G there.
void AddCrossing(TLoadCrossings& Crossings, long double S, long double Slope) noexcept {
  (Slope > 0 ? Crossings.Stable : Crossings.Unstable).Add(static_cast<double>(S));
}

// The fan's crossings on [Lo, Hi], one side of standstill, in ascending order. The roots of G''
// (closed form) split the side where G' is monotone; G' has at most one root in each part; those
// roots split it where G is monotone, with at most one crossing in each, found by a sign change.
// A crossing exactly at a point between parts (an end of the side, or a tangent) is taken there.
void FanCrossingsOn(const TFanCondition& C, long double Lo, long double Hi,
                    TLoadCrossings& Crossings) noexcept {
  // 1. Where G' is monotone: the roots of -6 s^2 + 6 s - (1 + K^2).
  std::array<long double, 4> Bends{};
  std::size_t BendCount = 0;
  Bends[BendCount++] = Lo;
  const long double Discriminant = 12 - 24 * C.K2;
  if (Discriminant >= 0) {
    const long double Half = std::sqrt(Discriminant) / 12;
    AddInside(Bends, BendCount, 0.5L - Half, Lo, Hi);
    if (Half > 0) AddInside(Bends, BendCount, 0.5L + Half, Lo, Hi);
  }
  Bends[BendCount++] = Hi;

  // 2. Where G is monotone: the ends and the roots of G' between the bends.
  std::array<long double, 8> Turns{};
  std::size_t TurnCount = 0;
  Turns[TurnCount++] = Lo;
  const auto G1 = [&C](long double S) { return C.G1(S); };
  const auto G2 = [&C](long double S) { return C.G2(S); };
  for (std::size_t I = 0; I + 1 < BendCount; ++I) {
    const long double A = Bends[I];
    const long double B = Bends[I + 1];
    const long double GA = C.G1(A);
    if (I > 0 && GA == 0) AddInside(Turns, TurnCount, A, Lo, Hi);
    if (Sign(GA) * Sign(C.G1(B)) < 0)
      AddInside(Turns, TurnCount, SafeguardedRoot(G1, G2, A, B, GA), Lo, Hi);
  }
  Turns[TurnCount++] = Hi;

  // 3. The crossings: a zero at a turn, or a sign change between two turns.
  const auto G = [&C](long double S) { return C.G(S); };
  for (std::size_t I = 0; I < TurnCount; ++I) {
    const long double A = Turns[I];
    if (I > 0 && A == Turns[I - 1]) continue;
    const long double GA = C.G(A);
    if (GA == 0) {
      AddCrossing(Crossings, A, C.G1(A));
      continue;
    }
    if (I + 1 == TurnCount) break;
    const long double B = Turns[I + 1];
    if (Sign(GA) * Sign(C.G(B)) < 0) {
      const long double S = SafeguardedRoot(G, G1, A, B, GA);
      AddCrossing(Crossings, S, C.G1(S));
    }
  }
}

// The constant load's crossings: c s^2 - 2 q sk s + c sk^2 = 0 with c = L/100, scaled by 100:
// s = K (Q +- r) / L, r = sqrt(Q^2 - L^2), taken as K L / (Q + r) (|s| < K: stable) and
// K (Q + r) / L (|s| > K: unstable), neither of which cancels. At |L| = Q they meet in the
// tangent s = K L / Q.
void ConstantCrossings(long double K, long double Q, long double L,
                       TLoadCrossings& Crossings) noexcept {
  const long double Load = std::fabs(L);
  const long double Difference = (Q - Load) * (Q + Load);
  if (Difference < 0) return;  // the load exceeds the breakdown torque
  const auto InRange = [](long double S) { return S >= kMinCrossingSlip && S <= kMaxCrossingSlip; };
  if (Difference == 0) {
    const long double Tangent = K * L / Q;
    if (InRange(Tangent)) Crossings.Unstable.Add(static_cast<double>(Tangent));
    return;
  }
  const long double R = std::sqrt(Difference);
  const long double Inner = K * L / (Q + R);
  const long double Outer = K * (Q + R) / L;
  if (InRange(Inner)) Crossings.Stable.Add(static_cast<double>(Inner));
  if (InRange(Outer)) Crossings.Unstable.Add(static_cast<double>(Outer));
}

}  // namespace

long double LoadTorque(const TLoad& Load, long double S) noexcept {
  const long double T = static_cast<long double>(Load.Torque) / 100;
  if (Load.Kind == TLoadKind::Constant) return T;
  return T * (1 - S) * std::fabs(1 - S);
}

void TSlipList::Add(double S) noexcept {
  assert(FCount < kCapacity);
  assert(FCount == 0 || FSlips[FCount - 1] < S);
  if (FCount < kCapacity) FSlips[FCount++] = S;
}

TLoadCrossings CrossingsOf(float BreakdownSlip, long double TorqueFactor,
                           const TLoad& Load) noexcept {
  TLoadCrossings Crossings;
  if (Load.Torque == 0) {
    Crossings.Stable.Add(0);  // T(0) = 0, rising through it
    return Crossings;
  }
  const long double K = BreakdownSlip;
  const long double Q = 100 * TorqueFactor;
  const long double L = Load.Torque;
  if (Load.Kind == TLoadKind::Constant) {
    ConstantCrossings(K, Q, L, Crossings);
  } else {
    FanCrossingsOn(TFanCondition{2 * Q * K, L, K * K, 1}, kMinCrossingSlip, 1, Crossings);
    FanCrossingsOn(TFanCondition{2 * Q * K, L, K * K, -1}, 1, kMaxCrossingSlip, Crossings);
  }
  return Crossings;
}

}  // namespace ferrodyn
