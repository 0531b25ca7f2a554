#include "machine/runup.h"

#include <algorithm>
#include <cmath>

namespace ferrodyn {

namespace {

// The Runge-Kutta steps a tick takes: one at the rated frequency; off it, enough that the
// steepest slope of the acceleration against the speed (the torque curve's at s = 0, K/C or
// 2 Factor/sk, and a fan's at its steepest, 4 L phi^2) times the step stays within 0.5, as the
// rated machine's does. At a low frequency under a fixed voltage the torque grows with 1/phi^2
// and the slope with 1/phi^3.
int StepsPerTick(const TTorqueCurve& Curve, const std::optional<TLoad>& Load) noexcept {
  if (Curve.Frequency == 1) return 1;
  long double Slope = Curve.A == 0 ? 2 * Curve.Factor / Curve.BreakdownSlip : Curve.K / Curve.C;
  if (Load && Load->Kind == TLoadKind::Fan)
    Slope += 4 * std::fabs(static_cast<long double>(Load->Torque)) / 100 * Curve.Frequency *
             Curve.Frequency;
  const long double Steps =
      std::ceil(Slope / (kRunUpInertia * Curve.Frequency) * kRunUpStep / 0.5L);
  return static_cast<int>(std::clamp<long double>(Steps, 1, 10000));
}

}  // namespace

long double RunUpStep(float BreakdownSlip, long double TorqueFactor,
                      const std::optional<TLoad>& Load, long double Speed) noexcept {
  return RunUpStep(TTorqueCurve{.BreakdownSlip = BreakdownSlip, .Factor = TorqueFactor}, Load,
                   Speed);
}

long double RunUpStep(const TTorqueCurve& Curve, const std::optional<TLoad>& Load,
                      long double Speed) noexcept {
  const auto Acceleration = [&](long double W) {
    const long double S = 1 - W;
    const long double Load_ = Load ? LoadTorque(*Load, S, Curve.Frequency) : 0;
    return (TorqueAt(Curve, S) - Load_) / (kRunUpInertia * Curve.Frequency);
  };
  const int Steps = StepsPerTick(Curve, Load);
  const long double H = kRunUpStep / Steps;
  for (int I = 0; I < Steps; ++I) {
    const long double K1 = Acceleration(Speed);
    const long double K2 = Acceleration(Speed + H / 2 * K1);
    const long double K3 = Acceleration(Speed + H / 2 * K2);
    const long double K4 = Acceleration(Speed + H * K3);
    Speed = Speed + H / 6 * (K1 + 2 * K2 + 2 * K3 + K4);
  }
  return Speed;
}

}  // namespace ferrodyn
