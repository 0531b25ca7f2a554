#include "machine/settings.h"

#include <algorithm>
#include <cmath>

namespace ferrodyn {

int NearestPosition(long double S) noexcept {
  const long double Position = std::nearbyint(-S * 100);
  return static_cast<int>(std::clamp<long double>(Position, kMinPosition, kMaxPosition));
}

}  // namespace ferrodyn
