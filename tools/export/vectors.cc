/*
 * Turns the window's scenes into SVG documents and its handout into a PDF, writing each through an
 * atomic file that takes its final name only on commit.
 */
#include "tools/export/vectors.h"

#include <array>
#include <memory>

#include "scene/svg.h"
#include "state/arguments.h"
#include "tools/export/atomicfile.h"
#include "tools/export/pictures.h"
#include "window/ferrodyna.h"
#include "words/captions.h"

namespace ferrodyn {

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
  // A separate pass, so an exception while drawing or writing any picture comes before the first
  // Commit.
  for (const std::unique_ptr<TAtomicFile>& File : Files) File->Commit();
}

void WritePdf(const TForm1& Form, const std::string& File, const THandout& Handout) {
  const std::vector<std::uint8_t> Bytes = HandoutPdf(Form, Handout);
  TAtomicFile Out(File);
  Out.Write(Bytes.data(), Bytes.size());
  Out.Commit();
}

}  // namespace ferrodyn
