// The desktop in German: run under LANG=de_DE.UTF-8 (and no LC_ALL, LC_MESSAGES or LANGUAGE),
// it speaks German from the system locale, with the readouts, legend and button at position -20
// against a table, while the window's state keeps its own English texts.
#include "desktop/language.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "desktop/formwindow.h"
#include "state/links.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

// The order of the tags decides, and a region does not matter: {"fr-FR", "de-AT"} passes over
// French and gives "de", while {"en-US", "de"} stops at English although German follows. A list
// without a spoken language, such as {"C"}, {"fr-FR", "it"} or the empty one, gives "en".
TEST(PreferredLanguage, FirstSpokenOfTheTags) {
  struct TCase {
    QStringList Tags;
    const char* Language;
  };
  for (const TCase& C :
       {TCase{{"de-DE", "de"}, "de"}, TCase{{"fr-FR", "de-AT"}, "de"}, TCase{{"en-US", "de"}, "en"},
        TCase{{"C"}, "en"}, TCase{{}, "en"}, TCase{{"fr-FR", "it"}, "en"}}) {
    EXPECT_EQ(PreferredLanguage(C.Tags), C.Language) << C.Tags.join(',').toStdString();
  }
}

// The language is shared by the whole process, so each test sets it before its body and puts
// English back afterwards for whatever test runs next. A window made in a test body is built after
// SetUp, with German in force, and destroyed before TearDown switches back.
class GermanDesktop : public testing::Test {
 protected:
  void SetUp() override { UseSystemLanguage(); }
  void TearDown() override { SetLanguage("en"); }
};

TEST_F(GermanDesktop, ReadoutsLegendAndButtonsAtTheBreakdownPoint) {
  // An assertion rather than an expectation: under another locale each text below would differ,
  // and this one message says why.
  ASSERT_EQ(Language(), "de") << "run with LANG=de_DE.UTF-8";
  TFormWindow Window;
  // The slider counts hundredths of slip with the sign turned round, so -20 is s = 0,200. The
  // speed is then 1 - 0,200 = 0,800 of the synchronous 3000 per minute, which is 2400.
  Window.TrackBarView1->setValue(-20);
  const std::array<QString, 7> Readouts = {
      QStringLiteral("s = 0,200"),
      QStringLiteral("n/n<sub>s</sub> = 0,800 \u00B7 2400 min\u207B\u00B9"),
      QStringLiteral("Motor"),
      QStringLiteral("T/T<sub>b</sub> = 1,000"),
      QStringLiteral("|I<sub>1</sub>| = 7,81"),
      QStringLiteral("|I<sub>2</sub>| = 7,07"),
      QStringLiteral("cos \u03C6<sub>1</sub> = 0,640")};
  // The expected texts are matched by index, so their order has to follow that of ReadoutLabels.
  for (std::size_t I = 0; I < Readouts.size(); ++I)
    EXPECT_EQ(Window.ReadoutLabels[I]->text(), Readouts[I]) << I;
  const std::array<QString, 4> Legend = {QStringLiteral("St\u00E4nderstrom I<sub>1</sub>"),
                                         QStringLiteral("L\u00E4uferstrom I<sub>2</sub>"),
                                         QStringLiteral("Spannung U<sub>1</sub>"),
                                         QStringLiteral("Betriebspunkt")};
  // Each legend text opens with a span of markup; only what follows its closing tag is compared,
  // so the markup itself may change freely.
  for (std::size_t I = 0; I < Legend.size(); ++I)
    EXPECT_TRUE(Window.LegendLabels[I]->text().endsWith(QStringLiteral("</span> ") + Legend[I]))
        << Window.LegendLabels[I]->text().toStdString();
  // The window keeps its own caption and title; the button shows the caption's translation, and
  // it fits the button's 75 pixels with the margins "Start Rotation" leaves (67 pixels wide).
  EXPECT_EQ(Window.Form().StartRotation->Caption(), "Start Rotation");
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Ferrodyn"));
  EXPECT_EQ(Window.StartRotationView->text(), QStringLiteral("Drehung an"));
  const QFontMetrics Metrics(Window.StartRotationView->font());
  // Six pixels are kept free for the two sides together: on a button 75 wide the text may take up
  // to 69.
  EXPECT_LE(Metrics.horizontalAdvance(Window.StartRotationView->text()),
            Window.StartRotationView->width() - 6);
  EXPECT_EQ(Window.RatedMachineView->text(), QStringLiteral("Nennmaschine"));
  // Only the opening words of the tool tips are pinned here and on the next line; the rest can be
  // reworded without touching the test.
  EXPECT_TRUE(Window.RatedMachineView->toolTip().startsWith(QStringLiteral("Zur\u00FCck zur")));
  EXPECT_TRUE(Window.ImageView3->toolTip().startsWith(QStringLiteral("Drehmoment \u00FCber")));
}

TEST_F(GermanDesktop, MenusAndPanels) {
  TFormWindow Window;
  EXPECT_EQ(Window.MenuButton->text(), QStringLiteral("Men\u00FC"));
  QStringList Actions;
  // Separators carry no text to translate and are left out; the order of the remaining entries is
  // part of the comparison.
  for (const QAction* Action : Window.MenuButton->menu()->actions())
    if (!Action->isSeparator()) Actions << Action->text();
  EXPECT_EQ(Actions,
            (QStringList{"Vollbild", "Pr\u00E4sentation", "Vergr\u00F6\u00DFern", "Verkleinern",
                         "Originalgr\u00F6\u00DFe", "Exakte Pixel", "Beschriftung", "Bild kopieren",
                         "Bilder speichern\u2026", "Bilder als SVG speichern\u2026",
                         "Als PDF speichern\u2026", "Daten speichern\u2026", "Szenarien",
                         "Zur\u00FCcksetzen", "Tasten\u2026"}));
  const QList<QAction*> Scenarios = Window.ScenariosMenu->actions();
  // Stops the test before Scenarios[0] would read from an empty list.
  ASSERT_FALSE(Scenarios.isEmpty());
  EXPECT_EQ(Scenarios[0]->text(), QStringLiteral("Sternschaltung beim Anlauf: 58 % Spannung"));
  EXPECT_EQ(Window.AnimationBar->PauseButton->text(), QStringLiteral("Pause"));
  EXPECT_EQ(Window.AnimationBar->RotorViewBox->text(),
            QStringLiteral("Vom L\u00E4ufer aus gesehen"));
  EXPECT_EQ(Window.LoadPanel->LoadBox->text(), QStringLiteral("Last an der Welle"));
  EXPECT_EQ(Window.LoadPanel->KindBox->itemText(0), QStringLiteral("konstantes Moment"));
  EXPECT_EQ(Window.LoadPanel->KindBox->itemText(1), QStringLiteral("L\u00FCfter"));
  EXPECT_EQ(Window.LoadPanel->RunUpButton->text(), QStringLiteral("Hochlauf"));
  EXPECT_EQ(Window.LoadPanel->GoToLoadPointButton->text(), QStringLiteral("Zum Lastpunkt"));
  EXPECT_EQ(Window.LoadPanel->PowerLabels[0]->text(), QStringLiteral("P<sub>1</sub> = 0,00"));
  // The folder must not exist, so that saving fails and returns its message. The expected text is
  // exactly 38 characters long, ending inside a word; if one changes, so must the other.
  EXPECT_EQ(Window.SavePicturesTo(QStringLiteral("/nonexistent/folder")).left(38),
            QStringLiteral("Die Bilder konnten nicht gespeichert w"));
}

// In German, Save data writes the table German spreadsheets read: the exporter's with
// --decimal-comma.
TEST_F(GermanDesktop, SaveDataWritesDecimalCommas) {
  TFormWindow Window;
  // Voltage 58 and load 50 come back as the exporter's arguments below, and the two places have to
  // agree. The position is not passed on to the exporter.
  Window.FollowLink(ReadLink("position=-20&voltage=58&load=50", {}));
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString File = Folder.filePath(QStringLiteral("ferrodyn.csv"));
  // An empty string means the file was written; a failure returns the message to show, as the last
  // check of this test relies on.
  ASSERT_EQ(Window.SaveDataTo(File), QString());
  QFile Saved(File);
  // Opened without the Text flag, so the bytes are compared as they stand in the file, line
  // endings included.
  ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
  QProcess Exporter;
  // The macro must expand to a string literal holding the exporter's path, and that program has to
  // be built before this test runs.
  Exporter.start(QStringLiteral(FERRODYN_EXPORT_PROGRAM),
                 {"curves", "--decimal-comma", "--voltage", "58", "--load", "50"});
  // False if the program could not be started or takes longer than 60 seconds; the output is
  // compared only after it has ended.
  ASSERT_TRUE(Exporter.waitForFinished(60000));
  EXPECT_EQ(Saved.readAll(), Exporter.readAllStandardOutput());
  EXPECT_TRUE(Window.SaveDataTo(QStringLiteral("/nonexistent/folder/ferrodyn.csv"))
                  .startsWith(QStringLiteral("Die Daten konnten nicht gespeichert werden: ")));
}

// Qt's own texts, such as a message box's standard buttons, follow from Qt's translations.
TEST_F(GermanDesktop, QtsOwnButtons) {
  QDialogButtonBox Box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Button texts may carry an ampersand marking the shortcut key, depending on the platform, so it
  // is removed before comparing.
  EXPECT_EQ(Box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Abbrechen"));
  SetLanguage("en");
  UseSystemLanguage();  // again: the translator is put back, still German
  // A new box is built so that its text is looked up after the switch. The temporary lives until
  // the end of the whole expression, and text() returns a copy.
  EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel)
                .button(QDialogButtonBox::Cancel)
                ->text()
                .remove(u'&'),
            QStringLiteral("Abbrechen"));
}

// What a screen reader finds, in German: the slip slider's name and value, the views' names
// and what the chart shows, and the readouts panel, at start-up and at the breakdown point.
TEST_F(GermanDesktop, ScreenReaderWords) {
  TFormWindow Window;
  // Asks through Qt's accessibility interface, as a screen reader does, rather than reading the
  // widget's own properties. Qt owns the interface returned, so it is not deleted here.
  const auto Value = [](QWidget* Widget) {
    return QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Value);
  };
  const auto Name = [](QWidget* Widget) {
    return QAccessible::queryAccessibleInterface(Widget)->text(QAccessible::Name);
  };
  EXPECT_EQ(Name(Window.TrackBarView1), QStringLiteral("Schlupf"));
  // A new window stands at position 0, which is slip 0,00 and the full 3000 per minute. The spoken
  // slip has two decimals, where the readouts have three.
  EXPECT_EQ(Value(Window.TrackBarView1),
            QStringLiteral("Schlupf 0,00, synchron, 3000 Umdrehungen pro Minute"));
  EXPECT_EQ(Window.ImageView3->accessibleDescription(),
            QStringLiteral("Betriebspunkt bei synchroner Drehzahl, wo das Drehmoment null ist"));
  EXPECT_EQ(Window.AnimationBar->accessibleDescription(),
            QStringLiteral("dreht sich nicht; \u201EDrehung an\u201C setzt es in Gang"));
  // No event loop runs between this call and the checks, so the descriptions have to be brought up
  // to date within setValue itself.
  Window.TrackBarView1->setValue(-20);
  EXPECT_EQ(Value(Window.TrackBarView1),
            QStringLiteral("Schlupf 0,20, Motor, 2400 Umdrehungen pro Minute"));
  const std::array<QWidget*, 3> Views = {Window.ImageView1, Window.ImageView2, Window.ImageView3};
  const std::array<QString, 3> ViewNames = {QStringLiteral("Querschnitt"),
                                            QStringLiteral("Zeigerdiagramm"),
                                            QStringLiteral("Drehmomentkennlinie")};
  // Views and ViewNames are paired by index.
  for (std::size_t I = 0; I < Views.size(); ++I) EXPECT_EQ(Name(Views[I]), ViewNames[I]);
  EXPECT_EQ(Window.ImageView3->accessibleDescription(),
            QStringLiteral("Betriebspunkt beim Kippmoment, auf dem stabilen Ast"));
  EXPECT_EQ(Name(Window.ReadoutsPanel), QStringLiteral("Betriebspunkt"));
  // The same figures as the readout labels give at this position, in the same order, but with
  // words in place of symbols and markup, since they are to be read aloud.
  EXPECT_EQ(Window.ReadoutsPanel->accessibleDescription(),
            QStringLiteral("Schlupf 0,200, Drehzahl 0,800 der synchronen, 2400 Umdrehungen pro "
                           "Minute, Motor, Drehmoment 1,000 des Kippmoments, St\u00E4nderstrom "
                           "7,81, L\u00E4uferstrom 7,07, Leistungsfaktor 0,640"));
}

}  // namespace
}  // namespace ferrodyn
