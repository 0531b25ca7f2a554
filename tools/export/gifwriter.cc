#include "tools/export/gifwriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/export/atomicfile.h"

namespace ferrodyn {

constexpr int kMaxColours = 256;
constexpr int kCubeLevels = 6;  // 0, 51, ..., 255 per channel

struct TGifRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A colour table: exact colours, or the colour cube. Index lookups cache the last colour, as
// pictures come in long runs of one colour.
class TGifPalette {
 public:
  // Collects the colours of Rect; more than 256 make it the cube.
  void Collect(const QImage& Picture, const TGifRect& Rect) {
    for (int Y = Rect.Top; Y < Rect.Top + Rect.Height && !FCube; ++Y) {
      const auto* Line = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
      for (int X = Rect.Left; X < Rect.Left + Rect.Width; ++X) {
        const QRgb C = Line[X] & 0xFFFFFF;
        if (C == FLast) continue;
        FLast = C;
        if (FIndex.contains(C)) continue;
        if (static_cast<int>(FColours.size()) == kMaxColours) {
          MakeCube();
          break;
        }
        FIndex.emplace(C, static_cast<std::uint8_t>(FColours.size()));
        FColours.push_back(C);
      }
    }
  }
  [[nodiscard]] bool Cube() const { return FCube; }
  [[nodiscard]] const std::vector<std::uint32_t>& Colours() const { return FColours; }
  [[nodiscard]] bool Holds(const TGifPalette& Other) const {
    if (FCube) return true;
    if (Other.FCube) return false;
    return std::all_of(Other.FColours.begin(), Other.FColours.end(),
                       [this](std::uint32_t C) { return FIndex.contains(C); });
  }
  // The index of C, which this palette holds (or its nearest cube colour).
  [[nodiscard]] std::uint8_t IndexOf(QRgb C) {
    C &= 0xFFFFFF;
    if (FCube) {
      const auto Level = [](unsigned V) { return (V + 25) / 51; };
      return static_cast<std::uint8_t>(
          (Level(qRed(C)) * kCubeLevels + Level(qGreen(C))) * kCubeLevels + Level(qBlue(C)));
    }
    if (C != FLastLookup) {
      FLastLookup = C;
      FLastIndex = FIndex.at(C);
    }
    return FLastIndex;
  }
  // A giflib colour map: the colours padded to a power of two, at least 2.
  [[nodiscard]] std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> Map() const {
    std::array<GifColorType, kMaxColours> Entries{};
    for (std::size_t I = 0; I < FColours.size(); ++I)
      Entries[I] = GifColorType{static_cast<GifByteType>(qRed(FColours[I])),
                                static_cast<GifByteType>(qGreen(FColours[I])),
                                static_cast<GifByteType>(qBlue(FColours[I]))};
    const int Size = 1 << GifBitSize(std::max<int>(2, static_cast<int>(FColours.size())));
    ColorMapObject* Map = GifMakeMapObject(Size, Entries.data());
    if (Map == nullptr) throw EExportError("cannot encode the GIF: out of memory");
    return {Map, GifFreeMapObject};
  }

 private:
  void MakeCube() {
    FCube = true;
    FIndex.clear();
    FColours.clear();
    for (unsigned R = 0; R < kCubeLevels; ++R)
      for (unsigned G = 0; G < kCubeLevels; ++G)
        for (unsigned B = 0; B < kCubeLevels; ++B)
          FColours.push_back(qRgb(R * 51, G * 51, B * 51) & 0xFFFFFF);
  }

  std::vector<std::uint32_t> FColours;
  std::unordered_map<std::uint32_t, std::uint8_t> FIndex;
  QRgb FLast = 0xFFFFFFFFu;  // never a colour: those have a zero top byte
  QRgb FLastLookup = 0xFFFFFFFFu;
  std::uint8_t FLastIndex = 0;
  bool FCube = false;
};

namespace {

// The smallest rectangle holding every pixel where A and B differ; 1 x 1 at the origin when
// they are equal (a GIF image cannot be empty).
TGifRect ChangedRect(const QImage& A, const QImage& B) {
  const int W = A.width(), H = A.height();
  const auto RowOf = [](const QImage& I, int Y) {
    return reinterpret_cast<const QRgb*>(I.constScanLine(Y));
  };
  const auto Same = [](QRgb P, QRgb Q) { return ((P ^ Q) & 0xFFFFFF) == 0; };
  int Top = 0;
  const auto RowSame = [&](int Y) {
    const QRgb *RA = RowOf(A, Y), *RB = RowOf(B, Y);
    for (int X = 0; X < W; ++X)
      if (!Same(RA[X], RB[X])) return false;
    return true;
  };
  while (Top < H && RowSame(Top)) ++Top;
  if (Top == H) return TGifRect{0, 0, 1, 1};
  int Bottom = H - 1;
  while (RowSame(Bottom)) --Bottom;
  int Left = W, Right = -1;
  for (int Y = Top; Y <= Bottom; ++Y) {
    const QRgb *RA = RowOf(A, Y), *RB = RowOf(B, Y);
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
  EGifSetGifVersion(FGif, true);
}

TGifWriter::~TGifWriter() {
  if (FGif != nullptr) {
    FSinkError = std::make_exception_ptr(EExportError("abandoned"));  // write no trailer
    int Error = 0;
    EGifCloseFile(FGif, &Error);
  }
}

void TGifWriter::Check(int Result) {
  if (FSinkError) std::rethrow_exception(FSinkError);
  if (Result != GIF_OK)
    throw EExportError(std::string("cannot encode the GIF: ") + GifErrorString(FGif->Error));
}

void TGifWriter::Start(const QImage& First) {
  if (First.width() < 1 || First.height() < 1 || First.width() > 65535 || First.height() > 65535)
    throw EExportError("cannot encode the GIF: a picture of " + std::to_string(First.width()) +
                       " x " + std::to_string(First.height()) + " pixels");
  FGlobal = std::make_unique<TGifPalette>();
  FGlobal->Collect(First, TGifRect{0, 0, First.width(), First.height()});
  Check(EGifPutScreenDesc(FGif, First.width(), First.height(), 8, 0, FGlobal->Map().get()));
  // Loop for ever (the application extension browsers read).
  static const char kLoopId[] = "NETSCAPE2.0";
  static const std::uint8_t kLoopForever[] = {1, 0, 0};
  Check(EGifPutExtensionLeader(FGif, APPLICATION_EXT_FUNC_CODE));
  Check(EGifPutExtensionBlock(FGif, 11, kLoopId));
  Check(EGifPutExtensionBlock(FGif, 3, kLoopForever));
  Check(EGifPutExtensionTrailer(FGif));
  FPrevious = QImage(First.size(), QImage::Format_RGB32);
}

void TGifWriter::AddFrame(const QImage& Source, int Delay) {
  const QImage Picture =
      Source.format() == QImage::Format_RGB32 || Source.format() == QImage::Format_ARGB32
          ? Source
          : Source.convertToFormat(QImage::Format_RGB32);
  if (FFrames == 0) Start(Picture);
  if (Picture.size() != FPrevious.size())
    throw EExportError("cannot encode the GIF: the pictures differ in size");

  const TGifRect Rect = FFrames == 0 ? TGifRect{0, 0, Picture.width(), Picture.height()}
                                     : ChangedRect(Picture, FPrevious);
  TGifPalette Local;
  Local.Collect(Picture, Rect);
  const bool UseGlobal = FGlobal->Holds(Local);
  TGifPalette& Used = UseGlobal ? *FGlobal : Local;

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
  Check(EGifPutImageDesc(FGif, Rect.Left, Rect.Top, Rect.Width, Rect.Height, false,
                         UseGlobal ? nullptr : Local.Map().get()));
  std::vector<GifPixelType> Row(static_cast<std::size_t>(Rect.Width));
  for (int Y = Rect.Top; Y < Rect.Top + Rect.Height; ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
    for (int X = 0; X < Rect.Width; ++X)
      Row[static_cast<std::size_t>(X)] = Used.IndexOf(Line[Rect.Left + X]);
    Check(EGifPutLine(FGif, Row.data(), Rect.Width));
  }
  // What a decoder now shows: the picture, or its cube colours where the cube was used.
  for (int Y = Rect.Top; Y < Rect.Top + Rect.Height; ++Y) {
    const auto* From = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
    auto* To = reinterpret_cast<QRgb*>(FPrevious.scanLine(Y));
    for (int X = Rect.Left; X < Rect.Left + Rect.Width; ++X)
      To[X] = Used.Cube() ? (Used.Colours()[Used.IndexOf(From[X])] | 0xFF000000u)
                          : (From[X] | 0xFF000000u);
  }
  ++FFrames;
}

void TGifWriter::Finish() {
  if (FFrames == 0) throw EExportError("cannot encode the GIF: no frames");
  int Error = 0;
  GifFileType* Gif = FGif;
  FGif = nullptr;
  const int Result = EGifCloseFile(Gif, &Error);
  if (FSinkError) std::rethrow_exception(FSinkError);
  if (Result != GIF_OK)
    throw EExportError(std::string("cannot encode the GIF: ") + GifErrorString(Error));
}

}  // namespace ferrodyn
