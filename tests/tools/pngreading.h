// Reads PNG files back with libpng, and compares pictures pixel by pixel, for checking what the
// exporter wrote against the window's bitmaps.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "raster/bitmap.h"
#include "tools/export/pictures.h"

namespace ferrodyn {

// A picture's pixels row by row from the top, each $00BBGGRR.
struct TPixelGrid {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  [[nodiscard]] std::uint32_t At(int X, int Y) const {
    return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(X)];
  }
};

inline TPixelGrid GridOf(const TBitmap& Picture) {
  TPixelGrid Grid{Picture.Width(), Picture.Height(), {}};
  Grid.Pixels.reserve(Picture.Pixels().size());
  for (int Y = 0; Y < Grid.Height; ++Y)
    for (int X = 0; X < Grid.Width; ++X) Grid.Pixels.push_back(Picture.Pixel(X, Y));
  return Grid;
}

// The Width x Height part of Grid whose top left pixel is (Left, Top), which lies inside.
inline TPixelGrid Crop(const TPixelGrid& Grid, int Left, int Top, int Width, int Height) {
  TPixelGrid Part{Width, Height, {}};
  for (int Y = Top; Y < Top + Height; ++Y)
    for (int X = Left; X < Left + Width; ++X) Part.Pixels.push_back(Grid.At(X, Y));
  return Part;
}

// Equal sizes and pixels; a failure names the size or the first pixel that differs.
inline testing::AssertionResult SamePixels(const TPixelGrid& A, const TPixelGrid& B) {
  if (A.Width != B.Width || A.Height != B.Height || A.Pixels.size() != B.Pixels.size())
    return testing::AssertionFailure()
           << A.Width << " x " << A.Height << " against " << B.Width << " x " << B.Height;
  int Differing = 0;
  std::size_t First = 0;
  for (std::size_t I = A.Pixels.size(); I-- > 0;)
    if (A.Pixels[I] != B.Pixels[I]) {
      ++Differing;
      First = I;
    }
  if (Differing == 0) return testing::AssertionSuccess();
  const std::size_t W = static_cast<std::size_t>(A.Width);
  const auto Hex = [](std::uint32_t Colour) {
    char Text[16];
    std::snprintf(Text, sizeof Text, "$%06X", static_cast<unsigned>(Colour));
    return std::string(Text);
  };
  return testing::AssertionFailure()
         << Differing << " pixels differ, the first at (" << First % W << ", " << First / W
         << "): " << Hex(A.Pixels[First]) << " against " << Hex(B.Pixels[First]);
}

// A decoded PNG: every pixel must be opaque.
struct TDecodedPng {
  bool Ok = false;
  TPixelGrid Picture;
};

namespace png_reading {

// Every pixel as 0xAABBGGRR, or nothing when the file does not decode.
inline std::optional<TRgbaPicture> ReadRgba(png_image& Image, bool Begun) {
  if (!Begun) return std::nullopt;
  Image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> Rgba(PNG_IMAGE_SIZE(Image));
  if (png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr) == 0) {
    png_image_free(&Image);
    return std::nullopt;
  }
  TRgbaPicture Out{static_cast<int>(Image.width), static_cast<int>(Image.height), {}};
  for (std::size_t I = 0; I + 3 < Rgba.size(); I += 4)
    Out.Pixels.push_back(Rgba[I] | Rgba[I + 1] << 8 | Rgba[I + 2] << 16 |
                         static_cast<std::uint32_t>(Rgba[I + 3]) << 24);
  return Out;
}

inline TDecodedPng Finish(png_image& Image, bool Begun) {
  TDecodedPng Out;
  const std::optional<TRgbaPicture> Rgba = ReadRgba(Image, Begun);
  if (!Rgba) return Out;
  Out.Picture.Width = Rgba->Width;
  Out.Picture.Height = Rgba->Height;
  for (const std::uint32_t Pixel : Rgba->Pixels) {
    if (Pixel >> 24 != 0xFF) return Out;
    Out.Picture.Pixels.push_back(Pixel & ~kOpaque);
  }
  Out.Ok = true;
  return Out;
}

}  // namespace png_reading

inline TDecodedPng DecodePngFile(const std::string& Path) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  return png_reading::Finish(Image, png_image_begin_read_from_file(&Image, Path.c_str()) != 0);
}

inline TDecodedPng DecodePngBytes(const std::vector<std::uint8_t>& Bytes) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  return png_reading::Finish(
      Image, png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size()) != 0);
}

// A PNG with its transparency, each pixel 0xAABBGGRR; nothing when it does not decode.
inline std::optional<TRgbaPicture> DecodeRgbaPngFile(const std::string& Path) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  return png_reading::ReadRgba(Image, png_image_begin_read_from_file(&Image, Path.c_str()) != 0);
}

inline std::optional<TRgbaPicture> DecodeRgbaPngBytes(const std::vector<std::uint8_t>& Bytes) {
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  return png_reading::ReadRgba(
      Image, png_image_begin_read_from_memory(&Image, Bytes.data(), Bytes.size()) != 0);
}

}  // namespace ferrodyn
