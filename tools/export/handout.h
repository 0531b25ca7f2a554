// The handout: a PDF for a class, its first page the whole state (title, settings in words, the
// link that reopens it, the window's three pictures, the readouts as a table and the legend),
// then a page for each view with a line saying what it shows. Its text is real text in the
// built-in font, so a reader can search and copy it; the pictures are the sharp pictures' paths.
#pragma once

#include <cstdint>
#include <vector>

namespace ferrodyn {

class TForm1;

struct THandout {
  bool Words = true;    // the pictures' words (the "Labels" toggle)
  bool Letter = false;  // Letter paper, else A4
};

// The handout of Form's state, in the language of SetLanguage. Throws EExportError when cairo
// fails.
[[nodiscard]] std::vector<std::uint8_t> HandoutPdf(const TForm1& Form, const THandout& Handout);

// The page's file name that the handout's link opens, followed by '?' and the query.
inline constexpr const char* kPageFile = "ferrodyn.html";

}  // namespace ferrodyn
