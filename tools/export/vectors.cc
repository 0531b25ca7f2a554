#include "tools/export/vectors.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <memory>

#include "scene/geometry.h"
#include "scene/svg.h"
#include "state/arguments.h"
#include "tools/export/atomicfile.h"
#include "tools/export/pictures.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

void SetColor(cairo_t* Cairo, TColor Color) {
  cairo_set_source_rgb(Cairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                       ((Color >> 16) & 0xFF) / 255.0);
}

class TCairoSink final : public TGeometrySink {
 public:
  explicit TCairoSink(cairo_t* Cairo) : FCairo(Cairo) {}

  void Fill(std::span<const TDevicePoint> Points, TColor Color) override {
    Path(Points, true);
    SetColor(FCairo, Color);
    cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(FCairo);
  }

  void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
              TColor Color) override {
    Path(Points, Closed);
    SetColor(FCairo, Color);
    cairo_set_line_width(FCairo, Width);
    cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(FCairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(FCairo);
  }

  void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) override {
    cairo_save(FCairo);
    cairo_rectangle(FCairo, Left, Top, Right - Left, Bottom - Top);
    cairo_clip(FCairo);
    if (Opaque) {
      SetColor(FCairo, clWhite);
      cairo_paint(FCairo);
    }
  }

  void EndLayer() override { cairo_restore(FCairo); }

 private:
  void Path(std::span<const TDevicePoint> Points, bool Closed) {
    cairo_new_path(FCairo);
    for (const TDevicePoint& P : Points) cairo_line_to(FCairo, P.X, P.Y);
    if (Closed) cairo_close_path(FCairo);
  }

  cairo_t* FCairo;
};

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

void WriteSvgs(const TForm1& Form, const std::string& Folder) {
  const std::vector<TScene> Scenes = PictureScenes(Form, kVectorResolution);
  const std::vector<std::string> Names = PictureFiles(".svg");
  std::array<std::unique_ptr<TAtomicFile>, kExportedPictures.size()> Files;
  for (std::size_t I = 0; I < Files.size(); ++I) {
    const std::string Text = Svg(Scenes[I]);
    Files[I] = std::make_unique<TAtomicFile>(Folder + "/" + Names[I]);
    Files[I]->Write(Text.data(), Text.size());
  }
  for (const std::unique_ptr<TAtomicFile>& File : Files) File->Commit();
}

std::vector<std::uint8_t> EncodePdf(const std::vector<TScene>& Pages) {
  std::vector<std::uint8_t> Bytes;
  if (Pages.empty()) throw EExportError("cannot write a PDF without pages");
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> Surface(
      cairo_pdf_surface_create_for_stream(Append, &Bytes, Pages[0].Width, Pages[0].Height),
      cairo_surface_destroy);
  Check(cairo_surface_status(Surface.get()));
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> Cairo(cairo_create(Surface.get()),
                                                                   cairo_destroy);
    for (const TScene& Page : Pages) {
      cairo_pdf_surface_set_size(Surface.get(), Page.Width, Page.Height);
      SetColor(Cairo.get(), clWhite);
      cairo_paint(Cairo.get());
      TCairoSink Sink(Cairo.get());
      DrawGeometry(Page, 1, Sink);
      cairo_show_page(Cairo.get());
    }
    Check(cairo_status(Cairo.get()));
  }
  cairo_surface_finish(Surface.get());
  Check(cairo_surface_status(Surface.get()));
  return Bytes;
}

void WritePdf(const TForm1& Form, const std::string& File) {
  std::vector<TScene> Scenes = PictureScenes(Form, kVectorResolution);
  // The window first, then the views in the window's order, then the power flow.
  std::vector<TScene> Pages;
  Pages.push_back(std::move(Scenes[3]));
  for (const std::size_t I : {0, 1, 2, 4}) Pages.push_back(std::move(Scenes[I]));
  const std::vector<std::uint8_t> Bytes = EncodePdf(Pages);
  TAtomicFile Out(File);
  Out.Write(Bytes.data(), Bytes.size());
  Out.Commit();
}

}  // namespace ferrodyn
