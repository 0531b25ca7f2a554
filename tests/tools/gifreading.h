// Reads an animated GIF back with giflib's DGifSlurp and composes its frames as a viewer shows
// them, for checking what the exporter wrote.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace ferrodyn {

// Where a frame's image lies on the screen, pixels.
struct TFrameRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TFrameRect&, const TFrameRect&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a rectangle when a
// comparison fails.
inline void PrintTo(const TFrameRect& R, std::ostream* Out) {
  *Out << R.Width << " x " << R.Height << " at (" << R.Left << ", " << R.Top << ")";
}

// Frames, Delays, Rects and LocalMaps run in parallel, one entry per image. When Ok is false they
// may still hold the images composed before the failure.
struct TDecodedGif {
  bool Ok = false;
  int Width = 0;
  int Height = 0;
  bool LoopsForever = false;
  // Each frame as shown once it is drawn: Width x Height pixels row by row, each $00BBGGRR.
  std::vector<std::vector<std::uint32_t>> Frames;
  std::vector<int> Delays;  // centiseconds
  std::vector<TFrameRect> Rects;
  std::vector<bool> LocalMaps;
};

// Accepts null, giving Ok false, and leaves closing Gif to the caller. The result holds copies, so
// it outlives Gif.
inline TDecodedGif ComposeGif(GifFileType* Gif) {
  TDecodedGif Out;
  if (Gif == nullptr || DGifSlurp(Gif) != GIF_OK) return Out;
  Out.Width = Gif->SWidth;
  Out.Height = Gif->SHeight;
  // One canvas serves all frames: each image is drawn over what the earlier ones left, and
  // disposal modes are not consulted.
  std::vector<std::uint32_t> Shown(
      static_cast<std::size_t>(Out.Width) * static_cast<std::size_t>(Out.Height), 0x000000);
  for (int I = 0; I < Gif->ImageCount; ++I) {
    const SavedImage& Image = Gif->SavedImages[I];
    // giflib keeps the application name and the data after it as successive blocks, so they are
    // matched in pairs. The data 1, 0, 0 is sub-block 1 with a 16-bit loop count of 0, meaning
    // endless.
    for (int E = 0; E + 1 < Image.ExtensionBlockCount; ++E) {
      const ExtensionBlock& B = Image.ExtensionBlocks[E];
      const ExtensionBlock& Next = Image.ExtensionBlocks[E + 1];
      if (B.Function == APPLICATION_EXT_FUNC_CODE && B.ByteCount == 11 &&
          std::memcmp(B.Bytes, "NETSCAPE2.0", 11) == 0 && Next.ByteCount == 3 &&
          Next.Bytes[0] == 1 && Next.Bytes[1] == 0 && Next.Bytes[2] == 0)
        Out.LoopsForever = true;
    }
    GraphicsControlBlock Control{};
    // Fails for an image without a graphics control block, so every image must have one for Ok to
    // become true.
    if (DGifSavedExtensionToGCB(Gif, I, &Control) != GIF_OK) return Out;
    const GifImageDesc& D = Image.ImageDesc;
    const ColorMapObject* Map = D.ColorMap != nullptr ? D.ColorMap : Gif->SColorMap;
    if (Map == nullptr) return Out;
    for (int Y = 0; Y < D.Height; ++Y)
      for (int X = 0; X < D.Width; ++X) {
        const int Index = Image.RasterBits[Y * D.Width + X];
        // A transparent pixel keeps the colour already on the canvas. Without transparency the
        // field is -1, which no index equals.
        if (Index == Control.TransparentColor) continue;
        const GifColorType C = Map->Colors[Index];
        const int ScreenX = D.Left + X, ScreenY = D.Top + Y;
        if (ScreenX >= Out.Width || ScreenY >= Out.Height) continue;
        // Red goes in the low byte: red 12, green 34, blue 56 gives 0x38220C.
        Shown[static_cast<std::size_t>(ScreenY) * static_cast<std::size_t>(Out.Width) +
              static_cast<std::size_t>(ScreenX)] =
            static_cast<std::uint32_t>(C.Red | C.Green << 8 | C.Blue << 16);
      }
    // Stores a copy, as later images go on changing Shown.
    Out.Frames.push_back(Shown);
    Out.Delays.push_back(Control.DelayTime);
    Out.Rects.push_back(TFrameRect{D.Left, D.Top, D.Width, D.Height});
    Out.LocalMaps.push_back(D.ColorMap != nullptr);
  }
  Out.Ok = true;
  return Out;
}

inline TDecodedGif DecodeGifFile(const std::string& Path) {
  int Error = 0;
  GifFileType* Gif = DGifOpenFileName(Path.c_str(), &Error);
  TDecodedGif Out = ComposeGif(Gif);
  if (Gif != nullptr) DGifCloseFile(Gif, &Error);
  return Out;
}

inline TDecodedGif DecodeGifBytes(const std::vector<std::uint8_t>& Bytes) {
  struct TReader {
    const std::vector<std::uint8_t>* Bytes;
    int Offset = 0;
  } Reader{&Bytes};
  const InputFunc Read = [](GifFileType* Gif, GifByteType* To, int Size) {
    auto* R = static_cast<TReader*>(Gif->UserData);
    // Hands out no more than is left: with 10 bytes, Offset 8 and Size 5 it gives 2, then 0.
    const int N = std::min<int>(Size, static_cast<int>(R->Bytes->size()) - R->Offset);
    std::memcpy(To, R->Bytes->data() + R->Offset, static_cast<std::size_t>(N));
    R->Offset += N;
    return N;
  };
  int Error = 0;
  GifFileType* Gif = DGifOpen(&Reader, Read, &Error);
  TDecodedGif Out = ComposeGif(Gif);
  if (Gif != nullptr) DGifCloseFile(Gif, &Error);
  return Out;
}

}  // namespace ferrodyn
