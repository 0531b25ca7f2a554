// The glyph tables built into the program hold what a TrueType reader (stb_truetype) reads from
// the font file they were made from: every glyph's contours, vertex for vertex, its advance, the
// font's metrics, and the glyph of every character.
#include "font/glyphtable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "font/fontfile.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ferrodyn::glyphs {

void PrintTo(const TVertex& V, std::ostream* Out) {
  *Out << "{" << static_cast<int>(V.Kind) << ": " << V.X << ", " << V.Y << " via " << V.CX << ", "
       << V.CY << "}";
}

namespace {

class GlyphTable : public testing::Test {
 protected:
  void SetUp() override {
    const std::span<const unsigned char> Bytes = BuiltInFont();
    ASSERT_NE(stbtt_InitFont(&Info, Bytes.data(), stbtt_GetFontOffsetForIndex(Bytes.data(), 0)), 0);
  }

  // Glyph's vertices as stb_truetype reads them; a curve's control point only where it has one.
  [[nodiscard]] std::vector<TVertex> ReadVertices(int Glyph) const {
    stbtt_vertex* Read = nullptr;
    const int Count = stbtt_GetGlyphShape(&Info, Glyph, &Read);
    std::vector<TVertex> Out;
    for (int I = 0; I < Count; ++I) {
      const stbtt_vertex& V = Read[I];
      const TVertexKind Kind = V.type == STBTT_vmove   ? TVertexKind::Move
                               : V.type == STBTT_vline ? TVertexKind::Line
                                                       : TVertexKind::Curve;
      EXPECT_EQ(V.type == STBTT_vcurve, Kind == TVertexKind::Curve) << "no cubics in TrueType";
      const bool Curve = Kind == TVertexKind::Curve;
      Out.push_back({Kind, V.x, V.y, Curve ? V.cx : 0, Curve ? V.cy : 0});
    }
    stbtt_FreeShape(&Info, Read);
    return Out;
  }

  stbtt_fontinfo Info{};
};

TEST_F(GlyphTable, HoldsEveryGlyphAsTheFontFileHasIt) {
  ASSERT_EQ(kGlyphCount, static_cast<std::size_t>(Info.numGlyphs));
  std::size_t Curves = 0;
  for (int G = 0; G < Info.numGlyphs; ++G) {
    SCOPED_TRACE(G);
    const std::vector<TVertex> Table = VerticesOf(static_cast<std::size_t>(G));
    EXPECT_EQ(Table, ReadVertices(G));
    for (const TVertex& V : Table) Curves += V.Kind == TVertexKind::Curve;
    int Advance = 0;
    stbtt_GetGlyphHMetrics(&Info, G, &Advance, nullptr);
    EXPECT_EQ(kGlyphs[G].Advance, Advance);
  }
  EXPECT_GT(Curves, 1000u) << "the round glyphs' curves, midpoints implied between two controls";
}

TEST_F(GlyphTable, HoldsTheFontsMetrics) {
  int Ascent = 0, Descent = 0, Gap = 0;
  stbtt_GetFontVMetrics(&Info, &Ascent, &Descent, &Gap);
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  stbtt_GetCodepointBox(&Info, 'H', &X0, &Y0, &X1, &Y1);
  EXPECT_EQ(kFont.Ascent, Ascent);
  EXPECT_EQ(kFont.Descent, Descent);
  EXPECT_EQ(kFont.CapHeight, Y1);
  EXPECT_EQ(1.0F / static_cast<float>(kFont.UnitsPerEm), stbtt_ScaleForMappingEmToPixels(&Info, 1));
}

// Every character up to U+FFFF has the glyph the font's character map gives it, 0 (the empty
// box) for none.
TEST_F(GlyphTable, GivesEachCharacterItsGlyph) {
  const std::span<const TCharacterEntry> List = Characters();
  std::size_t Next = 0;
  for (int C = 0x20; C <= 0xFFFF; ++C) {
    const bool Listed = Next < List.size() && List[Next].Code == C;
    const int Glyph = Listed ? List[Next++].Glyph : 0;
    ASSERT_EQ(Glyph, stbtt_FindGlyphIndex(&Info, C)) << "U+" << std::hex << C;
  }
  EXPECT_EQ(Next, List.size()) << "in ascending order";
}

}  // namespace
}  // namespace ferrodyn::glyphs
