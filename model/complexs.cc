/*
 * Complex modulus, product and quotient, computed in extended precision and rounded at each store.
 */
#include "model/complexs.h"

#include <cmath>

#include "model/fperror.h"

namespace ferrodyn {

Real48 ComplexAbs(TComplex Z) {
  const long double Re = Z.Re;
  const long double Im = Z.Im;
  return Real48(std::sqrt(Re * Re + Im * Im));
}

void ComplexMul(TComplex A, TComplex B, TComplex& C) {
  const long double ARe = A.Re, AIm = A.Im, BRe = B.Re, BIm = B.Im;
  C.Re = ARe * BRe - AIm * BIm;
  C.Im = ARe * BIm + AIm * BRe;
}

void ComplexDiv(TComplex A, TComplex B, TComplex& C) {
  const long double BRe = B.Re, BIm = B.Im;
  // B is a copy, reused for its own reciprocal: 3 + 4j gives N = 25, then 0.12 - 0.16j.
  const Real48 N(BRe * BRe + BIm * BIm);
  B.Re = CheckedDivide(BRe, N);
  B.Im = CheckedDivide(-BIm, N);
  ComplexMul(A, B, C);
}

}  // namespace ferrodyn
