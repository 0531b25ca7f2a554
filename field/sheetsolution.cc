#include "field/sheetsolution.h"

#include "field/superposition.h"

namespace ferrodyn {
namespace {

// Minus the permeability of free space, -4 pi 1e-7, in extended precision.
constexpr long double kKappa = -1.2566370614359173e-06L;

using Ext = long double;

// The weight of the two-pole problem in x = r^p that has the solution of a sheet of weight W on
// the circle of radius R with p pole pairs: W R^(1-p) / p, W itself at p = 1.
[[nodiscard]] Ext PoleWeight(float W, float R, int P) noexcept {
  return Ext(W) / (P * PowerOf(Ext(R), P - 1));
}

}  // namespace

// The closed form of the two-pole machine serves every p. With x = r^p each region's radial
// function C r^p + D r^-p is C x + D/x, and r f'(r) = p x (C - D/x^2): continuity and the flux
// jumps are the two-pole conditions at the radii R^p, with the sheet's weight W R^(1-p)/p. So the
// two-pole formulas give the coefficients with the radii raised to the p-th power (in the ratios
// and the D terms' R^2) and that weight. It is exact, as the two-pole form is, and at p = 1 every
// power and weight is its operand, so the arithmetic (its order and its roundings) is the
// two-pole machine's to the bit; a 6 x 6 solve would reach the same numbers less directly and
// with roundings of its own at p = 1.
void SolveSheetFields(TSheetSolution& Sheets, float R1, float R2, float R3, float Mu,
                      int PolePairs) noexcept {
  Sheets.R1 = R1;
  Sheets.R2 = R2;
  Sheets.R3 = R3;
  Sheets.PolePairs = PolePairs;
  const Ext X1 = PowerOf(Ext(R1), PolePairs);
  const Ext X2 = PowerOf(Ext(R2), PolePairs);
  const Ext X3 = PowerOf(Ext(R3), PolePairs);

  // The two radius ratios squared (to the p-th power), stored as singles; everything below uses
  // the stored values.
  const float Alpha = static_cast<float>(PowerOf(Ext(R1) * R1 / R2 / R2, PolePairs));
  const float Beta = static_cast<float>(PowerOf(Ext(R2) * R2 / R3 / R3, PolePairs));
  const Ext A = Alpha;
  const Ext B = Beta;
  const Ext M = Mu;

  const Ext D = (1 - A) * (1 - B) * M * M + 2 * M * (1 + A + B - A * B) + (1 - A) * (1 - B);
  const Ext DM = D * (1 + M);

  // Rotor sheet: the dimensionless quotients, each stored as a single.
  const float TC1 =
      static_cast<float>((-(1 + A) * (1 - B) * M * M - 2 * (1 + B) * M - (1 - A) * (1 - B)) / DM);
  const float TC2 = static_cast<float>(-A * (1 - B) * (M - 1) / D);
  const float TC3 = static_cast<float>(2 * A * B * M * (M - 1) / DM);
  const float TD2 = static_cast<float>((-(1 - B) * M * M - 2 * (1 + B) * M - (1 - B)) / DM);
  const float TD3 = static_cast<float>(-2 * A * M / D);
  const float TD4 = static_cast<float>(-4 * A * B * M / DM);

  const Ext WR = PoleWeight(Sheets.RotorWeight, R1, PolePairs);
  Sheets.Rotor.D2 = static_cast<float>(kKappa * M * TD2 * X1 * X1 * WR);
  Sheets.Rotor.D3 = static_cast<float>(kKappa * M * TD3 * X2 * X2 * WR);
  Sheets.Rotor.D4 = static_cast<float>(kKappa * M * TD4 * X3 * X3 * WR);
  Sheets.Rotor.C1 = static_cast<float>(kKappa * M * TC1 * WR);
  Sheets.Rotor.C2 = static_cast<float>(kKappa * M * TC2 * WR);
  Sheets.Rotor.C3 = static_cast<float>(kKappa * M * TC3 * WR);

  // Stator sheet.
  const Ext P = (1 - B) * M + (1 + B);
  const Ext Q = (1 - A) + (1 + A) * M;
  const float SC1 = static_cast<float>(-2 * M * M * P / DM);
  const float SC2 = static_cast<float>(-M * P / D);
  const float SC3 = static_cast<float>(B * M * (M - 1) * Q / DM);
  const float SD2 = static_cast<float>(-M * (M - 1) * P / DM);
  const float SD3 = static_cast<float>(-M * Q / D);
  const float SD4 = static_cast<float>(-2 * B * M * Q / DM);

  // Unlike the rotor's, these carry no extra factor Mu.
  const Ext WS = PoleWeight(Sheets.StatorWeight, R2, PolePairs);
  Sheets.Stator.D2 = static_cast<float>(kKappa * SD2 * X1 * X1 * WS);
  Sheets.Stator.D3 = static_cast<float>(kKappa * SD3 * X2 * X2 * WS);
  Sheets.Stator.D4 = static_cast<float>(kKappa * SD4 * X3 * X3 * WS);
  Sheets.Stator.C1 = static_cast<float>(kKappa * SC1 * WS);
  Sheets.Stator.C2 = static_cast<float>(kKappa * SC2 * WS);
  Sheets.Stator.C3 = static_cast<float>(kKappa * SC3 * WS);
}

}  // namespace ferrodyn
