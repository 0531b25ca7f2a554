#include "machine/settings.h"

#include <algorithm>
#include <cmath>

#include "machine/torque.h"

namespace ferrodyn {

int NearestPosition(long double S) noexcept {
  const long double Position = std::nearbyint(-S * 100);
  return static_cast<int>(std::clamp<long double>(Position, kMinPosition, kMaxPosition));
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
  return M;
}

bool HasStatorLoss(const TMachineSettings& Settings) noexcept {
  return Settings.StatorResistance != 0;
}

double GeneratorPeakTorque(const TMachineSettings& Settings) {
  TMachineSettings Rated;
  Rated.StatorResistance = Settings.StatorResistance;
  return -BreakdownOf(TorqueCurveOf(MachineConstantsOf(Rated))).Generator.Torque;
}

}  // namespace ferrodyn
