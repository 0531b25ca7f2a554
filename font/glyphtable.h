// The built-in typeface as the program holds it: DejaVu Sans's glyphs, cut to the characters the
// pictures' words use, read from the font at build time (font/outlines.py) into tables, so that
// the program carries neither a font file nor a reader for one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ferrodyn::glyphs {

// The font's numbers, font units: its em, how far it reaches above the baseline and below it
// (negative), and the top of the capital H.
struct TFontNumbers {
  int UnitsPerEm = 0;
  int Ascent = 0;
  int Descent = 0;
  int CapHeight = 0;
};
extern const TFontNumbers kFont;

// A glyph: its advance, font units, and where its vertices begin in kKinds (counted in vertices)
// and in kDeltas (in bytes); it ends where the next glyph's begin (a last entry closes the table).
struct TGlyphEntry {
  std::uint16_t Advance;
  std::uint16_t FirstVertex;
  std::uint16_t FirstByte;
};
extern const TGlyphEntry kGlyphs[];
extern const std::size_t kGlyphCount;  // kGlyphs holds one entry more

// Each vertex's kind, two bits (TVertexKind), four to a byte, the first in the lowest bits.
extern const std::uint8_t kKinds[];
// Each vertex's points as differences from the point before in its glyph (the first from the
// origin): a curve's control point, then the point it ends at; x before y. A difference is
// zigzag coded (0, -1, 1, -2 ... as 0, 1, 2, 3 ...) in bytes of seven bits, the lowest first,
// the top bit set in each byte but the last.
extern const std::uint8_t kDeltas[];

// A character and its glyph, by character, ascending.
struct TCharacterEntry {
  std::uint16_t Code;
  std::uint16_t Glyph;
};
extern const TCharacterEntry kCharacters[];
extern const std::size_t kCharacterCount;

enum class TVertexKind : std::uint8_t { Move, Line, Curve };

// A contour's vertex, font units, y upwards: a move starts a contour at (X, Y); a line or a
// quadratic curve (with its control point (CX, CY)) runs from the vertex before to (X, Y).
struct TVertex {
  TVertexKind Kind = TVertexKind::Move;
  int X = 0;
  int Y = 0;
  int CX = 0;
  int CY = 0;
  friend bool operator==(const TVertex&, const TVertex&) = default;
};

// Glyph's contours, as the tables hold them; Glyph below kGlyphCount.
[[nodiscard]] std::vector<TVertex> VerticesOf(std::size_t Glyph);

// The characters with a glyph and theirs.
[[nodiscard]] inline std::span<const TCharacterEntry> Characters() noexcept {
  return {kCharacters, kCharacterCount};
}

}  // namespace ferrodyn::glyphs
