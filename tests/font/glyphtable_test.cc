// The glyph tables built into the program hold what a TrueType reader (stb_truetype) reads from
// the font file the exporter holds: each of the pictures' characters' glyph's contours, vertex
// for vertex, and its advance, and the font's metrics.
#include "font/glyphtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>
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

// Each character's glyph, and the empty box's (glyph 0), as the font file has it.
TEST_F(GlyphTable, HoldsEveryGlyphAsTheFontFileHasIt) {
  std::vector<std::pair<std::size_t, int>> Glyphs = {{0, 0}};  // the table's and the file's
  for (const TCharacterEntry& C : Characters())
    Glyphs.emplace_back(C.Glyph, stbtt_FindGlyphIndex(&Info, C.Code));
  std::size_t Curves = 0;
  for (const auto& [Table, File] : Glyphs) {
    SCOPED_TRACE(File);
    ASSERT_LT(Table, kGlyphCount);
    const std::vector<TVertex> Vertices = VerticesOf(Table);
    EXPECT_EQ(Vertices, ReadVertices(File));
    for (const TVertex& V : Vertices) Curves += V.Kind == TVertexKind::Curve;
    int Advance = 0;
    stbtt_GetGlyphHMetrics(&Info, File, &Advance, nullptr);
    EXPECT_EQ(kGlyphs[Table].Advance, Advance);
  }
  EXPECT_GT(Curves, 500u) << "the round glyphs' curves, midpoints implied between two controls";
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

// The characters are listed in ascending order, each one the font file has, the umlauts' glyphs
// (made of two in the file) among them.
TEST_F(GlyphTable, ListsCharactersTheFontFileHas) {
  const std::span<const TCharacterEntry> List = Characters();
  for (std::size_t I = 0; I < List.size(); ++I) {
    SCOPED_TRACE(List[I].Code);
    EXPECT_NE(stbtt_FindGlyphIndex(&Info, List[I].Code), 0);
    if (I > 0) EXPECT_LT(List[I - 1].Code, List[I].Code);
  }
  EXPECT_TRUE(std::any_of(List.begin(), List.end(),
                          [](const TCharacterEntry& C) { return C.Code == U'\u00E4'; }));
}

}  // namespace
}  // namespace ferrodyn::glyphs
