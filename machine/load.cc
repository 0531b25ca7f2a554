#include "machine/load.h"

#include <cassert>
#include <cfloat>
#include <cmath>

#include "model/extended.h"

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

// A polynomial of degree at most 4, its coefficients from the constant term up.
struct TPolynomial {
  std::array<long double, 5> C{};

  [[nodiscard]] int Degree() const noexcept {
    int D = static_cast<int>(C.size()) - 1;
    while (D > 0 && C[static_cast<std::size_t>(D)] == 0) --D;
    return D;
  }
  [[nodiscard]] long double operator()(long double S) const noexcept {
    long double Value = 0;
    for (std::size_t I = C.size(); I-- > 0;) Value = Value * S + C[I];
    return Value;
  }
  [[nodiscard]] TPolynomial Derivative() const noexcept {
    TPolynomial D;
    for (std::size_t I = 1; I < C.size(); ++I) D.C[I - 1] = static_cast<long double>(I) * C[I];
    return D;
  }
};

// Ascending roots of a polynomial, at most its degree.
struct TRoots {
  std::array<long double, 4> At{};
  std::size_t Count = 0;
  void Add(long double S) noexcept {
    if (Count > 0 && At[Count - 1] == S) return;
    assert(Count < At.size());
    if (Count < At.size()) At[Count++] = S;
  }
};

// The roots of P in [Lo, Hi]. Those of P' split the range into stretches where P is monotone;
// a root lies where P is 0 at a stretch's end (a tangent, or the range's end) or where P changes
// sign across a stretch.
TRoots RootsIn(const TPolynomial& P, long double Lo, long double Hi) noexcept {
  TRoots Roots;
  const int Degree = P.Degree();
  if (Degree == 0) return Roots;
  if (Degree == 1) {
    const long double S = -P.C[0] / P.C[1];
    if (S >= Lo && S <= Hi) Roots.Add(S);
    return Roots;
  }
  const TPolynomial D = P.Derivative();
  const TRoots Turns = RootsIn(D, Lo, Hi);
  std::array<long double, 6> Points{};
  std::size_t Count = 0;
  Points[Count++] = Lo;
  for (std::size_t I = 0; I < Turns.Count; ++I)
    if (Turns.At[I] > Lo && Turns.At[I] < Hi) Points[Count++] = Turns.At[I];
  Points[Count++] = Hi;
  const auto F = [&P](long double S) { return P(S); };
  const auto DF = [&D](long double S) { return D(S); };
  for (std::size_t I = 0; I < Count; ++I) {
    const long double A = Points[I];
    const long double PA = P(A);
    if (PA == 0) Roots.Add(A);
    if (I + 1 == Count || PA == 0) continue;
    const long double B = Points[I + 1];
    if (Sign(PA) * Sign(P(B)) < 0) Roots.Add(SafeguardedRoot(F, DF, A, B, PA));
  }
  return Roots;
}

// The roots of G in [Lo, Hi] as crossings, each classified by the slope of G there.
void PolynomialCrossings(const TPolynomial& G, long double Lo, long double Hi,
                         TLoadCrossings& Crossings) noexcept {
  const TRoots Roots = RootsIn(G, Lo, Hi);
  const TPolynomial Slope = G.Derivative();
  for (std::size_t I = 0; I < Roots.Count; ++I)
    AddCrossing(Crossings, Roots.At[I], Slope(Roots.At[I]));
}

// 100 K s - Side L (1 - s)^2 Q(s): Side = 0 for a constant load (w = 1, taken as Q alone), +1
// for a fan below standstill, -1 above it.
TPolynomial CrossingCondition(const TTorqueCurve& Curve, long double L, int Side) noexcept {
  const std::array<long double, 3> Q{Curve.C, Curve.B, Curve.A};
  // w(s) = Side (1 - s)^2 for a fan, 1 for a constant load.
  const std::array<long double, 3> W =
      Side == 0 ? std::array<long double, 3>{1, 0, 0}
                : std::array<long double, 3>{static_cast<long double>(Side), -2.0L * Side,
                                             static_cast<long double>(Side)};
  TPolynomial G;
  for (std::size_t I = 0; I < Q.size(); ++I)
    for (std::size_t J = 0; J < W.size(); ++J) G.C[I + J] -= L * Q[I] * W[J];
  G.C[1] += 100 * Curve.K;
  return G;
}

}  // namespace

long double LoadTorque(const TLoad& Load, long double S, long double Frequency) noexcept {
  const long double T = static_cast<long double>(Load.Torque) / 100;
  if (Load.Kind == TLoadKind::Constant) return T;
  const long double Speed = (1 - S) * Frequency;
  return T * Speed * std::fabs(Speed);
}

void TSlipList::Add(double S) noexcept {
  assert(FCount < kCapacity);
  assert(FCount == 0 || FSlips[FCount - 1] < S);
  if (FCount < kCapacity) FSlips[FCount++] = S;
}

namespace {

// The load in percent as the crossing conditions take it, in the slip's terms: a fan's torque
// L nu |nu| with nu = (1 - s) phi is L phi^2 (1 - s)|1 - s|.
long double SlipLoad(const TLoad& Load, long double Frequency) noexcept {
  const long double L = Load.Torque;
  if (Load.Kind == TLoadKind::Constant || Frequency == 1) return L;
  return ToExtended(L * ToExtended(Frequency * Frequency));
}

TLoadCrossings KlossCrossings(float BreakdownSlip, long double TorqueFactor, const TLoad& Load,
                              long double Frequency) noexcept {
  TLoadCrossings Crossings;
  if (Load.Torque == 0) {
    Crossings.Stable.Add(0);  // T(0) = 0, rising through it
    return Crossings;
  }
  const long double K = BreakdownSlip;
  const long double Q = 100 * TorqueFactor;
  const long double L = SlipLoad(Load, Frequency);
  if (Load.Kind == TLoadKind::Constant) {
    ConstantCrossings(K, Q, L, Crossings);
  } else {
    FanCrossingsOn(TFanCondition{2 * Q * K, L, K * K, 1}, kMinCrossingSlip, 1, Crossings);
    FanCrossingsOn(TFanCondition{2 * Q * K, L, K * K, -1}, 1, kMaxCrossingSlip, Crossings);
  }
  return Crossings;
}

}  // namespace

TLoadCrossings CrossingsOf(float BreakdownSlip, long double TorqueFactor,
                           const TLoad& Load) noexcept {
  return KlossCrossings(BreakdownSlip, TorqueFactor, Load, 1);
}

TLoadCrossings CrossingsOf(const TTorqueCurve& Curve, const TLoad& Load) noexcept {
  if (Curve.A == 0) return KlossCrossings(Curve.BreakdownSlip, Curve.Factor, Load, Curve.Frequency);
  TLoadCrossings Crossings;
  if (Load.Torque == 0) {
    Crossings.Stable.Add(0);  // T(0) = 0, rising through it
    return Crossings;
  }
  const long double L = SlipLoad(Load, Curve.Frequency);
  if (Load.Kind == TLoadKind::Constant) {
    PolynomialCrossings(CrossingCondition(Curve, L, 0), kMinCrossingSlip, kMaxCrossingSlip,
                        Crossings);
  } else {
    PolynomialCrossings(CrossingCondition(Curve, L, 1), kMinCrossingSlip, 1, Crossings);
    PolynomialCrossings(CrossingCondition(Curve, L, -1), 1, kMaxCrossingSlip, Crossings);
  }
  return Crossings;
}

}  // namespace ferrodyn
