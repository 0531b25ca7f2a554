// std::numbers::pi_v<long double> to the full precision of long double. Emscripten 3.1.6's C++
// library (libc++ 13) writes its constants as double literals, so there the long double pi has
// only 53 bits, and every angle, circle point and arrow head formed with it drifts off the native
// program's: points that lie exactly halfway between two pixels natively no longer do. Included
// ahead of every unit of the web build (see the top-level CMakeLists.txt).
#pragma once

#include <limits>
#include <numbers>

_LIBCPP_BEGIN_NAMESPACE_STD
namespace numbers {
template <>
inline constexpr long double pi_v<long double> = 3.141592653589793238462643383279502884L;
}  // namespace numbers
_LIBCPP_END_NAMESPACE_STD

static_assert(std::numeric_limits<long double>::digits <= 64 ||
                  std::numbers::pi_v<long double> != std::numbers::pi_v<double>,
              "pi_v<long double> must be pi to the precision of long double");
