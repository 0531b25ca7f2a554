// TComplex: a complex number of two 6-byte reals, and the three routines of the machine model.
// Each routine computes in extended precision and rounds every value it stores to 6 bytes.
#pragma once

#include "model/real48.h"

namespace ferrodyn {

struct TComplex {
  Real48 Re;
  Real48 Im;
};

// |Z|: the root of Re^2 + Im^2, formed in extended precision, then stored as a 6-byte real.
[[nodiscard]] Real48 ComplexAbs(TComplex Z);

// C := A * B. Re(C) is stored before Im(C) is formed; A and B are copies, so C may be either
// of the caller's operands. Throws EOverflow when a part reaches 2^127.
void ComplexMul(TComplex A, TComplex B, TComplex& C);

// C := A / B, as A times the reciprocal of B, through five 6-byte roundings: N = |B|^2,
// Re(1/B), Im(1/B), Re(C), Im(C). B = 0 (or N stored as 0) throws EInvalidOp when Re(B) = 0,
// else EZeroDivide; N of 2^127 or more throws EOverflow. C may be A or B.
void ComplexDiv(TComplex A, TComplex B, TComplex& C);

}  // namespace ferrodyn
