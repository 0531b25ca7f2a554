/*
 * Cuts the square around the machine's disc out of the window's cross-section and shrinks it to an
 * RGBA picture by area averaging. Covers works out how much of each source pixel an icon pixel
 * takes along one axis; SectionIcon uses that one table for both rows and columns and multiplies
 * the two parts into a weight.
 */
#include "tools/export/icon.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/export/atomicfile.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

constexpr int kRadius = static_cast<int>(TForm1::kStatorOuterRadius);
constexpr int kSide = 2 * kRadius + 1;
static_assert(kSide == kMaxIconSize);

// The square pixels an icon pixel covers along one axis, from First on, and the part of each
// that it covers (1 for a whole pixel).
struct TCover {
  int First = 0;
  std::vector<double> Parts;
};

// The covers of the Size icon pixels along an axis of kSide square pixels.
std::vector<TCover> Covers(int Size) {
  const double Scale = static_cast<double>(kSide) / Size;
  std::vector<TCover> Result(static_cast<std::size_t>(Size));
  for (int I = 0; I < Size; ++I) {
    const double From = I * Scale;
    // The last pixel ends exactly at kSide, so rounding cannot make it reach past the square. With
    // a side of 5 and Size 2, pixel 0 gets First 0 and parts 1, 1, 0.5, and pixel 1 gets First 2
    // and parts 0.5, 1, 1.
    const double To = I + 1 == Size ? kSide : (I + 1) * Scale;
    TCover& Cover = Result[static_cast<std::size_t>(I)];
    Cover.First = static_cast<int>(std::floor(From));
    for (int K = Cover.First; K < To; ++K)
      Cover.Parts.push_back(std::fmin(To, K + 1.0) - std::fmax(From, static_cast<double>(K)));
  }
  return Result;
}

std::uint32_t Channel(double Value) {
  return static_cast<std::uint32_t>(std::lrint(Value));
}

}  // namespace

TRgbaPicture SectionIcon(TForm1& Form, int Size) {
  const TBitmap& Section = Form.Image1->Picture();
  const int Left = Form.State().FSectionCX - kRadius;
  const int Top = Form.State().FSectionCY - kRadius;
  const auto Kept = [&](int X, int Y) {
    const int DX = X - kRadius;
    const int DY = Y - kRadius;
    return DX * DX + DY * DY <= kRadius * kRadius;
  };
  const std::vector<TCover> Cover = Covers(Size);
  const double Area = static_cast<double>(kSide) / Size * kSide / Size;
  TRgbaPicture Icon{Size, Size, {}};
  Icon.Pixels.reserve(static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size));
  for (const TCover& Rows : Cover)
    for (const TCover& Columns : Cover) {
      double Alpha = 0;
      double Sum[3] = {0, 0, 0};
      for (std::size_t J = 0; J < Rows.Parts.size(); ++J)
        for (std::size_t I = 0; I < Columns.Parts.size(); ++I) {
          const int X = Columns.First + static_cast<int>(I);
          const int Y = Rows.First + static_cast<int>(J);
          if (!Kept(X, Y)) continue;
          const double Weight = Rows.Parts[J] * Columns.Parts[I];
          const TColor Colour = Section.Pixel(Left + X, Top + Y);
          Alpha += Weight;
          for (int C = 0; C < 3; ++C) Sum[C] += Weight * (Colour >> (8 * C) & 0xFF);
        }
      std::uint32_t Pixel = 0;
      // The colour is divided by the kept weight, not by the whole area, so the rim fades out
      // without darkening. A pixel with nothing kept stays 0, which also avoids dividing by zero.
      if (Alpha > 0) {
        Pixel = Channel(255 * Alpha / Area) << 24;
        for (int C = 0; C < 3; ++C) Pixel |= Channel(Sum[C] / Alpha) << (8 * C);
      }
      Icon.Pixels.push_back(Pixel);
    }
  return Icon;
}

void WriteIcon(TForm1& Form, int Size, const std::string& File) {
  const std::vector<std::uint8_t> Bytes = EncodePng(SectionIcon(Form, Size));
  // The PNG is encoded before the file is opened, so a failure there does not touch File.
  TAtomicFile Out(File);
  Out.Write(Bytes.data(), Bytes.size());
  Out.Commit();
}

}  // namespace ferrodyn
