/*
 * Computes the stator current at a slip from the circuit's total admittance, then reads powers as
 * distances along the real axis from that current to two lines. CircleDiagramOf gets the currents
 * for s = 0, s = 1, the infinite limit and the operating slip from StatorCurrentAt, draws both
 * lines from the shared s = 0 point, and lets CrossingAt find where they meet the operating
 * point's imaginary part. The readings are then differences of real parts scaled by the voltage.
 */
#include "machine/circlediagram.h"

#include "model/extended.h"

namespace ferrodyn {

namespace {

// New arithmetic here should go through these four helpers: a plain operator would keep extra bits
// wherever long double is wider than 64 bits.
long double Mul(long double X, long double Y) {
  return ToExtended(X * Y);
}
long double Add(long double X, long double Y) {
  return ToExtended(X + Y);
}
long double Sub(long double X, long double Y) {
  return ToExtended(X - Y);
}
long double Div(long double X, long double Y) {
  return ToExtended(X / Y);
}

// A complex number in extended precision, each operation rounded to 64 bits.
struct TExtended {
  long double Re = 0;
  long double Im = 0;
};

TExtended Times(const TExtended& A, const TExtended& B) {
  return {Sub(Mul(A.Re, B.Re), Mul(A.Im, B.Im)), Add(Mul(A.Re, B.Im), Mul(A.Im, B.Re))};
}

// Multiplies by B's conjugate and divides by its squared magnitude, so B must not be 0.
TExtended Over(const TExtended& A, const TExtended& B) {
  const long double Square = Add(Mul(B.Re, B.Re), Mul(B.Im, B.Im));
  return {Div(Add(Mul(A.Re, B.Re), Mul(A.Im, B.Im)), Square),
          Div(Sub(Mul(A.Im, B.Re), Mul(A.Re, B.Im)), Square)};
}

// The real part of Line at imaginary part Im, interpolated from the nearer of its two points.
long double CrossingAt(const TConstructionLine& Line, long double Im) {
  // The line's two points must differ in their imaginary parts, or the divisor is 0.
  const long double Along = Div(Sub(Im, Line.From.Im), Sub(Line.To.Im, Line.From.Im));
  const long double Run = Sub(Line.To.Re, Line.From.Re);
  // At the far end Along is 1, so the factor on Run is 0 and To.Re comes back untouched by Run's
  // rounding.
  if (Along > 0.5L) return Add(Line.To.Re, Mul(Sub(Along, 1), Run));
  return Add(Line.From.Re, Mul(Along, Run));
}

}  // namespace

TCurrentParts StatorCurrentAt(const TMachineConstants& Machine, std::optional<long double> S) {
  const long double Xh = Machine.MagnetizingReactance;
  const long double X2 = Machine.LeakageReactance;
  const long double R1 = Machine.StatorResistance;
  // Y = 1/(jXh) + 1/(R2/s + jX2); the rotor's branch open at s = 0, without resistance at +-inf.
  TExtended Y{0, -Div(1, Xh)};
  // Slip 0 must skip this branch, since it would divide by 0.
  if (!S || *S != 0) {
    // R2 is X2 times the breakdown slip: 0.2 * 0.2 = 0.04, which at s = 0.5 gives R2/s = 0.08.
    const long double Resistance = S ? Div(Mul(X2, Machine.BreakdownSlip), *S) : 0;
    const TExtended Rotor = Over({1, 0}, {Resistance, X2});
    Y = {Add(Y.Re, Rotor.Re), Add(Y.Im, Rotor.Im)};
  }
  const TExtended U{Machine.Voltage.Re.Value(), Machine.Voltage.Im.Value()};
  const TExtended I = Over(Times(U, Y), {Add(1, Mul(R1, Y.Re)), Mul(R1, Y.Im)});
  return TCurrentParts{static_cast<double>(I.Re), static_cast<double>(I.Im)};
}

TCircleDiagram CircleDiagramOf(const TMachineConstants& Machine, long double Slip) {
  TCircleDiagram D;
  const TCurrentParts Idle = StatorCurrentAt(Machine, 0.0L);
  D.PowerLine = TConstructionLine{Idle, StatorCurrentAt(Machine, 1.0L)};
  D.TorqueLine = TConstructionLine{Idle, StatorCurrentAt(Machine, std::nullopt)};
  D.Point = StatorCurrentAt(Machine, Slip);

  // The point is read back from its doubles, the precision of the lines' ends, so at slip 0 or 1
  // it equals an end exactly.
  const long double X = D.Point.Re;
  const long double TorqueCrossing = CrossingAt(D.TorqueLine, D.Point.Im);
  const long double PowerCrossing = CrossingAt(D.PowerLine, D.Point.Im);
  D.TorqueCrossing = static_cast<double>(TorqueCrossing);
  D.PowerCrossing = static_cast<double>(PowerCrossing);

  const long double U = Machine.Voltage.Re.Value();
  const long double Input = Mul(U, X);
  const long double AirGap = Mul(U, Sub(X, TorqueCrossing));
  // With U = 2, X = 3 and crossings at 0 and 0.5, the input and air-gap readings are 6 and this is
  // 5, giving slip 1/6 and efficiency 5/6.
  const long double Mechanical = Mul(U, Sub(X, PowerCrossing));
  TCircleReadings& R = D.Readings;
  R.Input = static_cast<double>(Input);
  R.AirGap = static_cast<double>(AirGap);
  R.Mechanical = static_cast<double>(Mechanical);
  if (AirGap != 0) R.Slip = static_cast<double>(Div(Sub(AirGap, Mechanical), AirGap));
  if (Input > 0 && Mechanical > 0)
    R.Efficiency = static_cast<double>(Div(Mechanical, Input));
  else if (Input < 0 && Mechanical < 0)
    R.Efficiency = static_cast<double>(Div(Input, Mechanical));
  return D;
}

}  // namespace ferrodyn
