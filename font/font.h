// The pictures' words as outlines: text laid out in DejaVu Sans, whose glyphs are built into the
// program (font/glyphtable.h), each glyph's contours flattened into polygons that a renderer
// fills by the non-zero rule. The same outlines in every build, so the sharp pictures, SVG and
// PDF show the same words without a font on the machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ferrodyn {

struct TTextPoint {
  double X = 0;
  double Y = 0;
};

// Text laid out at a size: its glyphs' contours, x to the right and y downwards, in the units of
// the size, with the first baseline's left end at (0, 0).
struct TTextOutline {
  std::vector<TTextPoint> Points;
  std::vector<std::uint32_t> Ends;  // one past each contour's last point, in order
  double Width = 0;                 // the advance: where the next text would start
};

// How far the font's capitals reach above the baseline and its descenders below it, per unit
// of size (an em): DejaVu Sans's ascent and descent as its metrics give them.
struct TFontMetrics {
  double Ascent = 0;
  double Descent = 0;  // positive, below the baseline
  double CapHeight = 0;
};
[[nodiscard]] const TFontMetrics& FontMetrics() noexcept;

// The markup the texts use: UTF-8 in which <sub>...</sub> marks a subscript and
// <sup>...</sup> a superscript, each drawn at kScriptSize of the size, lowered or raised; no
// other markup. A character the font lacks is drawn as its empty box.
inline constexpr double kScriptSize = 0.7;

// MarkedUp at Size (the em, in the units wanted), each curve flattened so that no point of the
// polygon lies more than Tolerance (the same units) from the curve.
[[nodiscard]] TTextOutline OutlineText(std::string_view MarkedUp, double Size, double Tolerance);

// OutlineText(MarkedUp, Size, Tolerance), worked out once for the words that come again from one
// picture to the next (axis names, tick values, names): the outline kept for the text, size and
// tolerance on this thread. Valid until the next call on this thread.
[[nodiscard]] const TTextOutline& KeptOutline(std::string_view MarkedUp, double Size,
                                              double Tolerance);

// The advance of MarkedUp at Size: OutlineText's Width, without the outlines.
[[nodiscard]] double TextWidth(std::string_view MarkedUp, double Size);

// Whether the font has a glyph for the character Code.
[[nodiscard]] bool HasGlyph(char32_t Code);

// The characters of UTF-8 Text, the markup included; a byte that begins no character gives
// U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view Text);

}  // namespace ferrodyn
