// Real48: the 6-byte real of the machine model. Unlike float or double it has a 40-bit
// significand, an exponent biased by 129 in byte 0, no infinities, NaNs, subnormals or -0,
// and stores round ties away from zero. Reading is exact; arithmetic happens in long double.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace ferrodyn {

static_assert(std::numeric_limits<long double>::digits == 64,
              "extended precision must be the x87 80-bit format");

class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;
  // Stores Value (see Store). Throws EOverflow for magnitudes of 2^127 or more after rounding.
  Real48(long double Value) { Store(Value); }  // NOLINT(google-explicit-constructor)

  [[nodiscard]] static constexpr Real48 FromBytes(const Bytes& B) {
    Real48 R;
    R.FBytes = B;
    return R;
  }
  [[nodiscard]] constexpr const Bytes& GetBytes() const { return FBytes; }

  // Exact value in extended precision. Byte 0 = 0 reads as 0 whatever the other bytes hold.
  [[nodiscard]] long double Value() const noexcept;
  operator long double() const noexcept { return Value(); }  // NOLINT(google-explicit-constructor)

  Real48& operator=(long double Value) {
    Store(Value);
    return *this;
  }

  // The four-step store: 0 stores as six zero bytes; otherwise the significand is rounded to
  // 40 bits, ties away from zero; a magnitude below 2^-128 stores as zero without a report; one
  // of 2^127 or more throws EOverflow and leaves the bytes unchanged. NaN throws EInvalidOp.
  void Store(long double Value);

 private:
  Bytes FBytes{};
};

}  // namespace ferrodyn
