// Doubles as text: the shortest decimal that reads back as the same double. Every build prints
// its numbers with this one function, built on the C library's correctly rounded printf and
// strtod, so the native program and its WebAssembly twin print the same bytes.
#pragma once

#include <string>

namespace ferrodyn {

// Appends X (finite) as std::to_chars(first, last, X) writes it: the fewest significant digits
// that read back as X (of those, the nearest to X), in fixed notation ("0.2", "-5", "150") or
// scientific ("1e-05", "1.5e+300"), whichever is shorter, fixed on a tie. Zero is "0" or "-0".
// The decimal point is always '.', whatever the locale.
void AppendShortestDecimal(std::string& Out, double X);

}  // namespace ferrodyn
