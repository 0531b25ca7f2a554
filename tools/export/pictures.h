// The window's pictures as files: the three views as they are shown, and the three placed as in
// the window, without its controls.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

namespace ferrodyn {

class TForm1;

// A picture of the window's client size, white, with the three views' pictures at their places.
[[nodiscard]] QImage WindowPicture(TForm1& Form);

// Picture as a PNG file's bytes. Throws EExportError if Qt cannot encode it.
[[nodiscard]] QByteArray EncodePng(const QImage& Picture);

// Writes section.png, phasor.png, chart.png and window.png into Folder. All four are complete
// on disk before the first is renamed into place. Throws EExportError.
void WritePictures(TForm1& Form, const std::string& Folder);

}  // namespace ferrodyn
