// The run-up: the machine started from standstill under its load, accelerating by the
// mechanical equation J dw/dt = T(s) - T_L(s), w = 1 - s, in the units of the torque chart
// (torque relative to the rated breakdown torque, speed relative to synchronous speed, time in
// seconds of the window's clock). The window advances it one step a tick of its clock and shows
// the three views at the new slip, until the speed settles at a stable crossing, the machine
// stalls, or the load drives it out of the slider's range.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/load.h"

namespace ferrodyn {

// The inertia, chosen so that the rated machine without a load runs up in about 2 s (196 ticks)
// at the clock's 1x.
inline constexpr long double kRunUpInertia = 0.9L;
// Seconds of machine time per tick: the clock's 10 ms at 1x, so the run-up is seen in real time.
inline constexpr long double kRunUpStep = 0.01L;
// The speed has settled once the slip is this close to a stable crossing; it is then set to the
// crossing.
inline constexpr long double kSettleSlip = 1e-4L;
// A run-up that neither settles nor stalls in this many ticks (a minute at 1x: a load that just
// touches the torque curve) ends where it is.
inline constexpr std::int64_t kMaxRunUpTicks = 6000;

enum class TRunUpState {
  None,       // no run-up since the last slip change
  Running,    // the clock advances it (or it is paused)
  Settled,    // at the stable crossing, the window's slip
  Stalled,    // at standstill: the load exceeds what the machine can give there
  RanAway,    // a driving load pushed it beyond the slider's range (slip -1), where it stops
  Unsettled,  // still moving after kMaxRunUpTicks
};

struct TRunUp {
  TRunUpState State = TRunUpState::None;
  long double Speed = 0;       // w = 1 - s
  long double RotorAngle = 0;  // radians, electrical (p times the rotor mark's), tick by tick
  std::int64_t Tick = 0;       // ticks since the start; the field's angle is FieldAngle(Tick)
};

// The speed after one step of kRunUpStep from Speed: the classical fourth-order Runge-Kutta
// method on J phi dw/dt = T(1 - w) - T_L(1 - w), in extended precision (w relative to the
// synchronous speed at the curve's frequency phi, so the rotor's own speed is phi w). Its stiffest
// case is d(T - T_L)/ds at synchronous speed, at most 2/0.05 + 2 * 1.2 = 42.4 per unit of slip (the
// smallest breakdown slip and the largest fan load), giving a step of 42.4/0.9 * 0.01 = 0.47,
// well inside the method's region of stability (2.78).
[[nodiscard]] long double RunUpStep(const TTorqueCurve& Curve, const std::optional<TLoad>& Load,
                                    long double Speed) noexcept;
// The same for the machine without stator resistance.
[[nodiscard]] long double RunUpStep(float BreakdownSlip, long double TorqueFactor,
                                    const std::optional<TLoad>& Load, long double Speed) noexcept;

}  // namespace ferrodyn
