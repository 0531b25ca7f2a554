#include "tools/export/pictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <array>
#include <memory>

#include "tools/export/arguments.h"
#include "tools/export/atomicfile.h"
#include "ui/ferrodyna.h"

namespace ferrodyn {

QImage WindowPicture(TForm1& Form) {
  QImage Picture(Form.size(), QImage::Format_RGB32);
  Picture.fill(Qt::white);
  QPainter Painter(&Picture);
  Painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (TImage* View : {Form.Image1, Form.Image2, Form.Image3})
    Painter.drawImage(View->pos(), View->Picture().Image());
  return Picture;
}

QByteArray EncodePng(const QImage& Picture) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, "png");
  if (!Writer.write(Picture))
    throw EExportError("cannot encode a PNG picture: " + Writer.errorString().toStdString());
  return Bytes;
}

void WritePictures(TForm1& Form, const std::string& Folder) {
  const std::array<QImage, 4> Pictures = {Form.Image1->Picture().Image(),
                                          Form.Image2->Picture().Image(),
                                          Form.Image3->Picture().Image(), WindowPicture(Form)};
  static_assert(std::size(kPictureFiles) == 4);
  std::array<std::unique_ptr<TAtomicFile>, 4> Files;
  for (std::size_t I = 0; I < Files.size(); ++I) {
    const QByteArray Bytes = EncodePng(Pictures[I]);
    Files[I] = std::make_unique<TAtomicFile>(Folder + "/" + std::string(kPictureFiles[I]));
    Files[I]->Write(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
  }
  for (const std::unique_ptr<TAtomicFile>& File : Files) File->Commit();
}

}  // namespace ferrodyn
