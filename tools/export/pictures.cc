#include "tools/export/pictures.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <unordered_map>

#include "state/arguments.h"
#include "tools/export/atomicfile.h"
#include "tools/export/outputcheck.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

constexpr std::size_t kMaxPaletteColours = 256;

// The views are flat colour with few colours, stored as palette indexes. Measured on the four
// pictures at position -20 (section, phasor, chart, window; 2 to 4 bits a pixel): with no row
// filter, deflate level 6 writes 10.6 KB in about 4 ms, level 9 9.7 KB in about 20 ms (the long
// runs make its match search slow); adaptive filtering only adds bytes to palette rows (12.8 KB
// at level 6, 11.7 KB at level 9). So: level 6, no filter. RGB pictures, of more than 256
// colours, which the window never makes, keep adaptive filtering.
constexpr int kDeflateLevel = 6;

// The pixels to encode, row by row from the top, each 0xAABBGGRR.
struct TPixelRows {
  std::span<const std::uint32_t> Pixels;
  int Width = 0;
  int Height = 0;
};

// How a picture is stored: the palette of its colours, in the order first seen, and the fewest
// bits a pixel that index them; or, beyond 256 colours, 8-bit RGB; or, for a picture with
// transparency, 8-bit RGBA.
struct TPngLayout {
  int ColourType = PNG_COLOR_TYPE_PALETTE;
  int BitDepth = 8;
  std::vector<png_color> Palette;
  std::unordered_map<std::uint32_t, std::uint8_t> IndexOf;  // pixel to palette index
};

int PaletteBitDepth(std::size_t Colours) {
  if (Colours <= 2) return 1;
  if (Colours <= 4) return 2;
  if (Colours <= 16) return 4;
  return 8;
}

TPngLayout LayOut(const TBitmap& Picture) {
  TPngLayout Layout;
  std::uint32_t Last = 0;  // never a stored pixel: those are opaque
  for (const std::uint32_t P : Picture.Pixels()) {
    if (P == Last) continue;
    Last = P;
    if (Layout.IndexOf.contains(P)) continue;
    if (Layout.IndexOf.size() == kMaxPaletteColours) {
      Layout.ColourType = PNG_COLOR_TYPE_RGB;
      Layout.BitDepth = 8;
      Layout.Palette.clear();
      Layout.IndexOf.clear();
      return Layout;
    }
    Layout.IndexOf.emplace(P, static_cast<std::uint8_t>(Layout.Palette.size()));
    Layout.Palette.push_back(png_color{static_cast<png_byte>(P), static_cast<png_byte>(P >> 8),
                                       static_cast<png_byte>(P >> 16)});
  }
  Layout.BitDepth = PaletteBitDepth(Layout.Palette.size());
  return Layout;
}

// The bytes of one stored row.
std::size_t RowBytes(const TPngLayout& Layout, std::size_t Width) {
  switch (Layout.ColourType) {
    case PNG_COLOR_TYPE_RGB:
      return 3 * Width;
    case PNG_COLOR_TYPE_RGBA:
      return 4 * Width;
    default:
      return (Width * static_cast<std::size_t>(Layout.BitDepth) + 7) / 8;
  }
}

// Row Y of Picture as the PNG stores it, into Row: 3 bytes a pixel for RGB, 4 for RGBA, else
// the palette indexes packed from the high bits down, the last byte padded with zero bits.
void PackRow(const TPixelRows& Picture, int Y, const TPngLayout& Layout, std::uint8_t* Row) {
  const std::size_t Width = static_cast<std::size_t>(Picture.Width);
  const std::uint32_t* From = Picture.Pixels.data() + static_cast<std::size_t>(Y) * Width;
  if (Layout.ColourType == PNG_COLOR_TYPE_RGB || Layout.ColourType == PNG_COLOR_TYPE_RGBA) {
    const int Bytes = Layout.ColourType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    for (std::size_t X = 0; X < Width; ++X)
      for (int B = 0; B < Bytes; ++B) *Row++ = static_cast<std::uint8_t>(From[X] >> (8 * B));
    return;
  }
  const int Depth = Layout.BitDepth;
  std::uint32_t Last = 0;
  unsigned Index = 0;
  unsigned Byte = 0;
  int Filled = 0;  // bits of Byte in use
  for (std::size_t X = 0; X < Width; ++X) {
    if (From[X] != Last) {
      Last = From[X];
      Index = Layout.IndexOf.find(Last)->second;
    }
    Byte = Byte << Depth | Index;
    Filled += Depth;
    if (Filled == 8) {
      *Row++ = static_cast<std::uint8_t>(Byte);
      Byte = 0;
      Filled = 0;
    }
  }
  if (Filled > 0) *Row = static_cast<std::uint8_t>(Byte << (8 - Filled));
}

// Where libpng writes the file, and its message when it fails.
struct TPngSink {
  std::vector<std::uint8_t> Bytes;
  std::array<char, 200> Error{};
};

void OnPngError(png_structp Png, png_const_charp Message) {
  auto* Sink = static_cast<TPngSink*>(png_get_error_ptr(Png));
  std::snprintf(Sink->Error.data(), Sink->Error.size(), "%s", Message);
  png_longjmp(Png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp Png, png_bytep Data, std::size_t Size) {
  auto* Sink = static_cast<TPngSink*>(png_get_io_ptr(Png));
  bool Stored = true;
  try {
    Sink->Bytes.insert(Sink->Bytes.end(), Data, Data + Size);
  } catch (...) {
    Stored = false;
  }
  if (!Stored) png_error(Png, "out of memory");
}

void OnPngFlush(png_structp) {}

// Encodes Picture into Sink; false, with Sink.Error set, when libpng fails. libpng leaves a
// failing call by longjmp, so this frame holds nothing that needs a destructor; Row has room
// for one packed row.
bool WritePng(const TPixelRows& Picture, const TPngLayout& Layout, std::uint8_t* Row,
              TPngSink& Sink) {
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Sink, OnPngError, OnPngWarning);
  if (Png == nullptr) {
    std::snprintf(Sink.Error.data(), Sink.Error.size(), "out of memory");
    return false;
  }
  png_infop Info = png_create_info_struct(Png);
  if (Info == nullptr) {
    png_destroy_write_struct(&Png, nullptr);
    std::snprintf(Sink.Error.data(), Sink.Error.size(), "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(Png)) != 0) {
    png_destroy_write_struct(&Png, &Info);
    return false;
  }
  png_set_write_fn(Png, &Sink, OnPngWrite, OnPngFlush);
  const bool Palette = Layout.ColourType == PNG_COLOR_TYPE_PALETTE;
  png_set_compression_level(Png, kDeflateLevel);
  png_set_compression_strategy(Png, Z_DEFAULT_STRATEGY);
  png_set_filter(Png, PNG_FILTER_TYPE_BASE, Palette ? PNG_FILTER_NONE : PNG_ALL_FILTERS);
  png_set_IHDR(Png, Info, static_cast<png_uint_32>(Picture.Width),
               static_cast<png_uint_32>(Picture.Height), Layout.BitDepth, Layout.ColourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (Palette)
    png_set_PLTE(Png, Info, Layout.Palette.data(), static_cast<int>(Layout.Palette.size()));
  png_write_info(Png, Info);
  for (int Y = 0; Y < Picture.Height; ++Y) {
    PackRow(Picture, Y, Layout, Row);
    png_write_row(Png, Row);
  }
  png_write_end(Png, Info);
  png_destroy_write_struct(&Png, &Info);
  return true;
}

std::vector<std::uint8_t> Encode(const TPixelRows& Picture, const TPngLayout& Layout) {
  if (Picture.Width < 1 || Picture.Height < 1)
    throw EExportError("cannot encode a PNG picture of " + std::to_string(Picture.Width) + " x " +
                       std::to_string(Picture.Height) + " pixels");
  std::vector<std::uint8_t> Row(RowBytes(Layout, static_cast<std::size_t>(Picture.Width)));
  TPngSink Sink;
  if (!WritePng(Picture, Layout, Row.data(), Sink))
    throw EExportError(std::string("cannot encode a PNG picture: ") + Sink.Error.data());
  return std::move(Sink.Bytes);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& Picture, int Scale) {
  if (Scale <= 1)
    return Encode({Picture.Pixels(), Picture.Width(), Picture.Height()}, LayOut(Picture));
  // Row by row from the top, each colour first seen where it is in the picture itself, so the
  // palette is the picture's own.
  const std::size_t Width = static_cast<std::size_t>(Picture.Width());
  const std::size_t K = static_cast<std::size_t>(Scale);
  const std::span<const std::uint32_t> Pixels = Picture.Pixels();
  const std::size_t RowLength = Width * K;
  std::vector<std::uint32_t> Enlarged(Pixels.size() * K * K);
  for (std::size_t Y = 0; Y < static_cast<std::size_t>(Picture.Height()); ++Y) {
    std::uint32_t* const Row = Enlarged.data() + Y * K * RowLength;
    for (std::size_t X = 0; X < Width; ++X) std::fill_n(Row + X * K, K, Pixels[Y * Width + X]);
    for (std::size_t Copy = 1; Copy < K; ++Copy)
      std::copy_n(Row, RowLength, Row + Copy * RowLength);
  }
  return Encode({Enlarged, Picture.Width() * Scale, Picture.Height() * Scale}, LayOut(Picture));
}

std::vector<std::uint8_t> EncodePng(const TRgbaPicture& Picture) {
  if (Picture.Pixels.size() !=
      static_cast<std::size_t>(Picture.Width) * static_cast<std::size_t>(Picture.Height))
    throw EExportError("cannot encode a PNG picture: " + std::to_string(Picture.Pixels.size()) +
                       " pixels for " + std::to_string(Picture.Width) + " x " +
                       std::to_string(Picture.Height));
  TPngLayout Layout;
  Layout.ColourType = PNG_COLOR_TYPE_RGBA;
  return Encode({Picture.Pixels, Picture.Width, Picture.Height}, Layout);
}

std::vector<std::uint8_t> EncodePng(const TSharpPicture& Picture) {
  TPngLayout Layout;
  Layout.ColourType = PNG_COLOR_TYPE_RGB;
  return Encode({Picture.Pixels, Picture.Width, Picture.Height}, Layout);
}

std::vector<TScene> PictureScenes(const TForm1& Form, double Resolution, bool Words) {
  std::vector<TScene> Scenes;
  for (const TExportedPicture& Picture : kExportedPictures)
    Scenes.push_back(Picture.View ? Form.SceneOf(*Picture.View, Resolution, Words)
                                  : WindowScene(Form, Resolution, Words));
  return Scenes;
}

void WritePictures(TForm1& Form, const std::string& Folder, double Scale, bool Sharp, bool Words) {
  const std::unique_ptr<TBitmap> Window = WindowPicture(Form);
  std::array<const TBitmap*, kExportedPictures.size()> Pictures{};
  for (std::size_t I = 0; I < Pictures.size(); ++I)
    Pictures[I] = kExportedPictures[I].View ? &Form.ImageOf(*kExportedPictures[I].View).Picture()
                                            : Window.get();
  const std::vector<std::string> Names = PictureFiles(".png");
  const std::vector<TScene> Scenes =
      Sharp ? PictureScenes(Form, Scale, Words) : std::vector<TScene>();
  std::array<std::unique_ptr<TAtomicFile>, Pictures.size()> Files;
  for (std::size_t I = 0; I < Files.size(); ++I) {
    const std::vector<std::uint8_t> Bytes = Sharp
                                                ? EncodePng(Render(Scenes[I], Scale))
                                                : EncodePng(*Pictures[I], static_cast<int>(Scale));
    Files[I] = std::make_unique<TAtomicFile>(Folder + "/" + Names[I]);
    Files[I]->Write(Bytes.data(), Bytes.size());
  }
  for (const std::unique_ptr<TAtomicFile>& File : Files) File->Commit();
}

std::string SavePicturesInto(TForm1& Form, const std::string& Folder) {
  if (std::string Problem = CheckPictureFolder(Folder); !Problem.empty()) return Problem;
  try {
    WritePictures(Form, Folder);
  } catch (const std::exception& E) {  // EExportError, or memory that ran out
    return E.what();
  }
  return {};
}

}  // namespace ferrodyn
