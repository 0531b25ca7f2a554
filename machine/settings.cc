/*
 * Turns the whole-number settings a user picks into the numbers the physics and the displays read:
 * circuit constants, speeds, hertz and the yes/no questions that choose between formulas or
 * readouts. The speeds, the hertz and the constants take phi from FrequencyRatio, so they share
 * one rounded value. The functions keep no state and check no ranges, so a caller passes settings
 * that the table accepts.
 */
#include "machine/settings.h"

#include <algorithm>
#include <cmath>

#include "machine/torque.h"
#include "model/extended.h"

namespace ferrodyn {

int NearestPosition(long double S) noexcept {
  const long double Position = std::nearbyint(-S * 100);
  // Clamped while still floating, because converting a value beyond int's range is undefined: slip
  // -1.3 gives 130, then 100.
  return static_cast<int>(std::clamp<long double>(Position, kMinPosition, kMaxPosition));
}

std::string ValueWord(const TSetting& Setting, int Value) {
  // For a choice, Value is an unchecked index into the names: 1 under the voltage's control gives
  // "vf".
  if (!Setting.Choices.empty())
    return std::string(Setting.Choices[static_cast<std::size_t>(Value)]);
  return std::to_string(Value);
}

// Rounded to extended precision's 64 bits, as every quantity formed from it, so that every build
// has the same numbers.
long double FrequencyRatio(const TMachineSettings& Settings) noexcept {
  return ToExtended(static_cast<long double>(Settings.Frequency) / 100);
}

long double FrequencyRatio(const TMachineConstants& Machine) noexcept {
  return ToExtended(static_cast<long double>(Machine.Frequency) / 100);
}

int PolePairs(const TMachineSettings& Settings) noexcept {
  // Exact for the even pole counts; the speeds divide by the result, so it must not be 0.
  return Settings.Poles / 2;
}

// Divided by p = 1 the product is the two-pole machine's to the bit.
long double SynchronousRpm(const TMachineSettings& Settings) noexcept {
  // At half frequency with four poles: 3000 * 0.5 / 2 = 750.
  return ToExtended(kSynchronousRpm * FrequencyRatio(Settings) / PolePairs(Settings));
}

long double RatedSynchronousRpm(const TMachineSettings& Settings) noexcept {
  return ToExtended(kSynchronousRpm / PolePairs(Settings));
}

double SupplyHertz(const TMachineSettings& Settings) noexcept {
  return static_cast<double>(kRatedHertz * FrequencyRatio(Settings));
}

bool AtRatedFrequency(const TMachineSettings& Settings) noexcept {
  return Settings.Frequency == 100;
}

bool OnRatedSupply(const TMachineSettings& Settings) noexcept {
  // V/f at 100 percent frequency gives the same constants, yet still answers false here.
  return AtRatedFrequency(Settings) && Settings.Control == kFixedVoltage;
}

bool AtRatedSpeeds(const TMachineSettings& Settings) noexcept {
  return OnRatedSupply(Settings) && Settings.Poles == kRatedPoles;
}

TMachineConstants MachineConstantsOf(const TMachineSettings& Settings) noexcept {
  TMachineConstants M;
  M.Voltage.Re = static_cast<long double>(Settings.Voltage) * 0.02L;
  M.Voltage.Im = 0.0L;
  M.MagnetizingReactance = 2.0f;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = static_cast<float>(static_cast<long double>(Settings.RotorResistance) * 0.002L);
  M.StatorResistance =
      static_cast<float>(static_cast<long double>(Settings.StatorResistance) * 0.0004L);
  M.Frequency = Settings.Frequency;
  const long double Phi = FrequencyRatio(Settings);
  if (Settings.Control == kVoltsPerHertz) {
    const long double B = ToExtended(static_cast<long double>(Settings.Boost) / 100);
    const long double Share = ToExtended(B + ToExtended((1 - B) * Phi));
    // With boost 10 at F = 50, Share is 0.1 + 0.9 * 0.5 = 0.55 and the rated voltage 2 becomes
    // 1.1. Where Share reaches 1 the voltage set above stays untouched.
    if (Share < 1)
      M.Voltage.Re =
          ToExtended(ToExtended(static_cast<long double>(Settings.Voltage) * 0.02L) * Share);
  }
  // At F = 50 with the rated rotor the reactances become 1 and 0.1 and the breakdown slip 0.4,
  // whose product with 0.1 is still R2' = 0.04.
  if (Settings.Frequency != 100) {
    M.MagnetizingReactance = static_cast<float>(2 * Phi);
    M.LeakageReactance = static_cast<float>(ToExtended(0.2L * Phi));
    M.BreakdownSlip = static_cast<float>(
        ToExtended(ToExtended(static_cast<long double>(Settings.RotorResistance) * 0.002L) / Phi));
  }
  return M;
}

bool HasStatorLoss(const TMachineSettings& Settings) noexcept {
  return Settings.StatorResistance != 0;
}

double GeneratorPeakTorque(const TMachineSettings& Settings) {
  TMachineSettings Rated;
  Rated.StatorResistance = Settings.StatorResistance;
  // The generator's torque is negative, hence the sign; without stator resistance the result is 1.
  return -BreakdownOf(TorqueCurveOf(MachineConstantsOf(Rated))).Generator.Torque;
}

}  // namespace ferrodyn
