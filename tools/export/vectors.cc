#include "tools/export/vectors.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <memory>

#include "scene/geometry.h"
#include "scene/svg.h"
#include "state/arguments.h"
#include "tools/export/atomicfile.h"
#include "tools/export/cairoscene.h"
#include "tools/export/pictures.h"
#include "window/ferrodyna.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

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

void WriteSvgs(const TForm1& Form, const std::string& Folder, bool Words) {
  const std::vector<TScene> Scenes = PictureScenes(Form, kVectorResolution, Words);
  const std::vector<std::string> Names = PictureFiles(".svg");
  std::array<std::unique_ptr<TAtomicFile>, kExportedPictures.size()> Files;
  for (std::size_t I = 0; I < Files.size(); ++I) {
    const std::optional<TPictureView> View = kExportedPictures[I].View;
    const std::string Title(View ? Tr(WordsOf(PictureOf(*View).Id).Caption) : "Ferrodyn");
    const std::string Text = Svg(Scenes[I], Title);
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
      cairo_set_source_rgb(Cairo.get(), 1, 1, 1);
      cairo_paint(Cairo.get());
      DrawSceneWithCairo(Cairo.get(), Page);
      cairo_show_page(Cairo.get());
    }
    Check(cairo_status(Cairo.get()));
  }
  cairo_surface_finish(Surface.get());
  Check(cairo_surface_status(Surface.get()));
  return Bytes;
}

void WritePdf(const TForm1& Form, const std::string& File, const THandout& Handout) {
  const std::vector<std::uint8_t> Bytes = HandoutPdf(Form, Handout);
  TAtomicFile Out(File);
  Out.Write(Bytes.data(), Bytes.size());
  Out.Commit();
}

}  // namespace ferrodyn
