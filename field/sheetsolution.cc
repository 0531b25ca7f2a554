#include "field/sheetsolution.h"

namespace ferrodyn {
namespace {

// Minus the permeability of free space, -4 pi 1e-7, in extended precision.
constexpr long double kKappa = -1.2566370614359173e-06L;

}  // namespace

void SolveSheetFields(TSheetSolution& Sheets, float R1, float R2, float R3, float Mu) noexcept {
  using Ext = long double;
  Sheets.R1 = R1;
  Sheets.R2 = R2;
  Sheets.R3 = R3;

  // The two radius ratios squared, stored as singles; everything below uses the stored values.
  const float Alpha = static_cast<float>(Ext(R1) * R1 / R2 / R2);
  const float Beta = static_cast<float>(Ext(R2) * R2 / R3 / R3);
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

  const Ext WR = Sheets.RotorWeight;
  Sheets.Rotor.D2 = static_cast<float>(kKappa * M * TD2 * R1 * R1 * WR);
  Sheets.Rotor.D3 = static_cast<float>(kKappa * M * TD3 * R2 * R2 * WR);
  Sheets.Rotor.D4 = static_cast<float>(kKappa * M * TD4 * R3 * R3 * WR);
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
  const Ext WS = Sheets.StatorWeight;
  Sheets.Stator.D2 = static_cast<float>(kKappa * SD2 * R1 * R1 * WS);
  Sheets.Stator.D3 = static_cast<float>(kKappa * SD3 * R2 * R2 * WS);
  Sheets.Stator.D4 = static_cast<float>(kKappa * SD4 * R3 * R3 * WS);
  Sheets.Stator.C1 = static_cast<float>(kKappa * SC1 * WS);
  Sheets.Stator.C2 = static_cast<float>(kKappa * SC2 * WS);
  Sheets.Stator.C3 = static_cast<float>(kKappa * SC3 * WS);
}

}  // namespace ferrodyn
