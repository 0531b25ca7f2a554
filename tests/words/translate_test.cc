// The catalogue as the window layer uses it: the languages a locale or a browser names, the .mo
// reader against well-formed and broken bytes, and the German texts of the window at slip 0.2
// (position -20, the breakdown point: I2 = -5 + 5j, I1 = 5 - 6j) against a table.
#include "words/translate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "po/catalogues.h"
#include "words/captions.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "window/facts.h"

namespace ferrodyn {
namespace {

// Every test leaves the program in English, as the exporter and the other tests expect it.
class Translation : public testing::Test {
 protected:
  void TearDown() override { SetLanguage("en"); }
};

TEST_F(Translation, IsMatchedFromLocalesAndTags) {
  struct TCase {
    const char* Tag;
    const char* Language;
  };
  for (const TCase& C :
       {TCase{"de", "de"}, TCase{"de_DE.UTF-8", "de"}, TCase{"de-AT", "de"}, TCase{"DE-ch", "de"},
        TCase{"de@euro", "de"}, TCase{"de_CH.UTF-8@x", "de"}, TCase{"en", "en"},
        TCase{"en-US", "en"}, TCase{"C", "en"}, TCase{"C.UTF-8", "en"}, TCase{"POSIX", "en"},
        TCase{"", "en"}, TCase{"fr_FR", "en"}, TCase{"den", "en"}, TCase{"d", "en"}}) {
    EXPECT_EQ(MatchLanguage(C.Tag), C.Language) << C.Tag;
  }
  ASSERT_EQ(Languages().size(), 2u);
  EXPECT_EQ(Languages()[0], "en");
  EXPECT_EQ(Languages()[1], "de");
}

TEST_F(Translation, SwitchesTranslationsAndTheDecimalSeparator) {
  EXPECT_EQ(Language(), "en");
  EXPECT_EQ(Tr("motor"), "motor");
  EXPECT_EQ(DecimalSeparator(), '.');
  SetLanguage("de_DE.UTF-8");
  EXPECT_EQ(Language(), "de");
  EXPECT_EQ(Tr("motor"), "Motor");
  EXPECT_EQ(DecimalSeparator(), ',');
  // A text the catalogue does not hold shows as it is: numbers, symbols, an error's own words.
  EXPECT_EQ(Tr("s = "), "s = ");
  EXPECT_EQ(Tr(""), "");
  EXPECT_EQ(Tr("--out: no such folder"), "--out: no such folder");
  SetLanguage("fr");  // not spoken: English
  EXPECT_EQ(Language(), "en");
  EXPECT_EQ(Tr("motor"), "motor");
}

// Placeholders take their arguments wherever the pattern puts them; anything else stays.
TEST_F(Translation, FormatFillsPlaceholders) {
  struct TCase {
    const char* Pattern;
    const char* Text;
  };
  for (const TCase& C : {TCase{"slip %1, %2, %3", "slip a, b, c"},
                         TCase{"%3 before %1", "c before a"},
                         TCase{"%1%1", "aa"},
                         TCase{"50 % of %1", "50 % of a"},
                         TCase{"%4 has no argument", "%4 has no argument"},
                         TCase{"%0 and a trailing %", "%0 and a trailing %"},
                         TCase{"", ""}}) {
    EXPECT_EQ(Format(C.Pattern, {"a", "b", "c"}), C.Text) << C.Pattern;
  }
  // An argument is not read again for placeholders.
  EXPECT_EQ(Format("%1 and %2", {"%2", "b"}), "%2 and b");
}

// The built-in catalogue holds every text translated (its po file is checked by its own test),
// sorted, without the header.
TEST_F(Translation, BuiltInCatalogueReads) {
  ASSERT_EQ(BuiltInCatalogues().size(), 1u);
  EXPECT_EQ(BuiltInCatalogues()[0].Language, "de");
  const TMessages M = ReadMessageCatalogue(BuiltInCatalogues()[0].Mo);
  EXPECT_GT(M.size(), 60u);
  for (std::size_t I = 0; I < M.size(); ++I) {
    EXPECT_FALSE(M[I].first.empty());
    EXPECT_FALSE(M[I].second.empty()) << M[I].first;
    if (I > 0) {
      EXPECT_LT(M[I - 1].first, M[I].first);
    }
  }
}

// A .mo of one entry, "a" -> "b", laid out as msgfmt does, in either byte order.
std::vector<unsigned char> SmallMo(bool BigEndian) {
  const std::uint32_t Words[] = {0x950412DE, 0, 1, 28, 36, 0, 0, 1, 44, 1, 46};
  std::vector<unsigned char> Mo;
  for (const std::uint32_t W : Words)
    for (int Byte = 0; Byte < 4; ++Byte)
      Mo.push_back(static_cast<unsigned char>(W >> (BigEndian ? 24 - 8 * Byte : 8 * Byte)));
  for (const char C : {'a', '\0', 'b', '\0'}) Mo.push_back(static_cast<unsigned char>(C));
  return Mo;
}

TEST_F(Translation, MoReaderTakesBothByteOrders) {
  for (const bool BigEndian : {false, true}) {
    const std::vector<unsigned char> Mo = SmallMo(BigEndian);
    const TMessages M = ReadMessageCatalogue(Mo);
    ASSERT_EQ(M.size(), 1u) << BigEndian;
    EXPECT_EQ(M[0].first, "a");
    EXPECT_EQ(M[0].second, "b");
  }
}

TEST_F(Translation, MoReaderRefusesBrokenBytes) {
  struct TCase {
    const char* Name;
    std::size_t Offset;  // the byte changed, or the size cut to
    int Value;           // the new byte, or -1: cut
  };
  for (const TCase& C :
       {TCase{"empty", 0, -1}, TCase{"short header", 10, -1}, TCase{"bad magic", 0, 0x00},
        TCase{"major revision", 6, 1}, TCase{"count beyond the file", 11, 0x7F},
        TCase{"table beyond the file", 15, 0x10}, TCase{"string beyond the file", 35, 0x40},
        TCase{"length beyond the file", 40, 0xFF}, TCase{"no terminating NUL", 45, 'x'},
        TCase{"cut string", 46, -1}}) {
    std::vector<unsigned char> Mo = SmallMo(false);
    if (C.Value < 0)
      Mo.resize(C.Offset);
    else
      Mo[C.Offset] = static_cast<unsigned char>(C.Value);
    EXPECT_THROW((void)ReadMessageCatalogue(Mo), std::invalid_argument) << C.Name;
  }
}

// What a German user reads at position -20, and that the window's state stays English.
TEST_F(Translation, GermanWindowAtTheBreakdownPoint) {
  SetLanguage("de");
  TForm1 Form;
  Form.TrackBar1->SetPosition(-20);
  Form.TrackBar1Change();
  const std::array<std::string, 7> Readouts = {
      "s = 0,200",
      "n/n<sub>s</sub> = 0,800 \u00B7 2400 min\u207B\u00B9",
      "Motor",
      "T/T<sub>b</sub> = 1,000",
      "|I<sub>1</sub>| = 7,81",
      "|I<sub>2</sub>| = 7,07",
      "cos \u03C6<sub>1</sub> = 0,640"};
  EXPECT_EQ(ReadoutTexts(ReadoutsOf(Form)), Readouts);
  const std::array<const char*, 4> Legend = {"Ständerstrom I<sub>1</sub>",
                                             "Läuferstrom I<sub>2</sub>", "Spannung U<sub>1</sub>",
                                             "Betriebspunkt"};
  const auto Entries = ferrodyn::Legend(Form);
  for (std::size_t I = 0; I < Entries.size(); ++I) EXPECT_EQ(Entries[I].Text, Legend[I]);
  EXPECT_EQ(LoadLegendEntry(Form).Text, "Lastmoment T<sub>L</sub>");
  const TSettingValues Values = SettingValuesOf(Form);
  EXPECT_EQ((std::array<std::string, 3>{SettingText(kSettings[0], Values),
                                        SettingText(kSettings[1], Values),
                                        SettingText(kSettings[2], Values)}),
            (std::array<std::string, 3>{"R<sub>2</sub>\u2032 = 0,040 (100 %)", "U = 2,00 (100 %)",
                                        "R<sub>1</sub> = 0,000 (0 %)"}));
  // The state keeps the system's own texts; a shell shows their translation.
  EXPECT_EQ(Form.StartRotation->Caption(), "Start Rotation");
  EXPECT_STREQ(TForm1::kCaption, "Ferrodyn");
  EXPECT_EQ(Tr(Form.StartRotation->Caption()), "Drehung an");
  EXPECT_EQ(Tr(Form.RatedMachine->Caption()), "Nennmaschine");
  EXPECT_EQ(Tr(WordsOf("pause").Caption), "Pause");
  EXPECT_EQ(Tr(kResumeCaption), "Fortsetzen");
  EXPECT_EQ(Tr(WordsOf("run-up").Caption), "Hochlauf");
  // The state's own words stay English: the exporter writes them.
  EXPECT_STREQ(ModeName(ReadoutsOf(Form).Mode), "motor");
  EXPECT_STREQ(LoadKindName(TLoadKind::Fan), "fan");
}

TEST_F(Translation, GermanLoadAndPowerTexts) {
  SetLanguage("de");
  TForm1 Form;
  Form.TrackBar1->SetPosition(-20);
  Form.TrackBar1Change();
  EXPECT_EQ(LoadSettingText(50), "T<sub>L</sub> = 0,50 T<sub>b</sub> (50 %)");
  EXPECT_EQ(LoadSettingText(-120), "T<sub>L</sub> = \u22121,20 T<sub>b</sub> (\u2212120 %)");
  Form.LoadChange(TLoad{150, TLoadKind::Constant});  // beyond the breakdown torque
  EXPECT_EQ(LoadText(LoadStatusOf(Form)), "kippt: die Last übersteigt das Kippmoment bei dieser Spannung");
  // Half the breakdown torque meets the curve at s = 0.2 (2 - sqrt 3) = 0.0536, 2839 rpm; the
  // starting torque is 2 / (5 + 0.2) = 0.38 of it.
  Form.LoadChange(TLoad{50, TLoadKind::Constant});
  EXPECT_EQ(LoadText(LoadStatusOf(Form)),
            "läuft bei s = 0,054, 2839 min\u207B\u00B9, läuft aber nicht an: die Last übersteigt "
            "das Anzugsmoment");
  // With stator resistance, its loss too.
  Form.SettingBars[2]->Scrolled(100);
  for (const std::string& Text : PowerTexts(PowerFlowOf(Form))) {
    EXPECT_NE(Text.find(','), std::string::npos) << Text;
    EXPECT_EQ(Text.find('.'), std::string::npos) << Text;
  }
  EXPECT_EQ(PowerTexts(TPowerFlow{})[4], "\u03B7: entfällt");
  EXPECT_EQ(PowerTexts(TPowerFlow{})[5], "");
  EXPECT_EQ(StatorLossLegendText(), "Ständerverluste: Wärme");
}

// Back in English every text is the English one again, to the byte.
TEST_F(Translation, EnglishAgainAfterGerman) {
  TForm1 Form;
  Form.TrackBar1->SetPosition(-20);
  Form.TrackBar1Change();
  const auto English = ReadoutTexts(ReadoutsOf(Form));
  SetLanguage("de");
  EXPECT_NE(ReadoutTexts(ReadoutsOf(Form)), English);
  SetLanguage("en");
  EXPECT_EQ(ReadoutTexts(ReadoutsOf(Form)), English);
  EXPECT_EQ(English[0], "s = 0.200");
}

}  // namespace
}  // namespace ferrodyn
