// The machine's pole pairs p: 1, 2 or 3 (two, four or six poles). The field, its drawing and the
// settings take up to this many.
#pragma once

namespace ferrodyn {

inline constexpr int kMaxPolePairs = 3;

}  // namespace ferrodyn
