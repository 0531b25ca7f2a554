#include "raster/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace ferrodyn {

namespace {

// Shapes are measured in half pixels. A polygon is filled where the pixels' points (2X, 2Y) lie
// inside it; a wide pen covers the pixels whose centres (2X + 1, 2Y + 1) lie within its reach.
constexpr std::int64_t kPenSample = 1;
constexpr std::int64_t kFillSample = 0;

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

int GFailCountdown = 0;  // > 0: the creation that brings it to 0 fails
int GLiveBitmaps = 0;

constexpr std::uint32_t kBlackPixel = kOpaque;
constexpr std::uint32_t kWhitePixel = kOpaque | clWhite;

std::uint32_t MonochromePixel(std::uint32_t Pixel) {
  if (Pixel == kWhitePixel || Pixel == kBlackPixel) return Pixel;
  return kOpaque | NearestMonochrome(Pixel & ~kOpaque);
}

// Floor and ceiling of N / D for D > 0.
Int128 FloorDiv(Int128 N, Int128 D) {
  const Int128 Q = N / D;
  return (N % D != 0 && N < 0) ? Q - 1 : Q;
}
Int128 CeilDiv(Int128 N, Int128 D) {
  const Int128 Q = N / D;
  return (N % D != 0 && N > 0) ? Q + 1 : Q;
}

// A * B as 256 bits (high, low), for comparing squared distances of far coordinates exactly.
std::pair<UInt128, UInt128> Multiply(UInt128 A, UInt128 B) {
  const UInt128 Mask = ~std::uint64_t{0};
  const UInt128 A0 = A & Mask, A1 = A >> 64, B0 = B & Mask, B1 = B >> 64;
  const UInt128 P00 = A0 * B0, P01 = A0 * B1, P10 = A1 * B0, P11 = A1 * B1;
  const UInt128 Middle = (P00 >> 64) + (P01 & Mask) + (P10 & Mask);
  const UInt128 Low = (P00 & Mask) | (Middle << 64);
  const UInt128 High = P11 + (P01 >> 64) + (P10 >> 64) + (Middle >> 64);
  return {High, Low};
}

UInt128 Magnitude(Int128 V) {
  return V < 0 ? static_cast<UInt128>(-(V + 1)) + 1 : static_cast<UInt128>(V);
}

// A * A <= B * C, for any signed A and non-negative B and C.
bool SquareAtMost(Int128 A, UInt128 B, UInt128 C) {
  const UInt128 M = Magnitude(A);
  return Multiply(M, M) <= Multiply(B, C);
}

}  // namespace

TColor NearestMonochrome(TColor Color) {
  const int R = Color & 0xFF, G = (Color >> 8) & 0xFF, B = (Color >> 16) & 0xFF;
  const int ToBlack = R * R + G * G + B * B;
  const int ToWhite = (255 - R) * (255 - R) + (255 - G) * (255 - G) + (255 - B) * (255 - B);
  return ToBlack <= ToWhite ? clBlack : clWhite;
}

// --- TBitmapCanvas ---

std::uint32_t TBitmapCanvas::Shown(TColor Color) const {
  Color &= clWhite;
  return kOpaque | (FOwner.FMonochrome ? NearestMonochrome(Color) : Color);
}

// Bresenham's line from From to To, both ends included, in closed form: along the major axis
// step k lands on minor offset floor((2 k minor + major) / (2 major)), halves rounding towards
// the step. Only the steps whose major coordinate lies inside the bitmap are visited.
void TBitmapCanvas::ThinLine(TPoint From, TPoint To, std::uint32_t Pixel) {
  const std::int64_t W = FOwner.FWidth, H = FOwner.FHeight;
  const std::int64_t X0 = From.X, Y0 = From.Y, X1 = To.X, Y1 = To.Y;
  if (std::max(X0, X1) < 0 || std::min(X0, X1) >= W || std::max(Y0, Y1) < 0 ||
      std::min(Y0, Y1) >= H)
    return;
  FOwner.FBlank = false;
  const bool XMajor = std::abs(X1 - X0) >= std::abs(Y1 - Y0);
  // Major and minor axis: start, direction, extent and the bitmap's size along it.
  const std::int64_t M0 = XMajor ? X0 : Y0, N0 = XMajor ? Y0 : X0;
  const std::int64_t MajorEnd = XMajor ? X1 : Y1, MinorEnd = XMajor ? Y1 : X1;
  const std::int64_t A = std::abs(MajorEnd - M0), B = std::abs(MinorEnd - N0);
  const std::int64_t SM = MajorEnd < M0 ? -1 : 1, SN = MinorEnd < N0 ? -1 : 1;
  const std::int64_t MSize = XMajor ? W : H, NSize = XMajor ? H : W;
  // Steps k in [0, A] with 0 <= M0 + SM k < MSize.
  std::int64_t KLo = SM > 0 ? -M0 : M0 - (MSize - 1);
  std::int64_t KHi = SM > 0 ? MSize - 1 - M0 : M0;
  KLo = std::max<std::int64_t>(KLo, 0);
  KHi = std::min(KHi, A);
  if (KLo > KHi) return;
  if (A == 0) {
    FOwner.Row(static_cast<int>(Y0))[X0] = Pixel;
    return;
  }
  const std::int64_t TwoA = 2 * A, TwoB = 2 * B;
  const Int128 Start = static_cast<Int128>(TwoB) * KLo + A;
  std::int64_t Q = static_cast<std::int64_t>(Start / TwoA);
  std::int64_t R = static_cast<std::int64_t>(Start % TwoA);
  std::uint32_t* const Bits = FOwner.FPixels.data();
  for (std::int64_t K = KLo; K <= KHi; ++K) {
    const std::int64_t M = M0 + SM * K, N = N0 + SN * Q;
    if (N >= 0 && N < NSize) {
      const std::int64_t X = XMajor ? M : N, Y = XMajor ? N : M;
      Bits[Y * W + X] = Pixel;
    }
    R += TwoB;
    if (R >= TwoA) {
      R -= TwoA;
      ++Q;
    }
  }
}

// The pixels whose centres lie within Pen.Width / 2 of the segment: a line with round ends.
void TBitmapCanvas::WideLine(TPoint From, TPoint To, std::uint32_t Pixel) {
  const std::int64_t W = FOwner.FWidth, H = FOwner.FHeight;
  const std::int64_t Width = Pen.Width;  // the radius, in half pixels
  const std::int64_t Reach = Width / 2 + 1;
  const std::int64_t Left = std::max<std::int64_t>(std::min<std::int64_t>(From.X, To.X) - Reach, 0);
  const std::int64_t Right =
      std::min<std::int64_t>(std::max<std::int64_t>(From.X, To.X) + Reach, W - 1);
  const std::int64_t Top = std::max<std::int64_t>(std::min<std::int64_t>(From.Y, To.Y) - Reach, 0);
  const std::int64_t Bottom =
      std::min<std::int64_t>(std::max<std::int64_t>(From.Y, To.Y) + Reach, H - 1);
  if (Left > Right || Top > Bottom) return;
  FOwner.FBlank = false;
  const Int128 AX = 2 * static_cast<Int128>(From.X), AY = 2 * static_cast<Int128>(From.Y);
  const Int128 DX = 2 * (static_cast<Int128>(To.X) - From.X);
  const Int128 DY = 2 * (static_cast<Int128>(To.Y) - From.Y);
  const Int128 Length2 = DX * DX + DY * DY;
  const UInt128 Radius2 = static_cast<UInt128>(Width) * static_cast<UInt128>(Width);
  for (std::int64_t Y = Top; Y <= Bottom; ++Y) {
    std::uint32_t* const Row = FOwner.Row(static_cast<int>(Y));
    const Int128 VY = 2 * static_cast<Int128>(Y) + kPenSample - AY;
    for (std::int64_t X = Left; X <= Right; ++X) {
      const Int128 VX = 2 * static_cast<Int128>(X) + kPenSample - AX;
      const Int128 Along = VX * DX + VY * DY;
      bool Inside;
      if (Length2 == 0 || Along <= 0) {
        Inside = static_cast<UInt128>(VX * VX) + static_cast<UInt128>(VY * VY) <= Radius2;
      } else if (Along >= Length2) {
        const Int128 EX = VX - DX, EY = VY - DY;
        Inside = static_cast<UInt128>(EX * EX) + static_cast<UInt128>(EY * EY) <= Radius2;
      } else {
        Inside = SquareAtMost(VX * DY - VY * DX, Radius2, static_cast<UInt128>(Length2));
      }
      if (Inside) Row[X] = Pixel;
    }
  }
}

void TBitmapCanvas::Line(TPoint From, TPoint To, std::uint32_t Pixel) {
  if (Pen.Width <= 1)
    ThinLine(From, To, Pixel);
  else
    WideLine(From, To, Pixel);
}

void TBitmapCanvas::DoLine(TPoint From, TPoint To) {
  Line(From, To, Shown(Pen.Color));
}

void TBitmapCanvas::DoPolyline(std::span<const TPoint> Points) {
  const std::uint32_t Pixel = Shown(Pen.Color);
  for (std::size_t I = 1; I < Points.size(); ++I) Line(Points[I - 1], Points[I], Pixel);
}

// Scanline fill by the even-odd rule: on each row the edges crossing it (an edge holds its upper
// end, not its lower) are sorted, and the pixels between the first and second crossing, the
// third and fourth, and so on are filled: those whose points lie on or right of a left crossing
// and left of a right one.
void TBitmapCanvas::FillEvenOdd(std::span<const TPoint> Points, std::uint32_t Pixel) {
  const std::int64_t W = FOwner.FWidth, H = FOwner.FHeight;
  std::int64_t YMin = Points[0].Y, YMax = Points[0].Y;
  for (const TPoint& P : Points) {
    YMin = std::min<std::int64_t>(YMin, P.Y);
    YMax = std::max<std::int64_t>(YMax, P.Y);
  }
  const std::int64_t Top = std::max<std::int64_t>(YMin, 0);
  const std::int64_t Bottom = std::min<std::int64_t>(YMax, H - 1);
  if (Top > Bottom) return;
  std::vector<std::int64_t> Crossings;
  Crossings.reserve(Points.size());
  const std::size_t Count = Points.size();
  for (std::int64_t Y = Top; Y <= Bottom; ++Y) {
    const Int128 SampleY = 2 * static_cast<Int128>(Y) + kFillSample;
    Crossings.clear();
    for (std::size_t I = 0; I < Count; ++I) {
      const TPoint& P = Points[I];
      const TPoint& Q = Points[(I + 1) % Count];
      const Int128 PY = 2 * static_cast<Int128>(P.Y), QY = 2 * static_cast<Int128>(Q.Y);
      if (PY == QY) continue;
      if (SampleY < std::min(PY, QY) || SampleY >= std::max(PY, QY)) continue;
      // The crossing's x in half pixels is PX + (SampleY - PY) (QX - PX) / (QY - PY); the
      // first pixel at or right of it is the ceiling of (crossing - kFillSample) / 2.
      Int128 D = QY - PY;
      Int128 N = 2 * static_cast<Int128>(P.X) * D +
                 (SampleY - PY) * 2 * (static_cast<Int128>(Q.X) - P.X) - kFillSample * D;
      if (D < 0) {
        D = -D;
        N = -N;
      }
      const Int128 First = CeilDiv(N, 2 * D);
      Crossings.push_back(static_cast<std::int64_t>(std::clamp<Int128>(First, -1, W)));
    }
    std::sort(Crossings.begin(), Crossings.end());
    std::uint32_t* const Row = FOwner.Row(static_cast<int>(Y));
    for (std::size_t I = 0; I + 1 < Crossings.size(); I += 2) {
      const std::int64_t From = std::max<std::int64_t>(Crossings[I], 0);
      const std::int64_t To = std::min(Crossings[I + 1], W);
      if (From < To) {
        std::fill(Row + From, Row + To, Pixel);
        FOwner.FBlank = false;
      }
    }
  }
}

void TBitmapCanvas::DoPolygon(std::span<const TPoint> Points) {
  if (Points.empty() || FOwner.FPixels.empty()) return;
  FillEvenOdd(Points, Shown(Brush.Color));
  const std::uint32_t Pixel = Shown(Pen.Color);
  for (std::size_t I = 0; I < Points.size(); ++I)
    Line(Points[I], Points[(I + 1) % Points.size()], Pixel);
}

void TBitmapCanvas::DoDraw(int X, int Y, const TBitmap& Source) {
  // The rectangle of Source that lands inside this bitmap.
  const std::int64_t Left = std::max<std::int64_t>(0, -static_cast<std::int64_t>(X));
  const std::int64_t Top = std::max<std::int64_t>(0, -static_cast<std::int64_t>(Y));
  const std::int64_t Right =
      std::min<std::int64_t>(Source.FWidth, static_cast<std::int64_t>(FOwner.FWidth) - X);
  const std::int64_t Bottom =
      std::min<std::int64_t>(Source.FHeight, static_cast<std::int64_t>(FOwner.FHeight) - Y);
  if (Left >= Right || Top >= Bottom) return;
  // Copying a bitmap onto itself reads the pixels as they were before.
  std::vector<std::uint32_t> Copy;
  const std::uint32_t* SourceBits = Source.FPixels.data();
  if (&Source == &FOwner) {
    Copy = Source.FPixels;
    SourceBits = Copy.data();
  }
  const bool Map = FOwner.FMonochrome && !Source.FMonochrome;
  const bool And = CopyMode == TCopyMode::SrcAnd;
  const std::size_t Span = static_cast<std::size_t>(Right - Left);
  for (std::int64_t SY = Top; SY < Bottom; ++SY) {
    const std::uint32_t* From = SourceBits + SY * Source.FWidth + Left;
    std::uint32_t* To = FOwner.Row(static_cast<int>(SY + Y)) + (Left + X);
    if (!Map && !And) {
      std::copy(From, From + Span, To);
      continue;
    }
    for (std::size_t I = 0; I < Span; ++I) {
      const std::uint32_t Pixel = Map ? MonochromePixel(From[I]) : From[I];
      To[I] = And ? (To[I] & Pixel) | kOpaque : Pixel;
    }
  }
  FOwner.FBlank = false;
}

// --- TBitmap ---

std::unique_ptr<TBitmap> NewBitmap(int Width, int Height, bool Monochrome) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetHeight(Height);
  Bitmap->SetWidth(Width);
  Bitmap->SetMonochrome(Monochrome);
  return Bitmap;
}

TBitmap::TBitmap() {
  if (GFailCountdown > 0 && --GFailCountdown == 0) throw EOutOfMemory();
  ++GLiveBitmaps;
}

TBitmap::~TBitmap() {
  --GLiveBitmaps;
}

void TBitmap::FailNthAllocation(int N) {
  GFailCountdown = N > 0 ? N : 0;
}

int TBitmap::LiveCount() {
  return GLiveBitmaps;
}

void TBitmap::Resize(int NewWidth, int NewHeight) {
  NewWidth = std::max(NewWidth, 0);
  NewHeight = std::max(NewHeight, 0);
  if (NewWidth == FWidth && NewHeight == FHeight) return;
  std::vector<std::uint32_t> Fresh;
  if (NewWidth > 0 && NewHeight > 0) {
    try {
      Fresh.assign(static_cast<std::size_t>(NewWidth) * static_cast<std::size_t>(NewHeight),
                   kWhitePixel);
    } catch (const std::bad_alloc&) {
      throw EOutOfMemory();
    } catch (const std::length_error&) {
      throw EOutOfMemory();
    }
  }
  FPixels = std::move(Fresh);
  FBlank = true;
  FWidth = NewWidth;
  FHeight = NewHeight;
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  FMonochrome = Value;
  if (FMonochrome && !FBlank)
    for (std::uint32_t& Pixel : FPixels) Pixel = MonochromePixel(Pixel);
}

}  // namespace ferrodyn
