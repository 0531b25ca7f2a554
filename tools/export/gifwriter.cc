/*
 * Encodes pictures of one size as a looping GIF through giflib. The first frame fixes the size and
 * the global colour table; each later frame carries only the rectangle that differs from what a
 * decoder shows by then, which FPrevious records. A frame uses the global table if that holds its
 * colours, else a table of its own, and more than 256 colours fall back to a fixed cube. Bytes
 * leave through the caller's sink, whose exceptions are held while giflib's C code runs and thrown
 * again afterwards.
 */
#include "tools/export/gifwriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "raster/bitmap.h"
#include "state/exporterror.h"

namespace ferrodyn {

constexpr int kMaxColours = 256;
constexpr int kCubeLevels = 6;  // 0, 51, ..., 255 per channel
// The top byte of a pixel is not part of its colour and is masked off before any comparison or
// lookup.
constexpr std::uint32_t kColourBits = 0xFFFFFF;

struct TGifRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

namespace {

// Channels of a colour $00BBGGRR.
constexpr unsigned RedOf(std::uint32_t C) {
  return C & 0xFF;
}
constexpr unsigned GreenOf(std::uint32_t C) {
  return (C >> 8) & 0xFF;
}
constexpr unsigned BlueOf(std::uint32_t C) {
  return (C >> 16) & 0xFF;
}

}  // namespace

// A colour table: exact colours, or the colour cube. Index lookups cache the last colour, as
// pictures come in long runs of one colour.
class TGifPalette {
 public:
  // Collects the colours of Rect in Picture; more than 256 make it the cube.
  void Collect(const TBitmap& Picture, const TGifRect& Rect) {
    const std::span<const std::uint32_t> Pixels = Picture.Pixels();
    const std::size_t Width = static_cast<std::size_t>(Picture.Width());
    // Stops at the colour that would be the 257th: the inner break leaves the row, FCube the loop
    // over rows.
    for (int Y = Rect.Top; Y < Rect.Top + Rect.Height && !FCube; ++Y) {
      const std::uint32_t* Line = Pixels.data() + static_cast<std::size_t>(Y) * Width;
      for (int X = Rect.Left; X < Rect.Left + Rect.Width; ++X) {
        const std::uint32_t C = Line[X] & kColourBits;
        if (C == FLast) continue;
        FLast = C;
        if (FIndex.contains(C)) continue;
        if (static_cast<int>(FColours.size()) == kMaxColours) {
          MakeCube();
          break;
        }
        // The index is the position in FColours, taken before the push: at most 255, so it fits
        // the byte.
        FIndex.emplace(C, static_cast<std::uint8_t>(FColours.size()));
        FColours.push_back(C);
      }
    }
  }
  [[nodiscard]] bool Cube() const { return FCube; }
  [[nodiscard]] const std::vector<std::uint32_t>& Colours() const { return FColours; }
  // Whether every colour of Other can be written with this palette. A cube takes any colour, if
  // only as its nearest; an exact palette never stands in for a cube.
  [[nodiscard]] bool Holds(const TGifPalette& Other) const {
    if (FCube) return true;
    if (Other.FCube) return false;
    return std::all_of(Other.FColours.begin(), Other.FColours.end(),
                       [this](std::uint32_t C) { return FIndex.contains(C); });
  }
  // The index of C, which this palette holds (or its nearest cube colour).
  [[nodiscard]] std::uint8_t IndexOf(std::uint32_t C) {
    C &= kColourBits;
    if (FCube) {
      // Rounds a channel to the nearest of the levels 0 to 5, which are 51 apart: 25 gives 0, 26
      // gives 1, and 100 gives 125 / 51 = 2, shown as 102.
      const auto Level = [](unsigned V) { return (V + 25) / 51; };
      return static_cast<std::uint8_t>(
          (Level(RedOf(C)) * kCubeLevels + Level(GreenOf(C))) * kCubeLevels + Level(BlueOf(C)));
    }
    if (C != FLastLookup) {
      FLastLookup = C;
      // Throws if C was never collected, so look up only colours for which Holds was true or which
      // this palette collected itself.
      FLastIndex = FIndex.at(C);
    }
    return FLastIndex;
  }
  // A giflib colour map: the colours padded to a power of two, at least 2.
  [[nodiscard]] std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> Map() const {
    std::array<GifColorType, kMaxColours> Entries{};
    for (std::size_t I = 0; I < FColours.size(); ++I)
      Entries[I] = GifColorType{static_cast<GifByteType>(RedOf(FColours[I])),
                                static_cast<GifByteType>(GreenOf(FColours[I])),
                                static_cast<GifByteType>(BlueOf(FColours[I]))};
    // A GIF table's size is a power of two: 5 colours take 8 entries, the cube's 216 take 256. The
    // entries beyond the colours stay black and no pixel uses them.
    const int Size = 1 << GifBitSize(std::max<int>(2, static_cast<int>(FColours.size())));
    ColorMapObject* Map = GifMakeMapObject(Size, Entries.data());
    if (Map == nullptr) throw EExportError("cannot encode the GIF: out of memory");
    return {Map, GifFreeMapObject};
  }

 private:
  // Drops the exact colours for 6 x 6 x 6 = 216 fixed ones. Blue runs fastest and red slowest, the
  // order IndexOf computes: levels 1, 2, 3 are entry (1 * 6 + 2) * 6 + 3 = 51.
  void MakeCube() {
    FCube = true;
    FIndex.clear();
    FColours.clear();
    for (unsigned R = 0; R < kCubeLevels; ++R)
      for (unsigned G = 0; G < kCubeLevels; ++G)
        for (unsigned B = 0; B < kCubeLevels; ++B)
          FColours.push_back(R * 51 | (G * 51) << 8 | (B * 51) << 16);
  }

  std::vector<std::uint32_t> FColours;
  std::unordered_map<std::uint32_t, std::uint8_t> FIndex;
  std::uint32_t FLast = 0xFFFFFFFFu;  // never a colour: those have a zero top byte
  std::uint32_t FLastLookup = 0xFFFFFFFFu;
  std::uint8_t FLastIndex = 0;
  bool FCube = false;
};

namespace {

// The smallest rectangle holding every pixel where the W x H pictures A and B differ; 1 x 1 at
// the origin when they are equal (a GIF image cannot be empty).
TGifRect ChangedRect(const std::uint32_t* A, const std::uint32_t* B, int W, int H) {
  const auto Same = [](std::uint32_t P, std::uint32_t Q) { return ((P ^ Q) & kColourBits) == 0; };
  const auto RowOf = [W](const std::uint32_t* Picture, int Y) {
    return Picture + static_cast<std::size_t>(Y) * static_cast<std::size_t>(W);
  };
  int Top = 0;
  const auto RowSame = [&](int Y) {
    const std::uint32_t *RA = RowOf(A, Y), *RB = RowOf(B, Y);
    for (int X = 0; X < W; ++X)
      if (!Same(RA[X], RB[X])) return false;
    return true;
  };
  while (Top < H && RowSame(Top)) ++Top;
  if (Top == H) return TGifRect{0, 0, 1, 1};
  // Needs no lower bound: row Top is known to differ, so the search ends there at the latest.
  int Bottom = H - 1;
  while (RowSame(Bottom)) --Bottom;
  // Start values beyond both edges, so the first differing pixel sets them. Later rows are
  // searched only outside the range found so far, as only there can they widen it. Differences at
  // (3, 2) and (7, 5) give Left 3, Top 2, Width 5, Height 4.
  int Left = W, Right = -1;
  for (int Y = Top; Y <= Bottom; ++Y) {
    const std::uint32_t *RA = RowOf(A, Y), *RB = RowOf(B, Y);
    for (int X = 0; X < Left; ++X)
      if (!Same(RA[X], RB[X])) {
        Left = X;
        break;
      }
    for (int X = W - 1; X > Right; --X)
      if (!Same(RA[X], RB[X])) {
        Right = X;
        break;
      }
  }
  return TGifRect{Left, Top, Right - Left + 1, Bottom - Top + 1};
}

}  // namespace

// giflib's output callback. An exception must not pass through C code, so it is stored, and 0
// bytes written tells giflib of the failure. Once an error is stored nothing more reaches the
// sink.
int GifSinkWrite(GifFileType* Gif, const std::uint8_t* Data, int Size) {
  auto* Writer = static_cast<TGifWriter*>(Gif->UserData);
  if (Writer->FSinkError) return 0;
  try {
    Writer->FSink(Data, static_cast<std::size_t>(Size));
    return Size;
  } catch (...) {
    Writer->FSinkError = std::current_exception();
    return 0;
  }
}

TGifWriter::TGifWriter(TSink Sink) : FSink(std::move(Sink)) {
  int Error = 0;
  FGif = EGifOpen(this, GifSinkWrite, &Error);
  if (FGif == nullptr)
    throw EExportError(std::string("cannot encode the GIF: ") + GifErrorString(Error));
  // Must precede the screen descriptor, which writes the version: the delay and loop extensions
  // belong to GIF89a.
  EGifSetGifVersion(FGif, true);
}

TGifWriter::~TGifWriter() {
  if (FGif != nullptr) {
    // Closing is still needed to free giflib's memory, but it also writes; the stored error makes
    // GifSinkWrite refuse those bytes.
    FSinkError = std::make_exception_ptr(EExportError("abandoned"));  // write no trailer
    int Error = 0;
    EGifCloseFile(FGif, &Error);
  }
}

void TGifWriter::Check(int Result) {
  // The sink's own exception goes first: it tells the cause, where giflib knows only that a write
  // failed.
  if (FSinkError) std::rethrow_exception(FSinkError);
  if (Result != GIF_OK)
    throw EExportError(std::string("cannot encode the GIF: ") + GifErrorString(FGif->Error));
}

void TGifWriter::Start(const TBitmap& First) {
  // The format stores width and height in 16 bits.
  if (First.Width() < 1 || First.Height() < 1 || First.Width() > 65535 || First.Height() > 65535)
    throw EExportError("cannot encode the GIF: a picture of " + std::to_string(First.Width()) +
                       " x " + std::to_string(First.Height()) + " pixels");
  FGlobal = std::make_unique<TGifPalette>();
  FGlobal->Collect(First, TGifRect{0, 0, First.Width(), First.Height()});
  // giflib copies the colour map, so the temporary may go at the end of this statement. The 8 is
  // the colour resolution in bits.
  Check(EGifPutScreenDesc(FGif, First.Width(), First.Height(), 8, 0, FGlobal->Map().get()));
  // Loop for ever (the application extension browsers read).
  static const char kLoopId[] = "NETSCAPE2.0";
  static const std::uint8_t kLoopForever[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(FGif, APPLICATION_EXT_FUNC_CODE));
  Check(EGifPutExtensionBlock(FGif, 11, kLoopId));
  Check(EGifPutExtensionBlock(FGif, 3, kLoopForever));
  Check(EGifPutExtensionTrailer(FGif));
  FWidth = First.Width();
  FHeight = First.Height();
  FPrevious.assign(First.Pixels().size(), 0);
}

void TGifWriter::AddFrame(const TBitmap& Picture, int Delay) {
  if (FFrames == 0) Start(Picture);
  if (Picture.Width() != FWidth || Picture.Height() != FHeight)
    throw EExportError("cannot encode the GIF: the pictures differ in size");

  const std::uint32_t* Pixels = Picture.Pixels().data();
  // The first frame covers the whole picture, so FPrevious is filled from it completely.
  const TGifRect Rect = FFrames == 0 ? TGifRect{0, 0, FWidth, FHeight}
                                     : ChangedRect(Pixels, FPrevious.data(), FWidth, FHeight);
  TGifPalette Local;
  Local.Collect(Picture, Rect);
  const bool UseGlobal = FGlobal->Holds(Local);
  TGifPalette& Used = UseGlobal ? *FGlobal : Local;

  // Each frame stays on the screen when the next one comes, which is what allows a frame to hold
  // only its changed rectangle.
  GraphicsControlBlock Control{DISPOSE_DO_NOT, false, std::clamp(Delay, 0, 65535),
                               NO_TRANSPARENT_COLOR};
  GifByteType Extension[4];
  const std::size_t Length = EGifGCBToExtension(&Control, Extension);
  Check(EGifPutExtension(FGif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(Length), Extension));
  if (UseGlobal && FGif->Image.ColorMap != nullptr) {
    // giflib (5.2.1) forgets the previous frame's local table, without freeing it, when a
    // frame has none: free it here.
    GifFreeMapObject(FGif->Image.ColorMap);
    FGif->Image.ColorMap = nullptr;
  }
  // Without a map of its own the frame refers to the global table, which saves up to 768 bytes a
  // frame.
  Check(EGifPutImageDesc(FGif, Rect.Left, Rect.Top, Rect.Width, Rect.Height, false,
                         UseGlobal ? nullptr : Local.Map().get()));
  const std::size_t Stride = static_cast<std::size_t>(FWidth);
  std::vector<GifPixelType> Row(static_cast<std::size_t>(Rect.Width));
  for (int Y = Rect.Top; Y < Rect.Top + Rect.Height; ++Y) {
    const std::uint32_t* Line = Pixels + static_cast<std::size_t>(Y) * Stride;
    for (int X = 0; X < Rect.Width; ++X)
      Row[static_cast<std::size_t>(X)] = Used.IndexOf(Line[Rect.Left + X]);
    Check(EGifPutLine(FGif, Row.data(), Rect.Width));
  }
  // What a decoder now shows: the picture, or its cube colours where the cube was used.
  for (int Y = Rect.Top; Y < Rect.Top + Rect.Height; ++Y) {
    const std::uint32_t* From = Pixels + static_cast<std::size_t>(Y) * Stride;
    std::uint32_t* To = FPrevious.data() + static_cast<std::size_t>(Y) * Stride;
    for (int X = Rect.Left; X < Rect.Left + Rect.Width; ++X)
      To[X] = Used.Cube() ? Used.Colours()[Used.IndexOf(From[X])] : (From[X] & kColourBits);
  }
  ++FFrames;
}

void TGifWriter::Finish() {
  if (FFrames == 0) throw EExportError("cannot encode the GIF: no frames");
  int Error = 0;
  GifFileType* Gif = FGif;
  // Cleared before the close, which ends giflib's object, so that the destructor does not close it
  // again if an error is thrown below.
  FGif = nullptr;
  // The close writes the trailer through the sink, so a sink error can still arise here.
  const int Result = EGifCloseFile(Gif, &Error);
  if (FSinkError) std::rethrow_exception(FSinkError);
  if (Result != GIF_OK)
    throw EExportError(std::string("cannot encode the GIF: ") + GifErrorString(Error));
}

}  // namespace ferrodyn
