// The pictures' typeface: every character their words use has its glyph, text is laid out as
// its markup says, and curves are flattened as finely as asked.
#include "font/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/power.h"
#include "words/readouts.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

// Every character of the words the pictures draw, in each language, has a glyph of its own
// (none is drawn as the empty box).
TEST(Font, HasEveryCharacterThePicturesWrite) {
  TPowerFlow Flow;
  Flow.Input = -12.5;
  Flow.AirGap = 3.25;
  Flow.RotorLoss = 1.5;
  Flow.Mechanical = -0.75;
  Flow.StatorLoss = 0.5;
  Flow.Efficiency = 0.875;
  for (const std::string_view Language : Languages()) {
    SCOPED_TRACE(Language);
    SetLanguage(Language);
    std::vector<std::string> Texts = {std::string(Tr("n in rpm")),
                                      std::string(Tr("power line")),
                                      std::string(Tr("torque line")),
                                      "T/T<sub>b</sub>",
                                      "U<sub>1</sub> I<sub>1</sub> I<sub>2</sub>\u2032",
                                      "T<sub>L</sub>",
                                      std::string(Tr("stator")),
                                      std::string(Tr("rotor")),
                                      "P<sub>mech</sub> P<sub>Cu2</sub> P<sub>Cu1</sub>",
                                      FixedText(-1.25, 2),
                                      "3000 6000"};
    TPowerFlow Idle = Flow;
    Idle.Efficiency.reset();
    for (const TPowerFlow& F : {Flow, Idle})
      for (const std::string& Power : PowerTexts(F)) Texts.push_back(Power);
    for (const std::string& Text : Texts)
      for (const char32_t C : DecodeUtf8(PlainText(Text)))
        EXPECT_TRUE(HasGlyph(C)) << Text << ": U+" << std::hex << static_cast<unsigned>(C);
  }
  SetLanguage("en");
  EXPECT_FALSE(HasGlyph(U'\u25B6'));  // a character the pictures never write
}

TEST(Font, DecodesUtf8) {
  struct TCase {
    std::string Text;
    std::u32string Characters;
  };
  const TCase Cases[] = {
      {"", U""},
      {"T\u00E4\u03B4\u2032", U"T\u00E4\u03B4\u2032"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},                       // a byte that begins no character
      {"\xE2\x88", U"\uFFFD\uFFFD"},       // a character cut short
      {"\xF0\x9F\x98\x80", U"\U0001F600"}  // four bytes
  };
  for (const TCase& Case : Cases) EXPECT_EQ(DecodeUtf8(Case.Text), Case.Characters) << Case.Text;
}

// A text's outline: as wide as its advance, a subscript smaller and lower than the text, a space
// with no contour, each contour closed by the renderer (three points at least).
TEST(Font, LaysOutTextAsItsMarkupSays) {
  const double Size = 20;
  const TTextOutline H = OutlineText("H", Size, 0.1);
  EXPECT_DOUBLE_EQ(H.Width, TextWidth("H", Size));
  EXPECT_NEAR(H.Width, Size * 0.752, 0.01);  // DejaVu Sans's H: 1540 of 2048 units
  ASSERT_EQ(H.Ends.size(), 1u);
  double Top = 0;
  for (const TTextPoint& P : H.Points) Top = std::min(Top, P.Y);
  EXPECT_NEAR(-Top, FontMetrics().CapHeight * Size, 1e-9);

  const TTextOutline Space = OutlineText(" ", Size, 0.1);
  EXPECT_TRUE(Space.Ends.empty());
  EXPECT_GT(Space.Width, 0);

  const TTextOutline Sub = OutlineText("<sub>H</sub>", Size, 0.1);
  EXPECT_NEAR(Sub.Width, H.Width * kScriptSize, 1e-9);
  double SubBottom = -1e9;
  for (const TTextPoint& P : Sub.Points) SubBottom = std::max(SubBottom, P.Y);
  EXPECT_GT(SubBottom, 0) << "below the baseline";
  EXPECT_DOUBLE_EQ(TextWidth("I<sub>1</sub>", Size),
                   TextWidth("I", Size) + TextWidth("1", Size * kScriptSize));
}

// A finer tolerance traces a round glyph with more points; every contour has three at least.
TEST(Font, FlattensCurvesAsFinelyAsAsked) {
  std::size_t Last = 0;
  for (const double Tolerance : {1.0, 0.1, 0.01}) {
    const TTextOutline O = OutlineText("O", 40, Tolerance);
    EXPECT_GT(O.Points.size(), Last) << Tolerance;
    Last = O.Points.size();
    std::uint32_t Start = 0;
    for (const std::uint32_t End : O.Ends) {
      EXPECT_GE(End - Start, 3u);
      Start = End;
    }
    EXPECT_EQ(Start, O.Points.size());
  }
}

// A kept outline is the one worked out anew, for a text asked again among many others (more than
// are kept) and for the same text at another size or tolerance.
TEST(Font, KeepsOutlinesAsTheyAreWorkedOut) {
  const auto Same = [](const TTextOutline& A, const TTextOutline& B) {
    return A.Width == B.Width && A.Ends == B.Ends && A.Points.size() == B.Points.size() &&
           std::equal(A.Points.begin(), A.Points.end(), B.Points.begin(),
                      [](const TTextPoint& P, const TTextPoint& Q) { return P.X == Q.X && P.Y == Q.Y; });
  };
  for (int Round = 0; Round < 2; ++Round) {
    for (int N = 0; N < 600; ++N) {
      const std::string Text = "n = " + std::to_string(N) + "<sub>1</sub>";
      EXPECT_TRUE(Same(KeptOutline(Text, 22, 0.1), OutlineText(Text, 22, 0.1))) << Text;
    }
    EXPECT_TRUE(Same(KeptOutline("stator", 22, 0.1), OutlineText("stator", 22, 0.1)));
    EXPECT_TRUE(Same(KeptOutline("stator", 22, 0.01), OutlineText("stator", 22, 0.01)));
    EXPECT_TRUE(Same(KeptOutline("stator", 11, 0.1), OutlineText("stator", 11, 0.1)));
  }
}

}  // namespace
}  // namespace ferrodyn
