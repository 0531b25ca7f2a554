// A load on the shaft and where the machine settles under it: the load's torque against slip,
// and the slips at which the machine's torque curve meets it, each stable or unstable.
// Torques are relative to the rated machine's breakdown torque, as the torque chart's.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "machine/settings.h"
#include "machine/torque.h"

namespace ferrodyn {

enum class TLoadKind {
  Constant,  // T_L, whatever the speed
  Fan,       // T_L (1 - s) |1 - s|: with the square of the speed, opposing the rotation
};

struct TLoad {
  int Torque = 0;  // percent of the rated breakdown torque, kMinLoad .. kMaxLoad (settings.h)
  TLoadKind Kind = TLoadKind::Constant;
  friend bool operator==(const TLoad&, const TLoad&) = default;
};

// The slips searched for crossings: the torque chart's range.
inline constexpr long double kMinCrossingSlip = -1;
inline constexpr long double kMaxCrossingSlip = 2;

// The load's torque at slip S of a supply at Frequency phi (the synchronous speed relative to
// the rated one): Torque/100, times nu |nu| for a fan, nu = (1 - S) phi the speed relative to the
// rated synchronous speed (at phi = 1, (1 - S) |1 - S|).
[[nodiscard]] long double LoadTorque(const TLoad& Load, long double S,
                                     long double Frequency = 1) noexcept;

// Ascending slips, at most kCapacity of them; no allocation.
class TSlipList {
 public:
  static constexpr std::size_t kCapacity = 8;
  [[nodiscard]] std::size_t size() const noexcept { return FCount; }
  [[nodiscard]] bool empty() const noexcept { return FCount == 0; }
  [[nodiscard]] double operator[](std::size_t I) const noexcept { return FSlips[I]; }
  [[nodiscard]] const double* begin() const noexcept { return FSlips.data(); }
  [[nodiscard]] const double* end() const noexcept { return FSlips.data() + FCount; }
  [[nodiscard]] std::span<const double> Slips() const noexcept { return {FSlips.data(), FCount}; }
  // Appends S; slips come in ascending order.
  void Add(double S) noexcept;

 private:
  std::array<double, kCapacity> FSlips{};
  std::size_t FCount = 0;
};

// The crossings of the machine's torque curve T(s) with the load's T_L(s) in
// kMinCrossingSlip <= s <= kMaxCrossingSlip. A crossing is stable where d(T - T_L)/ds > 0 (a
// little more slip, the machine pulls harder than the load and speeds back up), else unstable;
// a tangent, where the load just touches the curve, is unstable. Slips are accurate to 1e-12
// relative. A zero load crosses only at s = 0, where T is 0: a stable crossing.
struct TLoadCrossings {
  TSlipList Stable;
  TSlipList Unstable;
};

// BreakdownSlip and TorqueFactor as the window holds them (FBreakdownSlip, TorqueFactor()): both
// positive. Constant load: the closed form of the quadratic T(s) = T_L. Fan: the quartic
// (s^2 + sk^2) (T - T_L) = 0 on either side of standstill, its roots isolated between the
// roots of its derivatives and found by Newton's method safeguarded by bisection.
[[nodiscard]] TLoadCrossings CrossingsOf(float BreakdownSlip, long double TorqueFactor,
                                         const TLoad& Load) noexcept;

// The crossings with the machine's torque curve (torque.h), at its frequency (a fan's load
// follows the speed, not the slip). Without stator resistance the ones above. With it, T(s) = K s /
// Q(s), Q(s) = A s^2 + B s + C > 0, and the crossings are the roots of the polynomial 100 Q(s) (T -
// T_L) = 100 K s - L w(s) Q(s) (of degree 2 for a constant load, 4 on either side of standstill for
// a fan), each isolated between the roots of its derivative (found the same way, down to a line)
// and found by Newton's method safeguarded by bisection.
[[nodiscard]] TLoadCrossings CrossingsOf(const TTorqueCurve& Curve, const TLoad& Load) noexcept;

}  // namespace ferrodyn
