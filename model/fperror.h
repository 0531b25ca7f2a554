// The floating-point faults of the machine model, raised as C++ exceptions. Their messages are
// the ones a user sees when a fault escapes to the window's error report.
#pragma once

#include <stdexcept>

namespace ferrodyn {

class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// Numerator / Denominator in extended precision, raising the fault a zero divisor gives:
// 0 / 0 is an invalid operation, anything else over 0 a division by zero.
[[nodiscard]] inline long double CheckedDivide(long double Numerator, long double Denominator) {
  if (Denominator == 0) {
    if (Numerator == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Numerator / Denominator;
}

}  // namespace ferrodyn
