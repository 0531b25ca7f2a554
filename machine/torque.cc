/*
 * Gives the torque at a slip in one of two forms, with A == 0 in the curve as the switch between
 * them. TorqueCurveOf does the work that does not depend on slip once; TorqueAt then evaluates the
 * curve at each slip, and BreakdownOf finds the peaks in closed form and reads their torques
 * through TorqueAt.
 */
#include "machine/torque.h"

#include <algorithm>
#include <cmath>

#include "machine/power.h"
#include "machine/settings.h"
#include "model/extended.h"

namespace ferrodyn {

long double TorqueFactor(const TComplex& Voltage) noexcept {
  const long double Half = Voltage.Re.Value() / 2;
  return ToExtended(Half * Half);
}

long double MachineTorque(float BreakdownSlip, long double TorqueFactor, long double S) noexcept {
  // KlossCurve divides by S, so standstill of the slip is answered first.
  if (S == 0) return 0;
  return KlossCurve(2, BreakdownSlip, S) * TorqueFactor;
}

TTorqueCurve TorqueCurveOf(const TMachineConstants& Machine) noexcept {
  TTorqueCurve Curve;
  Curve.BreakdownSlip = Machine.BreakdownSlip;
  Curve.Factor = TorqueFactor(Machine.Voltage);
  const bool Rated = Machine.Frequency == 100;
  const long double Phi = FrequencyRatio(Machine);
  if (!Rated) {
    Curve.Frequency = Phi;
    // At phi = 0.5 the full voltage gives a factor of 1 / 0.25 = 4; half the voltage gives 0.25 /
    // 0.25 = 1, the rated peak again.
    Curve.Factor = ToExtended(Curve.Factor / ToExtended(Phi * Phi));
  }
  // Leaves A at 0, which sends TorqueAt and BreakdownOf to the Kloss form.
  if (Machine.StatorResistance == 0) return Curve;
  // Each operation rounded to 64 bits, so every build has the same coefficients.
  const auto Mul = [](long double X, long double Y) { return ToExtended(X * Y); };
  const auto Add = [](long double X, long double Y) { return ToExtended(X + Y); };
  const long double U = Machine.Voltage.Re.Value();
  const long double Xh = Machine.MagnetizingReactance;
  const long double X2 = Machine.LeakageReactance;
  const long double R1 = Machine.StatorResistance;
  // Recovers R2' from the slip; phi cancels, since the slip was divided by it and X2 multiplied.
  const long double R2 = Mul(Machine.BreakdownSlip, X2);
  const long double Xh2 = Mul(Xh, Xh);
  const long double R12 = Mul(R1, R1);
  const long double Total = Add(Xh, X2);
  Curve.K = ToExtended(Mul(Mul(U, U), Mul(Xh2, R2)) / kRatedBreakdownAirGap);
  if (!Rated) Curve.K = ToExtended(Curve.K / Phi);
  Curve.A = Add(Mul(Xh2, Mul(X2, X2)), Mul(R12, Mul(Total, Total)));
  Curve.B = Mul(2 * R1, Mul(R2, Xh2));
  Curve.C = Mul(Mul(R2, R2), Add(R12, Xh2));
  return Curve;
}

long double TorqueAt(const TTorqueCurve& Curve, long double S) noexcept {
  if (Curve.A == 0) return MachineTorque(Curve.BreakdownSlip, Curve.Factor, S);
  if (S == 0) return 0;
  // Horner's scheme, rounded after every operation like the coefficients.
  const long double Denominator =
      ToExtended(ToExtended(ToExtended(ToExtended(Curve.A * S) + Curve.B) * S) + Curve.C);
  return ToExtended(ToExtended(Curve.K * S) / Denominator);
}

TBreakdown BreakdownOf(const TTorqueCurve& Curve) noexcept {
  const long double Peak = Curve.A == 0 ? static_cast<long double>(Curve.BreakdownSlip)
                                        : ToExtended(std::sqrt(ToExtended(Curve.C / Curve.A)));
  // The peaks are symmetric but the chart's range is not: a breakdown slip of 1.2 stays for the
  // motor, while the generator's point moves to -1. With R1 = R2' = 0.04 on the rated supply the
  // slips are about +-0.195 and the torques 0.82 and -1.21.
  const long double Motor = std::min<long double>(Peak, 2);
  const long double Generator = std::max<long double>(-Peak, -1);
  return TBreakdown{
      {static_cast<double>(Motor), static_cast<double>(TorqueAt(Curve, Motor))},
      {static_cast<double>(Generator), static_cast<double>(TorqueAt(Curve, Generator))}};
}

}  // namespace ferrodyn
