// A looping animated GIF written frame by frame, without holding the frames: the first frame's
// colours make the global table; a later frame stores only the rectangle that changed, with a
// local table for new colours. Over 256 colours fall back to the 6 x 6 x 6 colour cube.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

struct GifFileType;

namespace ferrodyn {

class TBitmap;
class TGifPalette;

class TGifWriter {
 public:
  // Receives the file's bytes in order; throws to abort the writing.
  using TSink = std::function<void(const std::uint8_t* Data, std::size_t Size)>;

  // Throws EExportError when giflib cannot start.
  explicit TGifWriter(TSink Sink);
  TGifWriter(const TGifWriter&) = delete;
  TGifWriter& operator=(const TGifWriter&) = delete;
  ~TGifWriter();

  // Appends Picture, shown for Delay centiseconds (0 ... 65535). Every picture has the first
  // one's size, at most 65535 x 65535. Throws EExportError, or what the sink threw.
  void AddFrame(const TBitmap& Picture, int Delay);
  // Writes the end of the file. Needs at least one frame; throws as AddFrame.
  void Finish();

  [[nodiscard]] int FrameCount() const { return FFrames; }

 private:
  friend int GifSinkWrite(GifFileType* Gif, const std::uint8_t* Data, int Size);
  void Check(int Result);
  void Start(const TBitmap& First);

  TSink FSink;
  std::exception_ptr FSinkError;
  GifFileType* FGif = nullptr;
  int FWidth = 0;
  int FHeight = 0;
  // The picture as a decoder shows it after the last frame, row by row, each $00BBGGRR.
  std::vector<std::uint32_t> FPrevious;
  std::unique_ptr<TGifPalette> FGlobal;
  int FFrames = 0;
};

}  // namespace ferrodyn
