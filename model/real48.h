// Real48: the 6-byte real of the machine model. Unlike float or double it has a 40-bit
// significand, an exponent biased by 129 in byte 0, no infinities, NaNs, subnormals or -0,
// and stores round ties away from zero. Reading is exact; arithmetic happens in long double.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace ferrodyn {

// Extended precision is the x87 80-bit format natively (64-bit significand) and IEEE binary128
// in WebAssembly (113 bits). Both give the same state: every number the window keeps is rounded
// from them to a single or a 6-byte real, far coarser than either, and in none of the 302 states
// does one fall so near a rounding boundary that the formats round it apart (the web build's
// state test compares them all with the native program's, bit for bit). Store rounds by the
// first bit past the 40 it keeps, so the bits beyond change nothing.
static_assert(std::numeric_limits<long double>::digits >= 64,
              "extended precision needs a significand of at least 64 bits");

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
