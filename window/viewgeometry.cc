/*
 * Turns currents, slips and torques into places on the phasor diagram and the torque-slip chart.
 * The functions keep no state; most come in pairs, one rounding to whole pixels for the raster and
 * one giving the same place unrounded, so a change to one formula must be made in its partner too.
 * Rows grow downward, so imaginary parts and torques are subtracted from the centre or axis row.
 */
#include "window/viewgeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "machine/torque.h"
#include "model/extended.h"

namespace ferrodyn {

// Rounding before the centre is added keeps the polyline's shape the same wherever the centre
// lies.
TPoint LocusPixel(const TComplex& Current, int CX, int CY, float Scale) {
  const long double S = Scale;
  return TPoint{CX + RoundPixel(Current.Re.Value() * S), CY - RoundPixel(Current.Im.Value() * S)};
}

TPosition LocusPosition(const TComplex& Current, int CX, int CY, float Scale) {
  const long double S = Scale;
  return TPosition{CX + static_cast<double>(Current.Re.Value() * S),
                   CY - static_cast<double>(Current.Im.Value() * S)};
}

// Here the centre is added before rounding, so a tie can fall differently than in LocusPixel: with
// CX = 101 and a product of 2.5 this gives 104, LocusPixel 103.
TPlacedPoint PlacedCurrent(const TCurrentParts& Current, int CX, int CY, float Scale) {
  const long double S = Scale;
  const long double X = ToExtended(CX + ToExtended(Current.Re * S));
  const long double Y = ToExtended(CY - ToExtended(Current.Im * S));
  return TPlacedPoint{{RoundPixel(X), RoundPixel(Y)},
                      {static_cast<double>(X), static_cast<double>(Y)}};
}

std::optional<std::pair<TPosition, TPosition>> LineAcross(TPosition A, TPosition B, double Right,
                                                          double Bottom) {
  // A + t (B - A), t narrowed by each of the four sides in turn.
  const double DX = B.X - A.X;
  const double DY = B.Y - A.Y;
  double Low = -std::numeric_limits<double>::infinity();
  double High = std::numeric_limits<double>::infinity();
  const auto Within = [&](double Start, double Step, double Min, double Max) {
    // Parallel to these two sides: the line lies wholly between them or misses, and dividing by
    // Step would fail.
    if (Step == 0) return Start >= Min && Start <= Max;
    double T0 = (Min - Start) / Step;
    double T1 = (Max - Start) / Step;
    // A negative Step meets Max first, so the two are put in order.
    if (T0 > T1) std::swap(T0, T1);
    Low = std::max(Low, T0);
    High = std::min(High, T1);
    return Low <= High;
  };
  if (!Within(A.X, DX, 0, Right) || !Within(A.Y, DY, 0, Bottom)) return std::nullopt;
  const auto At = [&](double T) {
    // The clamp takes off rounding overshoot. With A = (2, 5), B = (4, 5) and Right = 10, t runs
    // from -1 to 4, giving (0, 5) and (10, 5). If A equalled B, t would stay infinite.
    return TPosition{std::clamp(A.X + T * DX, 0.0, Right), std::clamp(A.Y + T * DY, 0.0, Bottom)};
  };
  return std::pair{At(Low), At(High)};
}

TArrowTip PhasorTip(const TComplex& Phasor, int CX, int CY, long double Scale) {
  return TArrowTip{static_cast<float>(CX + Phasor.Re.Value() * Scale),
                   static_cast<float>(CY - Phasor.Im.Value() * Scale)};
}

// The small offset keeps point 0 off slip 0, where the Kloss formula divides by the slip.
float ChartRunningSlip(int N) noexcept {
  return static_cast<float>(static_cast<long double>(N) * 0.02L + 0.00001L);
}

namespace {

// 50 nu, nu = (1 - s) phi AxisPolePairs / PolePairs: the speed's pixels right of standstill, off
// the rated frequency or the axis's poles. The ratio is one quotient of integers, rounded once, so
// that for the axis's own poles it is phi = Frequency / 100 to the bit.
long double SpeedPixels(float Slip, int Frequency, int PolePairs, int AxisPolePairs) noexcept {
  // For example, 50 percent frequency and 2 pole pairs on a 1-pair axis give 50 / 200 = 0.25, so
  // slip 0 lies 12.5 pixels right of standstill.
  const long double Phi = ToExtended(static_cast<long double>(Frequency * AxisPolePairs) /
                                     static_cast<long double>(100 * PolePairs));
  return ToExtended(ToExtended((1 - static_cast<long double>(Slip)) * Phi) * 50);
}

// Pole pairs are compared with the axis's, not with 1, so a machine on its own axis takes the
// direct formula at rated frequency.
bool OnRatedSpeeds(int Frequency, int PolePairs, int AxisPolePairs) noexcept {
  return Frequency == 100 && PolePairs == AxisPolePairs;
}

}  // namespace

int ChartX(float Slip, int X0, int Frequency, int PolePairs, int AxisPolePairs) noexcept {
  if (!OnRatedSpeeds(Frequency, PolePairs, AxisPolePairs))
    return X0 - 50 + RoundPixel(SpeedPixels(Slip, Frequency, PolePairs, AxisPolePairs));
  return X0 - RoundPixel(static_cast<long double>(Slip) * 50);
}

double ChartColumn(float Slip, int X0, int Frequency, int PolePairs, int AxisPolePairs) noexcept {
  if (!OnRatedSpeeds(Frequency, PolePairs, AxisPolePairs))
    return X0 - 50 + static_cast<double>(SpeedPixels(Slip, Frequency, PolePairs, AxisPolePairs));
  return X0 - static_cast<double>(static_cast<long double>(Slip) * 50);
}

// The doubled scale makes the peak TorqueScale pixels high: at the breakdown slip the divisor is 1
// + 1.
int ChartY(float Slip, int Y0, int TorqueScale, float BreakdownSlip, long double Factor) noexcept {
  return Y0 - RoundPixel(KlossCurve(2 * TorqueScale, BreakdownSlip, Slip) * Factor);
}

// Matches ChartX only with its default frequency and pole pairs.
TPosition ChartPosition(float Slip, int X0, int Y0, int TorqueScale, float BreakdownSlip,
                        long double Factor) noexcept {
  return TPosition{
      X0 - static_cast<double>(static_cast<long double>(Slip) * 50),
      Y0 - static_cast<double>(KlossCurve(2 * TorqueScale, BreakdownSlip, Slip) * Factor)};
}

int TorqueRow(long double Torque, int Y0, int TorqueScale) noexcept {
  return Y0 - RoundPixel(ToExtended(Torque * TorqueScale));
}

double TorqueRowPosition(long double Torque, int Y0, int TorqueScale) noexcept {
  return Y0 - static_cast<double>(ToExtended(Torque * TorqueScale));
}

}  // namespace ferrodyn
