#include "state/decimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ferrodyn {

namespace {

constexpr int kMaxDigits = 17;  // enough for every double to read back

// A decimal Digits x 10^(Exponent - Count + 1) whose Digits has exactly Count digits (for zero,
// Digits is 0 and Count 1): d.ddd x 10^Exponent in scientific terms.
struct TDecimal {
  std::uint64_t Digits = 0;
  int Count = 1;
  int Exponent = 0;
};

std::uint64_t PowerOfTen(int N) {
  std::uint64_t P = 1;
  while (N-- > 0) P *= 10;
  return P;
}

// D as strtod reads it back. Written as integer digits with an exponent, so no decimal point
// (which the locale could change) is involved.
double ReadBack(const TDecimal& D) {
  char Text[32];
  char* P = Text + sizeof Text;  // written backwards from the end
  *--P = '\0';
  const int Exponent = D.Exponent - D.Count + 1;
  int E = Exponent < 0 ? -Exponent : Exponent;
  do {
    *--P = static_cast<char>('0' + E % 10);
    E /= 10;
  } while (E != 0);
  if (Exponent < 0) *--P = '-';
  *--P = 'e';
  std::uint64_t Digits = D.Digits;
  do {
    *--P = static_cast<char>('0' + Digits % 10);
    Digits /= 10;
  } while (Digits != 0);
  return std::strtod(P, nullptr);
}

// Magnitude (positive, finite) to kMaxDigits significant digits, nearest, as printf rounds.
TDecimal Rounded(double Magnitude) {
  char Text[48];
  std::snprintf(Text, sizeof Text, "%.*e", kMaxDigits - 1, Magnitude);
  TDecimal D;
  D.Count = kMaxDigits;
  const char* P = Text;
  for (; *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') D.Digits = D.Digits * 10 + static_cast<std::uint64_t>(*P - '0');
  D.Exponent = std::atoi(P + 1);
  return D;
}

// Magnitude to Count significant digits, nearest, from Full (Magnitude to kMaxDigits digits).
// Full is itself rounded, by at most half a unit of its last digit, so the digits cut off
// decide the direction unless they are exactly half a unit of the new last digit, where that
// first rounding may have moved Magnitude across: then printf rounds Magnitude itself.
TDecimal Rounded(double Magnitude, const TDecimal& Full, int Count) {
  if (Count == kMaxDigits) return Full;
  const std::uint64_t Unit = PowerOfTen(kMaxDigits - Count);
  const std::uint64_t Cut = Full.Digits % Unit;
  TDecimal D{Full.Digits / Unit, Count, Full.Exponent};
  if (2 * Cut == Unit) {
    char Text[48];
    std::snprintf(Text, sizeof Text, "%.*e", Count - 1, Magnitude);
    D.Digits = 0;
    const char* P = Text;
    for (; *P != 'e'; ++P)
      if (*P >= '0' && *P <= '9') D.Digits = D.Digits * 10 + static_cast<std::uint64_t>(*P - '0');
    D.Exponent = std::atoi(P + 1);
  } else if (2 * Cut > Unit && ++D.Digits == PowerOfTen(Count)) {
    D.Digits = PowerOfTen(Count - 1);
    ++D.Exponent;
  }
  return D;
}

// The Count-digit decimal next to D, up or down.
TDecimal Next(TDecimal D, bool Up) {
  if (Up) {
    if (++D.Digits == PowerOfTen(D.Count)) {
      D.Digits = PowerOfTen(D.Count - 1);
      ++D.Exponent;
    }
  } else if (--D.Digits < PowerOfTen(D.Count - 1)) {
    D.Digits = PowerOfTen(D.Count) - 1;
    --D.Exponent;
  }
  return D;
}

// A Count-digit decimal that reads back as Magnitude, the nearest one if there are several.
// Only the two that enclose Magnitude can: any other lies farther off on the same side. The
// nearest is tried first; where it fails, the other can still read back, since the doubles
// below a power of two lie closer together than those above it.
bool FindDecimal(double Magnitude, const TDecimal& Full, int Count, TDecimal& Found) {
  const TDecimal Nearest = Rounded(Magnitude, Full, Count);
  const double Back = ReadBack(Nearest);
  if (Back == Magnitude) {
    Found = Nearest;
    return true;
  }
  const TDecimal Other = Next(Nearest, /*Up=*/Back < Magnitude);
  if (ReadBack(Other) != Magnitude) return false;
  Found = Other;
  return true;
}

}  // namespace

void AppendShortestDecimal(std::string& Out, double X) {
  if (std::signbit(X)) Out += '-';
  const double Magnitude = std::fabs(X);
  TDecimal D;
  if (Magnitude != 0) {
    // Whether some Count-digit decimal reads back grows with Count (a decimal that does, with
    // a zero appended, is one of Count + 1 digits), so the fewest digits are found by halving.
    // Most of the program's numbers are singles, whose doubles need all 17 digits: that is
    // settled by one try of 16 first.
    const TDecimal Full = Rounded(Magnitude);
    int Low = 1;
    int High = kMaxDigits;
    TDecimal Sixteen;
    if (FindDecimal(Magnitude, Full, kMaxDigits - 1, Sixteen))
      High = kMaxDigits - 1;
    else
      Low = kMaxDigits;
    while (Low < High) {
      const int Mid = (Low + High) / 2;
      TDecimal Ignored;
      if (FindDecimal(Magnitude, Full, Mid, Ignored))
        High = Mid;
      else
        Low = Mid + 1;
    }
    FindDecimal(Magnitude, Full, Low, D);
  }

  const std::string Digits = std::to_string(D.Digits);
  const int Count = D.Count;
  const int E = D.Exponent;
  std::string Scientific = Digits.substr(0, 1);
  if (Count > 1) Scientific += '.' + Digits.substr(1);
  Scientific += E < 0 ? "e-" : "e+";
  const int AbsE = E < 0 ? -E : E;
  if (AbsE < 10) Scientific += '0';
  Scientific += std::to_string(AbsE);

  // Fixed notation: integer digits, point, fraction digits.
  const std::size_t FixedLength = E >= Count - 1 ? static_cast<std::size_t>(E) + 1
                                  : E >= 0       ? static_cast<std::size_t>(Count) + 1
                                                 : static_cast<std::size_t>(Count - E) + 1;
  if (FixedLength > Scientific.size()) {
    Out += Scientific;
  } else if (E >= Count - 1) {
    // An integer is written with all its digits, as it is exactly: the shortest digits padded
    // with zeros would name another integer (36028797018963970 for 2^55 = 36028797018963968).
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.0f", Magnitude);
    Out += Text;
  } else if (E >= 0) {
    Out += Digits.substr(0, static_cast<std::size_t>(E) + 1) + '.' +
           Digits.substr(static_cast<std::size_t>(E) + 1);
  } else {
    Out += "0." + std::string(static_cast<std::size_t>(-E - 1), '0') + Digits;
  }
}

}  // namespace ferrodyn
