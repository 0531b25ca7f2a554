/*
 * Lays out a PDF in memory with cairo, from top to bottom. HandoutPdf opens a stream surface whose
 * bytes Append collects, then fills the first page through one TWriter, whose running Y says where
 * the next line goes; the table and the legend move that Y on themselves, while DrawPicture
 * returns a height for the caller to skip. Each entry of kPictures then gets a page of its own.
 * TWriter starts no page: HandoutPdf ends each with cairo_show_page and sets Y back to the margin.
 * Cairo remembers an error once it has happened, so Check is called at a few points instead of
 * after each drawing call.
 */
#include "tools/export/handout.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "font/font.h"
#include "font/fontfile.h"
#include "state/exporterror.h"
#include "state/links.h"
#include "state/session.h"
#include "state/windowpicture.h"
#include "tools/export/cairoscene.h"
#include "tools/export/vectors.h"
#include "window/facts.h"
#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "words/captions.h"
#include "words/readouts.h"

namespace ferrodyn {

namespace {

// Paper sizes, points.
constexpr double kA4Width = 595.28, kA4Height = 841.89;
constexpr double kLetterWidth = 612, kLetterHeight = 792;
constexpr double kMargin = 48;

constexpr double kTitleSize = 18;
constexpr double kHeadingSize = 12;
constexpr double kTextSize = 10;
constexpr double kLinkSize = 8;
constexpr double kLine = 1.35;  // a line's height per unit of its text's size

// The built-in font as cairo's: read once through FreeType, kept for the program's life (cairo
// keeps its faces in a cache of its own).
cairo_font_face_t* HandoutFace() {
  // The lambda runs on the first call; if it throws, the static stays unset and the next call
  // tries again. FT_New_Memory_Face reads the given bytes in place without copying them, so
  // BuiltInFont's data must live as long as the face.
  static cairo_font_face_t* const Face = [] {
    FT_Library Library = nullptr;
    FT_Face Ft = nullptr;
    const std::span<const unsigned char> Font = BuiltInFont();
    if (FT_Init_FreeType(&Library) != 0 ||
        FT_New_Memory_Face(Library, Font.data(), static_cast<FT_Long>(Font.size()), 0, &Ft) != 0)
      throw EExportError("cannot write the PDF: the built-in font cannot be read");
    return cairo_ft_font_face_create_for_ft_face(Ft, 0);
  }();
  return Face;
}

// Red is the lowest byte of a TColor, then green, then blue: 0x804000 gives red 0, green 0x40 and
// blue 0x80, a dark blue.
void SetColor(cairo_t* Cairo, TColor Color) {
  cairo_set_source_rgb(Cairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                       ((Color >> 16) & 0xFF) / 255.0);
}

// Writes marked-up text (<sub>...</sub>, as words/readouts.h's) onto pages, line by line.
class TWriter {
 public:
  // The face is set once and stays on the context across pages; Run changes only the size. Width
  // matters to Paragraph alone, as Show and Line do not wrap.
  TWriter(cairo_t* Cairo, double Width) : FCairo(Cairo), FWidth(Width) {
    cairo_set_font_face(Cairo, HandoutFace());
  }

  [[nodiscard]] double Y() const noexcept { return FY; }
  void MoveTo(double Y) noexcept { FY = Y; }
  void Skip(double Height) noexcept { FY += Height; }

  // MarkedUp at (X, baseline Y) in Size and Color; returns the width it took.
  double Show(double X, double Y, std::string_view MarkedUp, double Size, TColor Color = clBlack) {
    SetColor(FCairo, Color);
    cairo_move_to(FCairo, X, Y);
    // "I<sub>s</sub> = 5" becomes three runs: "I" on the baseline, "s" scaled and lowered, " = 5"
    // on the baseline again. The 5 and 6 below are the lengths of the two tags. When a tag is not
    // found, substr cuts the oversized count to the rest of the text, so that rest is still drawn
    // before the loop ends.
    std::size_t At = 0;
    while (At < MarkedUp.size()) {
      const std::size_t Open = MarkedUp.find("<sub>", At);
      Run(MarkedUp.substr(At, Open - At), Size, 0);
      if (Open == std::string_view::npos) break;
      const std::size_t Close = MarkedUp.find("</sub>", Open);
      Run(MarkedUp.substr(Open + 5, Close - Open - 5), Size * kScriptSize, Size * 0.2);
      if (Close == std::string_view::npos) break;
      At = Close + 6;
    }
    double EndX = X, EndY = Y;
    // Each Run leaves the current point behind its last glyph and back on the baseline, so the
    // distance from X is the width of all runs together.
    cairo_get_current_point(FCairo, &EndX, &EndY);
    return EndX - X;
  }

  // A line of MarkedUp at the left margin, then down a line.
  void Line(std::string_view MarkedUp, double Size, TColor Color = clBlack) {
    // Y is the top of the free space and text is placed by its baseline, so the size is added
    // before drawing and the rest of the line's height after it: at size 10 the baseline is 10
    // down and the next line starts 13.5 down.
    FY += Size;
    Show(kMargin, FY, MarkedUp, Size, Color);
    FY += Size * (kLine - 1);
  }

  // Marked-up text wrapped at word breaks into the width, line by line.
  void Paragraph(std::string_view Text, double Size) {
    std::string Line;
    std::size_t At = 0;
    while (At < Text.size()) {
      std::size_t End = Text.find(' ', At);
      if (End == std::string_view::npos) End = Text.size();
      const std::string Word(Text.substr(At, End - At));
      const std::string Longer = Line.empty() ? Word : Line + " " + Word;
      cairo_text_extents_t Extents;
      // Set again for each word, because drawing a finished line may have left the context at the
      // size of a subscript.
      cairo_set_font_size(FCairo, Size);
      cairo_text_extents(FCairo, PlainText(Longer).c_str(), &Extents);
      // The line is drawn without the word that made it too long, and that word opens the next
      // one. A single word wider than the page's width is not split: with Line empty it is taken
      // as it is.
      if (!Line.empty() && Extents.x_advance > FWidth) {
        this->Line(Line, Size);
        Line = Word;
      } else {
        Line = Longer;
      }
      At = End + 1;
    }
    if (!Line.empty()) this->Line(Line, Size);
  }

 private:
  // Draws Text from the current point, lowered by Drop (Y grows downwards), then returns to the
  // old baseline at the new X so that the next run follows on. The copy into a string gives cairo
  // the terminating zero that a string_view lacks.
  void Run(std::string_view Text, double Size, double Drop) {
    if (Text.empty()) return;
    double X = 0, Y = 0;
    cairo_get_current_point(FCairo, &X, &Y);
    cairo_set_font_size(FCairo, Size);
    cairo_move_to(FCairo, X, Y + Drop);
    const std::string Plain(Text);
    cairo_show_text(FCairo, Plain.c_str());
    cairo_get_current_point(FCairo, &X, &Y);
    cairo_move_to(FCairo, X, Y - Drop);
  }

  cairo_t* FCairo;
  double FWidth;
  // The top of the free space on the current page, in points from the page's top edge.
  double FY = kMargin;
};

// Scene drawn scaled to Width points at most (and Height), its top left corner at (X, Y);
// returns the height it took.
double DrawPicture(cairo_t* Cairo, const TScene& Scene, double X, double Y, double Width,
                   double Height) {
  // The smaller ratio keeps the proportions and fits both limits: a 400 x 300 scene in 499.28 x
  // 323.8 points takes min(1.248, 1.079) = 1.079 and so fills the height but not the width.
  const double Scale = std::min(Width / Scene.Width, Height / Scene.Height);
  // Save and restore confine the scaling and the clip to this picture; otherwise the text that
  // follows would be scaled and cut as well. The clip keeps shapes that reach beyond the scene off
  // the rest of the page.
  cairo_save(Cairo);
  cairo_translate(Cairo, X, Y);
  cairo_scale(Cairo, Scale, Scale);
  cairo_rectangle(Cairo, 0, 0, Scene.Width, Scene.Height);
  cairo_clip(Cairo);
  DrawSceneWithCairo(Cairo, Scene);
  cairo_restore(Cairo);
  return Scene.Height * Scale;
}

// The state's settings in words: each machine setting with its caption, the load, the circle
// diagram and the pins.
std::vector<std::string> SettingsInWords(const TForm1& Form) {
  const TWindowState State = StateOf(Form);
  const TSettingValues Values = SettingValuesOf(Form);
  std::vector<std::string> Lines;
  for (const TSetting& Setting : kSettings)
    if (Applies(State.Settings, Setting))
      Lines.push_back(std::string(Tr(WordsOf(Setting.Id).Caption)) + ": " +
                      SettingText(Setting, Values));
  std::string Load = std::string(Tr(WordsOf("load-on").Caption)) + ": ";
  if (State.Load) {
    Load += LoadSettingText(State.Load->Torque) + ", " +
            std::string(Tr(kLoadKindCaptions[State.Load->Kind == TLoadKind::Fan ? 1 : 0]));
    if (const std::string Runs = LoadText(LoadStatusOf(Form)); !Runs.empty()) Load += "; " + Runs;
  } else {
    Load += Tr("none");
  }
  Lines.push_back(Load);
  if (State.CircleDiagram) Lines.emplace_back(Tr(WordsOf("circle-diagram").Caption));
  for (const TPin& Pin : State.Pins) Lines.push_back(PinLegendText(Pin.Settings, State.Settings));
  return Lines;
}

// The readouts and the power flow as a table of two columns: each quantity's name and value.
void ReadoutsTable(TWriter& Writer, const TForm1& Form, double Width) {
  const std::array<std::string, 7> Readouts = ReadoutTexts(ReadoutsOf(Form));
  const std::array<std::string, 6> Powers = PowerTexts(PowerFlowOf(Form));
  // Names and values are paired by index, so these two lists must keep the order of ReadoutTexts
  // and PowerTexts. N_ only marks the names for translation; Tr translates them when they are
  // drawn.
  const std::array<std::string_view, 7> ReadoutNames = {
      N_("Slip"),           N_("Speed"),         N_("Mode"),        N_("Torque"),
      N_("Stator current"), N_("Rotor current"), N_("Power factor")};
  const std::array<std::string_view, 6> PowerNames = {N_("Input power"), N_("Air-gap power"),
                                                      N_("Rotor loss"),  N_("Mechanical power"),
                                                      N_("Efficiency"),  N_("Stator loss")};
  const double Top = Writer.Y();
  const double Column = Width / 2;
  // Draws one column from Top down and returns where it ended. Both calls start at the same Top,
  // which puts the tables side by side.
  const auto Table = [&](double X, std::string_view Heading, auto Names, auto Values) {
    Writer.MoveTo(Top);
    Writer.Skip(kHeadingSize);
    Writer.Show(X, Writer.Y(), Tr(Heading), kHeadingSize);
    Writer.Skip(kHeadingSize * (kLine - 1));
    for (std::size_t I = 0; I < Values.size(); ++I) {
      // A quantity without a value gets no row, and the rows below move up.
      if (Values[I].empty()) continue;
      Writer.Skip(kTextSize);
      Writer.Show(X, Writer.Y(), Tr(Names[I]), kTextSize);
      Writer.Show(X + Column * 0.45, Writer.Y(), Values[I], kTextSize);
      Writer.Skip(kTextSize * (kLine - 1));
    }
    return Writer.Y();
  };
  const double Left = Table(kMargin, WordsOf("readouts").Caption, ReadoutNames, Readouts);
  const double Right = Table(kMargin + Column, WordsOf("power").Caption, PowerNames, Powers);
  // The two columns can differ in length; what follows must start below the longer one.
  Writer.MoveTo(std::max(Left, Right));
}

// The legend: a square of each colour and what it stands for.
void LegendLines(cairo_t* Cairo, TWriter& Writer, const TForm1& Form) {
  std::vector<TLegendEntry> Entries;
  for (const TLegendEntry& E : Legend(Form)) Entries.push_back(E);
  if (StateOf(Form).Load) Entries.push_back(LoadLegendEntry(Form));
  if (StateOf(Form).CircleDiagram)
    for (const TLegendEntry& E : CircleLegend()) Entries.push_back(E);
  for (const TLegendEntry& E : Entries) {
    Writer.Skip(kTextSize);
    // The colour is set for each entry because Show leaves the context black. The square is 7.5
    // points wide and stands on the text's baseline.
    SetColor(Cairo, E.Color);
    cairo_rectangle(Cairo, kMargin, Writer.Y() - kTextSize * 0.75, kTextSize * 0.75,
                    kTextSize * 0.75);
    cairo_fill(Cairo);
    Writer.Show(kMargin + kTextSize * 1.25, Writer.Y(), E.Text, kTextSize);
    Writer.Skip(kTextSize * (kLine - 1));
  }
}

// Cairo calls this from C code, which an exception must not cross. A failed insert is therefore
// returned as a status, which cairo keeps on the surface until Check turns it into EExportError.
cairo_status_t Append(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* Bytes = static_cast<std::vector<std::uint8_t>*>(Closure);
  try {
    Bytes->insert(Bytes->end(), Data, Data + Length);
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t Status) {
  if (Status != CAIRO_STATUS_SUCCESS)
    throw EExportError(std::string("cannot write the PDF: ") + cairo_status_to_string(Status));
}

}  // namespace

std::vector<std::uint8_t> HandoutPdf(const TForm1& Form, const THandout& Handout) {
  const double PageWidth = Handout.Letter ? kLetterWidth : kA4Width;
  const double PageHeight = Handout.Letter ? kLetterHeight : kA4Height;
  const double Width = PageWidth - 2 * kMargin;
  // Declared before Surface so that it is destroyed after it: when an exception leaves the
  // function, destroying the surface may still send bytes to Append.
  std::vector<std::uint8_t> Bytes;
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> Surface(
      cairo_pdf_surface_create_for_stream(Append, &Bytes, PageWidth, PageHeight),
      cairo_surface_destroy);
  Check(cairo_surface_status(Surface.get()));
  cairo_pdf_surface_set_metadata(Surface.get(), CAIRO_PDF_METADATA_TITLE, "Ferrodyn");
  {
    // The block ends the context's life before the surface is finished.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> Owner(cairo_create(Surface.get()),
                                                                   cairo_destroy);
    cairo_t* const Cairo = Owner.get();
    // Page 1: the whole state.
    TWriter Writer(Cairo, Width);
    Writer.Line(Tr("Ferrodyn: the induction machine"), kTitleSize);
    Writer.Skip(4);
    for (const std::string& Line : SettingsInWords(Form)) Writer.Paragraph(Line, kTextSize);
    Writer.Skip(4);
    Writer.Line(Tr("This state in the page:"), kTextSize);
    TLinkRequest Request;
    Request.State = StateOf(Form);
    // The link should reopen what the handout shows, so pictures without words also switch the
    // labels off in the linked state.
    if (!Handout.Words) Request.State.Labels = false;
    // The first language goes without saying in the link; only another one is named.
    if (Language() != Languages().front()) Request.Language = Language();
    std::string Link = kPageFile;
    if (const std::string Query = LinkQuery(Request); !Query.empty()) Link += "?" + Query;
    Writer.Line(Link, kLinkSize, 0x804000);
    Writer.Skip(6);
    const TScene Window = WindowScene(Form, kVectorResolution, Handout.Words);
    // The window's picture may take at most 1 / 2.6 of the page's height, 323.8 points on A4, to
    // leave room for the table and the legend.
    Writer.Skip(DrawPicture(Cairo, Window, kMargin, Writer.Y(), Width, PageHeight / 2.6));
    Writer.Skip(6);
    ReadoutsTable(Writer, Form, Width);
    Writer.Skip(6);
    LegendLines(Cairo, Writer, Form);
    cairo_show_page(Cairo);
    // A page for each view, with its caption.
    for (const TPictureEntry& Picture : kPictures) {
      const TControlWords Words = WordsOf(Picture.Id);
      Writer.MoveTo(kMargin);
      Writer.Line(Tr(Words.Caption), kHeadingSize);
      Writer.Paragraph(Tr(Words.Hint), kTextSize);
      Writer.Skip(8);
      // The picture gets the height left between the caption and the bottom margin. Its own height
      // is not needed, as the page ends after it.
      static_cast<void>(DrawPicture(Cairo,
                                    Form.SceneOf(Picture.View, kVectorResolution, Handout.Words),
                                    kMargin, Writer.Y(), Width, PageHeight - kMargin - Writer.Y()));
      cairo_show_page(Cairo);
    }
    // Drawing errors are kept in the context, so they must be read before it is destroyed.
    Check(cairo_status(Cairo));
  }
  // Finishing sends the rest of the document through Append, so Bytes is complete only after this
  // call, and a failure in that last part shows only in the check below.
  cairo_surface_finish(Surface.get());
  Check(cairo_surface_status(Surface.get()));
  return Bytes;
}

}  // namespace ferrodyn
