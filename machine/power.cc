/*
 * Splits the power drawn from the supply into losses and shaft power. PowerFlowAt forms the input
 * from voltage and current; without stator resistance it divides that input by slip, the share s
 * to rotor heat and 1 - s to the shaft. Otherwise WithStatorResistance first takes off the
 * stator's loss and divides the remainder.
 */
#include "machine/power.h"

#include <cmath>

#include "model/extended.h"

namespace ferrodyn {

namespace {

TPowerFlow WithStatorResistance(long double Input, const TComplex& StatorCurrent, long double S,
                                float StatorResistance) {
  const long double Re = StatorCurrent.Re.Value();
  const long double Im = StatorCurrent.Im.Value();
  const long double Square = ToExtended(ToExtended(Re * Re) + ToExtended(Im * Im));
  const long double StatorLoss = ToExtended(StatorResistance * Square);
  // This can be negative while the input is positive: input 0.1 less a loss of 0.2 leaves -0.1,
  // and at s = -0.1 the shaft reads -0.11, so neither efficiency case applies.
  const long double AirGap = ToExtended(Input - StatorLoss);
  const long double Mechanical = ToExtended((1 - S) * AirGap);
  TPowerFlow Flow;
  Flow.Input = static_cast<double>(Input);
  Flow.StatorLoss = static_cast<double>(StatorLoss);
  Flow.AirGap = static_cast<double>(AirGap);
  Flow.RotorLoss = static_cast<double>(ToExtended(S * AirGap));
  Flow.Mechanical = static_cast<double>(Mechanical);
  if (Input > 0 && Mechanical > 0)
    Flow.Efficiency = static_cast<double>(ToExtended(Mechanical / Input));
  else if (Input < 0 && Mechanical < 0)
    Flow.Efficiency = static_cast<double>(ToExtended(Input / Mechanical));
  return Flow;
}

}  // namespace

TPowerFlow PowerFlowAt(const TComplex& Voltage, const TComplex& StatorCurrent, float Slip,
                       float StatorResistance) {
  // Every result is rounded to extended precision's 64 bits (ToExtended), so the page, whose long
  // double is wider, gives the numbers the desktop and the exporter give.
  const long double S = Slip;
  // Re(U conj(I1)) = Re U Re I1 + Im U Im I1.
  const long double Real = ToExtended(Voltage.Re.Value() * StatorCurrent.Re.Value());
  const long double Imaginary = ToExtended(Voltage.Im.Value() * StatorCurrent.Im.Value());
  const long double Input = ToExtended(Real + Imaginary);
  // Past this return Flow.StatorLoss keeps its default of 0.
  if (StatorResistance != 0) return WithStatorResistance(Input, StatorCurrent, S, StatorResistance);
  // Input 8 at s = 0.25 gives rotor loss 2, shaft power 6 and efficiency 0.75; input -8 at s =
  // -0.25 gives 2, -10 and 0.8.
  const long double RotorLoss = ToExtended(S * Input);
  const long double Mechanical = ToExtended((1 - S) * Input);
  TPowerFlow Flow;
  Flow.Input = static_cast<double>(Input);
  Flow.AirGap = static_cast<double>(Input);
  Flow.RotorLoss = static_cast<double>(RotorLoss);
  Flow.Mechanical = static_cast<double>(Mechanical);
  // The slip picks the case here, and the tests against 0 keep a zero power from becoming a
  // divisor.
  if (S > 0 && S < 1 && Input != 0)
    Flow.Efficiency = static_cast<double>(ToExtended(Mechanical / Input));
  else if (S < 0 && Mechanical != 0)
    Flow.Efficiency = static_cast<double>(ToExtended(std::fabs(Input) / std::fabs(Mechanical)));
  return Flow;
}

}  // namespace ferrodyn
