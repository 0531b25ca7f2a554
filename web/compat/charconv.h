// std::to_chars for a double, shortest form: Emscripten 3.1.6's C++ library (libc++ 13) declares
// it but does not have it, and the exporter's JSON (tools/export/statejson.cc) writes its numbers
// with it. Included into the Node twin's units only (web/CMakeLists.txt).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

// As the standard's plain overload: the fewest significant digits that read back as Value (at
// that length, the decimal nearest to Value), written in fixed notation (as printf's %f would)
// or scientific (%e), whichever is shorter, fixed on a tie. Value is finite.
inline to_chars_result to_chars(char* First, char* Last, double Value) {
  char Scientific[32];
  for (int Precision = 0; Precision <= 17; ++Precision) {
    std::snprintf(Scientific, sizeof Scientific, "%.*e", Precision, Value);
    if (std::strtod(Scientific, nullptr) == Value) break;
  }
  // Scientific is [-]D[.DDD]e(+|-)XX.
  const bool Negative = Scientific[0] == '-';
  const std::string Unsigned(Scientific + (Negative ? 1 : 0));
  const std::size_t E = Unsigned.find('e');
  const std::string Digits = Unsigned.substr(0, 1) + (E > 1 ? Unsigned.substr(2, E - 2) : "");
  const int Exponent = std::atoi(Unsigned.c_str() + E + 1);
  const int Count = static_cast<int>(Digits.size());
  std::string Fixed;
  if (Exponent >= Count - 1)
    Fixed = Digits + std::string(static_cast<std::size_t>(Exponent - (Count - 1)), '0');
  else if (Exponent >= 0)
    Fixed = Digits.substr(0, static_cast<std::size_t>(Exponent) + 1) + "." +
            Digits.substr(static_cast<std::size_t>(Exponent) + 1);
  else
    Fixed = "0." + std::string(static_cast<std::size_t>(-Exponent - 1), '0') + Digits;
  const std::string Text =
      (Negative ? "-" : "") + (Fixed.size() <= Unsigned.size() ? Fixed : Unsigned);
  if (static_cast<std::size_t>(Last - First) < Text.size()) return {Last, errc::value_too_large};
  std::memcpy(First, Text.data(), Text.size());
  return {First + Text.size(), errc()};
}

}  // namespace std
