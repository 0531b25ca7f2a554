#include "machine/runup.h"

namespace ferrodyn {

long double RunUpStep(float BreakdownSlip, long double TorqueFactor,
                      const std::optional<TLoad>& Load, long double Speed) noexcept {
  return RunUpStep(TTorqueCurve{.BreakdownSlip = BreakdownSlip, .Factor = TorqueFactor}, Load,
                   Speed);
}

long double RunUpStep(const TTorqueCurve& Curve, const std::optional<TLoad>& Load,
                      long double Speed) noexcept {
  const auto Acceleration = [&](long double W) {
    const long double S = 1 - W;
    const long double Load_ = Load ? LoadTorque(*Load, S) : 0;
    return (TorqueAt(Curve, S) - Load_) / kRunUpInertia;
  };
  const long double H = kRunUpStep;
  const long double K1 = Acceleration(Speed);
  const long double K2 = Acceleration(Speed + H / 2 * K1);
  const long double K3 = Acceleration(Speed + H / 2 * K2);
  const long double K4 = Acceleration(Speed + H * K3);
  return Speed + H / 6 * (K1 + 2 * K2 + 2 * K3 + K4);
}

}  // namespace ferrodyn
