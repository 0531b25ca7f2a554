#include "font/font.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ferrodyn {

namespace {

// How far a sub- or superscript's baseline lies below or above the text's, per unit of size.
constexpr double kSubscriptDrop = 0.2;
constexpr double kSuperscriptRise = 0.36;

// The characters the font is searched for: up to the last it holds (≈, U+2248).
constexpr char32_t kLastCode = 0x2248;

struct TGlyph {
  std::vector<stbtt_vertex> Shape;  // font units, y upwards
  int Advance = 0;
};

// The font read once: every glyph's shape and advance, and which glyph each character has.
class TFont {
 public:
  TFont() {
    const std::span<const unsigned char> Bytes = BuiltInFont();
    if (stbtt_InitFont(&FInfo, Bytes.data(), stbtt_GetFontOffsetForIndex(Bytes.data(), 0)) == 0)
      throw std::runtime_error("the built-in font cannot be read");
    FUnit = stbtt_ScaleForMappingEmToPixels(&FInfo, 1);
    FGlyphs.resize(static_cast<std::size_t>(FInfo.numGlyphs));
    for (int G = 0; G < FInfo.numGlyphs; ++G) {
      stbtt_vertex* Vertices = nullptr;
      const int Count = stbtt_GetGlyphShape(&FInfo, G, &Vertices);
      TGlyph& Glyph = FGlyphs[static_cast<std::size_t>(G)];
      Glyph.Shape.assign(Vertices, Vertices + std::max(Count, 0));
      stbtt_FreeShape(&FInfo, Vertices);
      stbtt_GetGlyphHMetrics(&FInfo, G, &Glyph.Advance, nullptr);
    }
    for (char32_t C = 0x20; C <= kLastCode; ++C)
      if (const int G = stbtt_FindGlyphIndex(&FInfo, static_cast<int>(C)); G != 0)
        FIndex.emplace_back(C, G);
    int Ascent = 0, Descent = 0, Gap = 0;
    stbtt_GetFontVMetrics(&FInfo, &Ascent, &Descent, &Gap);
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    stbtt_GetCodepointBox(&FInfo, 'H', &X0, &Y0, &X1, &Y1);
    FMetrics = {Ascent * FUnit, -Descent * FUnit, Y1 * FUnit};
  }

  // The glyph of C, or the empty box of a character the font lacks.
  [[nodiscard]] const TGlyph& GlyphOf(char32_t C) const {
    return FGlyphs[static_cast<std::size_t>(IndexOf(C))];
  }
  [[nodiscard]] bool Has(char32_t C) const { return IndexOf(C) != 0; }
  [[nodiscard]] double Unit() const noexcept { return FUnit; }  // ems per font unit
  [[nodiscard]] const TFontMetrics& Metrics() const noexcept { return FMetrics; }

 private:
  // The glyph of C, 0 (the empty box) for none.
  [[nodiscard]] int IndexOf(char32_t C) const {
    const auto Found =
        std::lower_bound(FIndex.begin(), FIndex.end(), std::pair<char32_t, int>{C, 0});
    return Found != FIndex.end() && Found->first == C ? Found->second : 0;
  }

  stbtt_fontinfo FInfo{};
  double FUnit = 0;
  std::vector<TGlyph> FGlyphs;
  std::vector<std::pair<char32_t, int>> FIndex;  // by character, ascending
  TFontMetrics FMetrics;
};

const TFont& Font() {
  static const TFont Read;
  return Read;
}

// Glyph's contours at Scale (size units per font unit) with its origin at (X, Y), into Out.
void AddGlyph(TTextOutline& Out, const TGlyph& Glyph, double X, double Y, double Scale,
              double Tolerance) {
  const auto At = [&](double U, double V) { return TTextPoint{X + U * Scale, Y - V * Scale}; };
  const auto EndContour = [&Out] {
    const std::uint32_t Start = Out.Ends.empty() ? 0 : Out.Ends.back();
    const auto Size = static_cast<std::uint32_t>(Out.Points.size());
    if (Size - Start >= 3) {
      Out.Ends.push_back(Size);
    } else {
      Out.Points.resize(Start);
    }
  };
  TTextPoint Pen;
  for (const stbtt_vertex& V : Glyph.Shape) {
    const TTextPoint To = At(V.x, V.y);
    switch (V.type) {
      case STBTT_vmove:
        if (!Out.Points.empty()) EndContour();
        Out.Points.push_back(To);
        break;
      case STBTT_vline:
        Out.Points.push_back(To);
        break;
      case STBTT_vcurve:
      case STBTT_vcubic: {
        // A cubic's second control point stands in for its first: TrueType has no cubics.
        const TTextPoint C = At(V.cx, V.cy);
        // A quadratic's chord deviation after N equal steps: |P0 - 2C + P1| / (8 N^2).
        const double Bend = std::hypot(Pen.X - 2 * C.X + To.X, Pen.Y - 2 * C.Y + To.Y);
        const int Steps =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(Bend / (8 * Tolerance)))));
        for (int K = 1; K <= Steps; ++K) {
          const double T = static_cast<double>(K) / Steps;
          const double A = (1 - T) * (1 - T), B = 2 * (1 - T) * T, D = T * T;
          Out.Points.push_back({A * Pen.X + B * C.X + D * To.X, A * Pen.Y + B * C.Y + D * To.Y});
        }
        break;
      }
      default:
        break;
    }
    Pen = To;
  }
  if (!Out.Points.empty() && (Out.Ends.empty() || Out.Ends.back() != Out.Points.size()))
    EndContour();
}

enum class TScript { None, Sub, Super };

// Each character of MarkedUp with the script it is in, the markup taken out, to Draw(code,
// script).
template <class TDraw>
void ForEachCharacter(std::string_view MarkedUp, TDraw Draw) {
  const std::u32string Text = DecodeUtf8(MarkedUp);
  const std::u32string_view View(Text);
  TScript Script = TScript::None;
  for (std::size_t I = 0; I < View.size();) {
    const std::u32string_view Rest = View.substr(I);
    if (Rest.starts_with(U"<sub>") || Rest.starts_with(U"<sup>")) {
      Script = Rest[3] == U'b' ? TScript::Sub : TScript::Super;
      I += 5;
    } else if (Rest.starts_with(U"</sub>") || Rest.starts_with(U"</sup>")) {
      Script = TScript::None;
      I += 6;
    } else {
      Draw(View[I], Script);
      ++I;
    }
  }
}

}  // namespace

const TFontMetrics& FontMetrics() noexcept {
  return Font().Metrics();
}

TTextOutline OutlineText(std::string_view MarkedUp, double Size, double Tolerance) {
  const TFont& F = Font();
  TTextOutline Out;
  ForEachCharacter(MarkedUp, [&](char32_t C, TScript Script) {
    const double Em = Script == TScript::None ? Size : Size * kScriptSize;
    const double Y = Script == TScript::Sub     ? Size * kSubscriptDrop
                     : Script == TScript::Super ? -Size * kSuperscriptRise
                                                : 0;
    const TGlyph& Glyph = F.GlyphOf(C);
    AddGlyph(Out, Glyph, Out.Width, Y, Em * F.Unit(), Tolerance);
    Out.Width += Glyph.Advance * Em * F.Unit();
  });
  return Out;
}

double TextWidth(std::string_view MarkedUp, double Size) {
  const TFont& F = Font();
  double Width = 0;
  ForEachCharacter(MarkedUp, [&](char32_t C, TScript Script) {
    Width +=
        F.GlyphOf(C).Advance * (Script == TScript::None ? Size : Size * kScriptSize) * F.Unit();
  });
  return Width;
}

bool HasGlyph(char32_t Code) {
  return Font().Has(Code);
}

std::u32string DecodeUtf8(std::string_view Text) {
  std::u32string Out;
  for (std::size_t I = 0; I < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    const int Length = Lead < 0x80         ? 1
                       : (Lead >> 5) == 6  ? 2
                       : (Lead >> 4) == 14 ? 3
                       : (Lead >> 3) == 30 ? 4
                                           : 0;
    char32_t Code = Length == 1   ? Lead
                    : Length == 2 ? Lead & 0x1F
                    : Length == 3 ? Lead & 0x0F
                                  : Lead & 0x07;
    bool Valid = Length > 0 && I + static_cast<std::size_t>(Length) <= Text.size();
    for (int K = 1; Valid && K < Length; ++K) {
      const auto Next = static_cast<unsigned char>(Text[I + static_cast<std::size_t>(K)]);
      Valid = (Next >> 6) == 2;
      Code = (Code << 6) | (Next & 0x3F);
    }
    Out.push_back(Valid ? Code : U'\uFFFD');
    I += Valid ? static_cast<std::size_t>(Length) : 1;
  }
  return Out;
}

}  // namespace ferrodyn
