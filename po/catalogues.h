// The translations as built into the program: each language's catalogue of po/, compiled by
// msgfmt into its .mo bytes (the generated catalogues.cc holds them).
#pragma once

#include <span>
#include <string_view>

namespace ferrodyn {

struct TBuiltInCatalogue {
  std::string_view Language;  // as in po/LINGUAS: "de"
  std::span<const unsigned char> Mo;
};

// In the order of po/LINGUAS.
[[nodiscard]] std::span<const TBuiltInCatalogue> BuiltInCatalogues() noexcept;

}  // namespace ferrodyn
