#include "model/complexs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/fperror.h"

namespace ferrodyn {
namespace {

TComplex C(long double Re, long double Im) {
  return TComplex{Real48(Re), Real48(Im)};
}

TEST(ComplexAbs, Examples) {
  EXPECT_EQ(ComplexAbs(C(3, 4)).Value(), 5.0L);
  EXPECT_EQ(ComplexAbs(C(0, 0)).Value(), 0.0L);
  // The root of 2 comes back at 6-byte precision, not extended.
  const long double Root2 = ComplexAbs(C(1, 1)).Value();
  EXPECT_EQ(Root2, Real48(std::sqrt(2.0L)).Value());
  EXPECT_NE(Root2, std::sqrt(2.0L));
}

TEST(ComplexMul, Example) {
  TComplex R;
  ComplexMul(C(1, 2), C(3, 4), R);
  EXPECT_EQ(R.Re.Value(), -5.0L);
  EXPECT_EQ(R.Im.Value(), 10.0L);
}

TEST(ComplexDiv, ExampleIsExact) {
  TComplex R;
  ComplexDiv(C(2, 0), C(0, 2), R);
  EXPECT_EQ(R.Re.Value(), 0.0L);
  EXPECT_EQ(R.Im.Value(), -1.0L);
}

// Operands whose products need all 40 bits, so a result written too early would show.
TEST(ComplexRoutines, ResultMayBeAnOperand) {
  const TComplex A = C(1.0L / 3, -2.0L / 7);
  const TComplex B = C(5.0L / 11, 3.0L / 13);
  TComplex Separate;

  ComplexMul(A, B, Separate);
  TComplex InA = A;
  ComplexMul(InA, B, InA);
  EXPECT_EQ(InA.Re.GetBytes(), Separate.Re.GetBytes());
  EXPECT_EQ(InA.Im.GetBytes(), Separate.Im.GetBytes());
  TComplex InB = B;
  ComplexMul(A, InB, InB);
  EXPECT_EQ(InB.Re.GetBytes(), Separate.Re.GetBytes());
  EXPECT_EQ(InB.Im.GetBytes(), Separate.Im.GetBytes());

  ComplexDiv(A, B, Separate);
  InA = A;
  ComplexDiv(InA, B, InA);
  EXPECT_EQ(InA.Re.GetBytes(), Separate.Re.GetBytes());
  EXPECT_EQ(InA.Im.GetBytes(), Separate.Im.GetBytes());
  InB = B;
  ComplexDiv(A, InB, InB);
  EXPECT_EQ(InB.Re.GetBytes(), Separate.Re.GetBytes());
  EXPECT_EQ(InB.Im.GetBytes(), Separate.Im.GetBytes());
}

// The quotient passes through five 6-byte roundings: N, both parts of 1/B, both parts of C.
TEST(ComplexDiv, RoundsAtEveryStore) {
  const TComplex A = C(2, 0);
  const TComplex B = C(-4000, -0.2f);
  const long double BRe = B.Re, BIm = B.Im;
  const long double N = Real48(BRe * BRe + BIm * BIm);
  const long double RRe = Real48(BRe / N), RIm = Real48(-BIm / N);
  TComplex R;
  ComplexDiv(A, B, R);
  EXPECT_EQ(R.Re.Value(), Real48(2.0L * RRe - 0.0L * RIm).Value());
  EXPECT_EQ(R.Im.Value(), Real48(2.0L * RIm + 0.0L * RRe).Value());
}

TEST(ComplexDiv, ZeroDivisorRaisesTheFaults) {
  TComplex R = C(7, 7);
  try {
    ComplexDiv(C(1, 1), C(0, 0), R);
    FAIL();
  } catch (const EInvalidOp& E) {
    EXPECT_STREQ(E.what(), "Invalid floating point operation");
  }
  // |B| so small that N underflows to 0 while Re(B) is not 0.
  try {
    ComplexDiv(C(1, 1), C(std::ldexp(1.0L, -70), 0), R);
    FAIL();
  } catch (const EZeroDivide& E) {
    EXPECT_STREQ(E.what(), "Floating point division by zero");
  }
  EXPECT_THROW(ComplexDiv(C(1, 1), C(std::ldexp(1.0L, 64), 0), R), EOverflow);
  EXPECT_EQ(R.Re.Value(), 7.0L);
  EXPECT_EQ(R.Im.Value(), 7.0L);
}

}  // namespace
}  // namespace ferrodyn
