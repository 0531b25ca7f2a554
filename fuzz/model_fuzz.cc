// The 6-byte real and the complex routines on any bytes. Reading is exact: any stored value
// stores back to the same bytes (byte 0 = 0 reads as zero). Storing any long double stores the
// nearest 40-bit value, or raises a math error for NaN, infinity and magnitudes that round to
// 2^127 or more. The complex routines raise nothing but math errors, and give the same result
// when the result is one of the operands.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/complexs.h"
#include "model/fperror.h"

namespace {

using ferrodyn::Real48;
using ferrodyn::TComplex;

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

bool SameBytes(const Real48& A, const Real48& B) {
  return A.GetBytes() == B.GetBytes();
}

Real48 Read(FuzzedDataProvider& In) {
  Real48::Bytes B{};
  In.ConsumeData(B.data(), B.size());
  const Real48 R = Real48::FromBytes(B);
  // Reading and storing again gives the bytes back, or zero for a zero exponent byte.
  const Real48 Again(R.Value());
  Require(B[0] == 0 ? Again.GetBytes() == Real48::Bytes{} : SameBytes(Again, R));
  return R;
}

bool Equal(const TComplex& A, const TComplex& B) {
  return SameBytes(A.Re, B.Re) && SameBytes(A.Im, B.Im);
}

// Runs Routine, which may raise a math error and nothing else; true when it ran through.
template <typename TRoutine>
bool Runs(TRoutine Routine) {
  try {
    Routine();
    return true;
  } catch (const ferrodyn::EMathError&) {
    return false;
  }
}

void CheckStore(long double X) {
  Real48 R;
  if (!Runs([&] { R = X; })) {
    // 2^127 (1 - 2^-41) is the least magnitude that rounds to 2^127.
    Require(std::isnan(X) || std::isinf(X) ||
            std::fabs(X) >= std::ldexp(1.0L, 127) - std::ldexp(1.0L, 127 - 41));
    return;
  }
  const long double V = R.Value();
  Require(SameBytes(Real48(V), R));
  if (V == 0) {
    Require(std::fabs(X) < std::ldexp(1.0L, -128));
    return;
  }
  // Nearest to 40 bits: within half a unit of the 40th bit.
  int Exponent = 0;
  (void)std::frexp(X, &Exponent);
  Require(std::fabs(V - X) <= std::ldexp(1.0L, Exponent - 41));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider In(Data, Size);
  TComplex A{Read(In), Read(In)};
  TComplex B{Read(In), Read(In)};
  long double X = 0;
  std::uint8_t Bits[10] = {};
  In.ConsumeData(Bits, sizeof Bits);
  std::memcpy(&X, Bits, sizeof Bits);
  CheckStore(X);
  CheckStore(A.Re.Value() * B.Im.Value());

  Real48 Abs;
  (void)Runs([&] { Abs = ferrodyn::ComplexAbs(A); });
  TComplex C{}, Aliased = A;
  const bool Multiplied = Runs([&] { ferrodyn::ComplexMul(A, B, C); });
  if (Runs([&] { ferrodyn::ComplexMul(Aliased, B, Aliased); }) && Multiplied)
    Require(Equal(Aliased, C));
  Aliased = B;
  const bool Divided = Runs([&] { ferrodyn::ComplexDiv(A, B, C); });
  if (Runs([&] { ferrodyn::ComplexDiv(A, Aliased, Aliased); }) && Divided)
    Require(Equal(Aliased, C));
  return 0;
}
