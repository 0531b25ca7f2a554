#include "machine/settings.h"

#include <algorithm>
#include <cmath>

namespace ferrodyn {

int NearestPosition(long double S) noexcept {
  const long double Position = std::nearbyint(-S * 100);
  return static_cast<int>(std::clamp<long double>(Position, kMinPosition, kMaxPosition));
}

TMachineConstants MachineConstantsOf(int RotorResistance, int Voltage,
                                     int StatorResistance) noexcept {
  TMachineConstants M;
  M.Voltage.Re = static_cast<long double>(Voltage) * 0.02L;
  M.Voltage.Im = 0.0L;
  M.MagnetizingReactance = 2.0f;
  M.LeakageReactance = 0.2f;
  M.BreakdownSlip = static_cast<float>(static_cast<long double>(RotorResistance) * 0.002L);
  M.StatorResistance = static_cast<float>(static_cast<long double>(StatorResistance) * 0.0004L);
  return M;
}

}  // namespace ferrodyn
