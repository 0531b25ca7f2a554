#include "font/font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "font/glyphtable.h"

namespace ferrodyn {

namespace {

// How far a sub- or superscript's baseline lies below or above the text's, per unit of size.
constexpr double kSubscriptDrop = 0.2;
constexpr double kSuperscriptRise = 0.36;

using glyphs::TVertex;
using glyphs::TVertexKind;

struct TGlyph {
  std::vector<TVertex> Shape;  // font units, y upwards
  int Advance = 0;
};

// The tables read once: every glyph's shape and advance.
class TFont {
 public:
  TFont() {
    FGlyphs.resize(glyphs::kGlyphCount);
    for (std::size_t G = 0; G < FGlyphs.size(); ++G)
      FGlyphs[G] = {glyphs::VerticesOf(G), glyphs::kGlyphs[G].Advance};
    const glyphs::TFontNumbers& N = glyphs::kFont;
    FMetrics = {N.Ascent * FUnit, -N.Descent * FUnit, N.CapHeight * FUnit};
  }

  // The glyph of C, or the empty box of a character the font lacks.
  [[nodiscard]] const TGlyph& GlyphOf(char32_t C) const { return FGlyphs[IndexOf(C)]; }
  [[nodiscard]] bool Has(char32_t C) const { return IndexOf(C) != 0; }
  [[nodiscard]] double Unit() const noexcept { return FUnit; }  // ems per font unit
  [[nodiscard]] const TFontMetrics& Metrics() const noexcept { return FMetrics; }

 private:
  // The glyph of C, 0 (the empty box) for none.
  [[nodiscard]] static std::size_t IndexOf(char32_t C) {
    const std::span<const glyphs::TCharacterEntry> Characters = glyphs::Characters();
    const auto Found = std::lower_bound(
        Characters.begin(), Characters.end(), C,
        [](const glyphs::TCharacterEntry& E, char32_t Code) { return E.Code < Code; });
    return Found != Characters.end() && Found->Code == C ? Found->Glyph : 0;
  }

  // An em in font units, as a single: the scale TrueType renderers work out.
  double FUnit = 1.0F / static_cast<float>(glyphs::kFont.UnitsPerEm);
  std::vector<TGlyph> FGlyphs;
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
  for (const TVertex& V : Glyph.Shape) {
    const TTextPoint To = At(V.X, V.Y);
    switch (V.Kind) {
      case TVertexKind::Move:
        if (!Out.Points.empty()) EndContour();
        Out.Points.push_back(To);
        break;
      case TVertexKind::Line:
        Out.Points.push_back(To);
        break;
      case TVertexKind::Curve: {
        const TTextPoint C = At(V.CX, V.CY);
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

namespace glyphs {

std::vector<TVertex> VerticesOf(std::size_t Glyph) {
  const TGlyphEntry& Entry = kGlyphs[Glyph];
  const TGlyphEntry& Next = kGlyphs[Glyph + 1];
  const std::uint8_t* Byte = kDeltas + Entry.FirstByte;
  const auto Delta = [&Byte] {
    unsigned Zigzag = 0;
    for (int Shift = 0;; Shift += 7) {
      const unsigned B = *Byte++;
      Zigzag |= (B & 0x7F) << Shift;
      if ((B & 0x80) == 0) break;
    }
    return (Zigzag & 1) != 0 ? -static_cast<int>(Zigzag >> 1) - 1 : static_cast<int>(Zigzag >> 1);
  };
  std::vector<TVertex> Out;
  int X = 0, Y = 0;
  for (unsigned I = Entry.FirstVertex; I < Next.FirstVertex; ++I) {
    TVertex V;
    V.Kind = static_cast<TVertexKind>((kKinds[I / 4] >> (I % 4 * 2)) & 3);
    if (V.Kind == TVertexKind::Curve) {
      V.CX = X += Delta();
      V.CY = Y += Delta();
    }
    V.X = X += Delta();
    V.Y = Y += Delta();
    Out.push_back(V);
  }
  return Out;
}

}  // namespace glyphs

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

const TTextOutline& KeptOutline(std::string_view MarkedUp, double Size, double Tolerance) {
  // The outlines kept, up to a bound past which they are all let go: the numbers that change
  // with every slip change would otherwise pile up. A picture writes a few dozen texts, so a
  // search through them costs far less than an outline.
  constexpr std::size_t kMostKept = 256;
  struct TKept {
    std::string Text;
    double Size;
    double Tolerance;
    TTextOutline Outline;
  };
  thread_local std::vector<TKept> Kept;
  const auto Found = std::find_if(Kept.begin(), Kept.end(), [&](const TKept& K) {
    return K.Size == Size && K.Tolerance == Tolerance && K.Text == MarkedUp;
  });
  if (Found != Kept.end()) return Found->Outline;
  if (Kept.size() >= kMostKept) Kept.clear();
  Kept.push_back({std::string(MarkedUp), Size, Tolerance, OutlineText(MarkedUp, Size, Tolerance)});
  return Kept.back().Outline;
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
