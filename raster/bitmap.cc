#include "raster/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>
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

// Pixel buffers of freed bitmaps, kept for the next bitmap of the same size: every slip change
// and every tick makes temporaries of the views' sizes, and fresh memory costs a page fault per
// 4 KiB on its first touch. The few most recently freed buffers are kept.
template <typename TStore>
class TBufferPool {
 public:
  TBufferPool() { FFree.reserve(kKept); }

  // Count pixels, all Fill: a kept buffer of that size if there is one.
  std::vector<TStore> Take(std::size_t Count, TStore Fill) {
    for (auto It = FFree.begin(); It != FFree.end(); ++It)
      if (It->size() == Count) {
        std::vector<TStore> Buffer = std::move(*It);
        FFree.erase(It);
        std::fill(Buffer.begin(), Buffer.end(), Fill);
        return Buffer;
      }
    return std::vector<TStore>(Count, Fill);
  }

  void Give(std::vector<TStore>& Buffer) noexcept {
    if (Buffer.empty()) return;
    if (FFree.size() == kKept) FFree.erase(FFree.begin());
    FFree.push_back(std::move(Buffer));  // within the reserved capacity: no allocation
    Buffer = {};
  }

 private:
  static constexpr std::size_t kKept = 8;
  std::vector<std::vector<TStore>> FFree;
};

TBufferPool<std::uint32_t>& ColourBuffers() {
  static TBufferPool<std::uint32_t> Pool;
  return Pool;
}

TBufferPool<std::uint8_t>& MonoBuffers() {
  static TBufferPool<std::uint8_t> Pool;
  return Pool;
}

constexpr std::uint32_t kBlackPixel = kOpaque;
constexpr std::uint32_t kWhitePixel = kOpaque | clWhite;

std::uint32_t MonochromePixel(std::uint32_t Pixel) {
  if (Pixel == kWhitePixel || Pixel == kBlackPixel) return Pixel;
  return kOpaque | NearestMonochrome(Pixel & ~kOpaque);
}

// A black or white stored pixel as a monochrome bitmap holds it: 0 black, 0xFF white.
std::uint8_t MonoOf(std::uint32_t Pixel) {
  return Pixel == kBlackPixel ? 0 : 0xFF;
}

// The ceiling of N / D for D > 0.
Int128 CeilDiv(Int128 N, Int128 D) {
  constexpr Int128 kSmall = Int128{1} << 62;
  if (N > -kSmall && N < kSmall && D < kSmall) {  // the usual case, in 64-bit arithmetic
    const auto N64 = static_cast<std::int64_t>(N), D64 = static_cast<std::int64_t>(D);
    const std::int64_t Q = N64 / D64;
    return (N64 % D64 != 0 && N64 > 0) ? Q + 1 : Q;
  }
  const Int128 Q = N / D;
  return (N % D != 0 && N > 0) ? Q + 1 : Q;
}

// The first pixel of row Y whose point (2X, 2Y + kFillSample in half pixels) lies at or right of
// where a polygon's edge from (PX, PY) to (QX, QY) crosses the row, clamped to -1 .. W. The
// crossing's x in half pixels is 2PX + (2Y + kFillSample - 2PY) 2(QX - PX) / 2(QY - PY); the
// pixel is the ceiling of that, halved. Exact in TInt: Int128 for any 32-bit coordinates, 64 bits
// where Small says so.
template <class TInt, class TEdge>
std::int64_t Crossing(const TEdge& Edge, std::int64_t Y, std::int64_t W) {
  const TInt SampleY = 2 * static_cast<TInt>(Y) + kFillSample;
  TInt D = 2 * (static_cast<TInt>(Edge.QY) - Edge.PY);
  TInt N = 2 * static_cast<TInt>(Edge.PX) * D +
           (SampleY - 2 * static_cast<TInt>(Edge.PY)) * 2 * (static_cast<TInt>(Edge.QX) - Edge.PX) -
           kFillSample * D;
  if (D < 0) {
    D = -D;
    N = -N;
  }
  const TInt Quotient = N / (2 * D);
  const TInt First = (N % (2 * D) != 0 && N > 0) ? Quotient + 1 : Quotient;
  return static_cast<std::int64_t>(std::clamp<TInt>(First, -1, W));
}

// Whether Crossing fits 64-bit arithmetic: coordinates and row below 2^28 in magnitude keep
// every product and sum below 2^61. So are all of a picture's own polygons.
template <class TEdge>
bool Small(const TEdge& Edge, std::int64_t Y) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 28;
  const auto In = [](std::int64_t V) { return V > -kLimit && V < kLimit; };
  return In(Edge.PX) && In(Edge.PY) && In(Edge.QX) && In(Edge.QY) && In(Y);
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

// Whether the centre of a pixel lies within Width / 2 of a segment, exactly, for any 32-bit
// coordinates: everything in half pixels. TInt is Int128, or 64 bits where SmallCapsule says the
// products fit (any picture's own arrows): the same answers.
template <class TInt>
class TCapsule {
 public:
  TCapsule(TPoint From, TPoint To, int Width)
      : FAX(2 * static_cast<TInt>(From.X)),
        FAY(2 * static_cast<TInt>(From.Y)),
        FDX(2 * (static_cast<TInt>(To.X) - From.X)),
        FDY(2 * (static_cast<TInt>(To.Y) - From.Y)),
        FLength2(FDX * FDX + FDY * FDY),
        FRadius2(static_cast<TUnsigned>(Width) * static_cast<TUnsigned>(Width)) {}

  [[nodiscard]] bool Covers(std::int64_t X, std::int64_t Y) const {
    const TInt VX = 2 * static_cast<TInt>(X) + kPenSample - FAX;
    const TInt VY = 2 * static_cast<TInt>(Y) + kPenSample - FAY;
    const TInt Along = VX * FDX + VY * FDY;
    if (FLength2 == 0 || Along <= 0)
      return static_cast<TUnsigned>(VX * VX) + static_cast<TUnsigned>(VY * VY) <= FRadius2;
    if (Along >= FLength2) {
      const TInt EX = VX - FDX, EY = VY - FDY;
      return static_cast<TUnsigned>(EX * EX) + static_cast<TUnsigned>(EY * EY) <= FRadius2;
    }
    const TInt Across = VX * FDY - VY * FDX;
    if constexpr (sizeof(TInt) == 8) {  // Across^2 < 2^122, R^2 L^2 < 2^92: 128 bits hold both
      const UInt128 Magnitude = static_cast<UInt128>(Across < 0 ? -Across : Across);
      return Magnitude * Magnitude <=
             static_cast<UInt128>(FRadius2) * static_cast<UInt128>(FLength2);
    } else {
      return SquareAtMost(Across, FRadius2, static_cast<UInt128>(FLength2));
    }
  }

 private:
  using TUnsigned = std::conditional_t<sizeof(TInt) == 8, std::uint64_t, UInt128>;
  TInt FAX, FAY, FDX, FDY, FLength2;
  TUnsigned FRadius2;
};

// Whether a capsule fits 64-bit arithmetic on a bitmap of Width x Height: its ends, the pixels
// it is tested at and the pen width below 2^27, 2^27 and 2^15; every product then stays below
// 2^62.
bool SmallCapsule(TPoint From, TPoint To, int PenWidth, std::int64_t Width, std::int64_t Height) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 27;
  const auto In = [](std::int64_t V) { return V > -kLimit && V < kLimit; };
  return In(From.X) && In(From.Y) && In(To.X) && In(To.Y) && Width < kLimit && Height < kLimit &&
         PenWidth >= 0 && PenWidth < (1 << 15);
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
template <typename TStore>
void TBitmapCanvas::ThinLine(TPoint From, TPoint To, TStore Pixel) {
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
  TStore* const Bits = FOwner.Store<TStore>();
  if (A == 0) {
    Bits[Y0 * W + X0] = Pixel;
    return;
  }
  const std::int64_t TwoA = 2 * A, TwoB = 2 * B;
  std::int64_t Q = 0;
  std::int64_t R = 0;
  if (TwoB < (std::int64_t{1} << 31) && KLo < (std::int64_t{1} << 31)) {
    // The usual case, a line within a few screens of the bitmap: in 64-bit arithmetic.
    const std::int64_t Start = TwoB * KLo + A;
    Q = Start / TwoA;
    R = Start % TwoA;
  } else {
    const Int128 Start = static_cast<Int128>(TwoB) * KLo + A;
    Q = static_cast<std::int64_t>(Start / TwoA);
    R = static_cast<std::int64_t>(Start % TwoA);
  }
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
// Each row's pixels form one run (the shape is convex): a slightly wider run is worked out in
// floating point, then trimmed from both ends by the exact test.
template <typename TStore>
void TBitmapCanvas::WideLine(TPoint From, TPoint To, TStore Pixel) {
  const std::int64_t W = FOwner.FWidth, H = FOwner.FHeight;
  const std::int64_t Reach = Pen.Width / 2 + 1;
  const std::int64_t Top = std::max<std::int64_t>(std::min<std::int64_t>(From.Y, To.Y) - Reach, 0);
  const std::int64_t Bottom =
      std::min<std::int64_t>(std::max<std::int64_t>(From.Y, To.Y) + Reach, H - 1);
  if (Top > Bottom || W == 0) return;
  if (SmallCapsule(From, To, Pen.Width, W, H))
    WideLineRows(From, To, Pixel, Top, Bottom, TCapsule<std::int64_t>(From, To, Pen.Width));
  else
    WideLineRows(From, To, Pixel, Top, Bottom, TCapsule<Int128>(From, To, Pen.Width));
}

// WideLine's rows Top ... Bottom, each run trimmed by the exact test of Capsule.
template <typename TStore, class TCapsuleType>
void TBitmapCanvas::WideLineRows(TPoint From, TPoint To, TStore Pixel, std::int64_t Top,
                                 std::int64_t Bottom, const TCapsuleType& Capsule) {
  const std::int64_t W = FOwner.FWidth;
  const double Radius = Pen.Width / 2.0;
  const double AX = From.X, AY = From.Y, BX = To.X, BY = To.Y;
  const double DX = BX - AX, DY = BY - AY;
  const double Length = std::sqrt(DX * DX + DY * DY);
  const double Wide = Radius + 1;  // the margin covers the floating-point error
  for (std::int64_t Y = Top; Y <= Bottom; ++Y) {
    const double CY = static_cast<double>(Y) + 0.5;
    double Lo = std::numeric_limits<double>::infinity(), Hi = -Lo;
    for (const auto& [PX, PY] : {std::pair{AX, AY}, std::pair{BX, BY}}) {
      const double Off = CY - PY;
      if (std::fabs(Off) <= Wide) {
        const double Half = std::sqrt(Wide * Wide - Off * Off);
        Lo = std::min(Lo, PX - Half);
        Hi = std::max(Hi, PX + Half);
      }
    }
    if (Length > 0) {
      // Along the segment, 0 ... Length, and across it, -Wide ... Wide: both linear in x.
      const double UX = DX / Length, UY = DY / Length;
      double From0 = -std::numeric_limits<double>::infinity(), To0 = -From0;
      const auto Within = [&](double Slope, double Offset, double Min, double Max) {
        if (std::fabs(Slope) < 1e-12) {
          if (Offset < Min || Offset > Max) From0 = 1, To0 = 0;
          return;
        }
        double A = (Min - Offset) / Slope, B = (Max - Offset) / Slope;
        if (A > B) std::swap(A, B);
        From0 = std::max(From0, A);
        To0 = std::min(To0, B);
      };
      Within(UX, -AX * UX + (CY - AY) * UY, -Wide, Length + Wide);
      Within(-UY, AX * UY + (CY - AY) * UX, -Wide, Wide);
      if (From0 <= To0) {
        Lo = std::min(Lo, From0);
        Hi = std::max(Hi, To0);
      }
    }
    if (!(Lo <= Hi)) continue;
    std::int64_t Left = static_cast<std::int64_t>(std::max(std::floor(Lo - 0.5), -1.0));
    std::int64_t Right = static_cast<std::int64_t>(std::min(std::ceil(Hi - 0.5), double(W)));
    Left = std::max<std::int64_t>(Left, 0);
    Right = std::min<std::int64_t>(Right, W - 1);
    while (Left <= Right && !Capsule.Covers(Left, Y)) ++Left;
    while (Right >= Left && !Capsule.Covers(Right, Y)) --Right;
    if (Left <= Right) {
      TStore* const Row = FOwner.Store<TStore>() + Y * W;
      std::fill(Row + Left, Row + Right + 1, Pixel);
      FOwner.FBlank = false;
    }
  }
}

void TBitmapCanvas::Line(TPoint From, TPoint To, std::uint32_t Pixel) {
  if (FOwner.FMonochrome) {
    const std::uint8_t Mono = MonoOf(Pixel);
    Pen.Width <= 1 ? ThinLine(From, To, Mono) : WideLine(From, To, Mono);
  } else {
    Pen.Width <= 1 ? ThinLine(From, To, Pixel) : WideLine(From, To, Pixel);
  }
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
template <typename TStore>
void TBitmapCanvas::FillEvenOdd(std::span<const TPoint> Points, TStore Pixel) {
  const std::int64_t W = FOwner.FWidth, H = FOwner.FHeight;
  // Row Y's points lie on 2Y + kFillSample; an edge from PY to QY (half pixels 2PY, 2QY) crosses
  // the rows with 2 min <= 2Y + kFillSample < 2 max.
  FEdges.clear();
  const std::size_t Count = Points.size();
  for (std::size_t I = 0; I < Count; ++I) {
    const TPoint& P = Points[I];
    const TPoint& Q = Points[(I + 1) % Count];
    if (P.Y == Q.Y) continue;
    const std::int64_t Low = std::min(P.Y, Q.Y), High = std::max(P.Y, Q.Y);
    const std::int64_t First = CeilDiv(2 * Low - kFillSample, 2);
    const std::int64_t Last = CeilDiv(2 * High - kFillSample, 2) - 1;
    if (Last < 0 || First >= H || First > Last) continue;
    FEdges.push_back(TEdge{First, Last, P.X, P.Y, Q.X, Q.Y});
  }
  if (FEdges.empty()) return;
  std::sort(FEdges.begin(), FEdges.end(),
            [](const TEdge& A, const TEdge& B) { return A.First < B.First; });
  FActive.clear();
  std::size_t Next = 0;
  for (std::int64_t Y = std::max<std::int64_t>(FEdges.front().First, 0); Y < H; ++Y) {
    while (Next < FEdges.size() && FEdges[Next].First <= Y) FActive.push_back(Next++);
    std::erase_if(FActive, [this, Y](std::size_t E) { return FEdges[E].Last < Y; });
    if (FActive.empty()) {
      if (Next == FEdges.size()) break;
      continue;
    }
    // The crossing's x in half pixels is 2PX + (2Y + kFillSample - 2PY) 2(QX - PX) / 2(QY - PY);
    // the first pixel whose point lies at or right of it is the ceiling of that, halved.
    FCrossings.clear();
    for (const std::size_t E : FActive) {
      const TEdge& Edge = FEdges[E];
      FCrossings.push_back(Small(Edge, Y) ? Crossing<std::int64_t>(Edge, Y, W)
                                          : Crossing<Int128>(Edge, Y, W));
    }
    std::sort(FCrossings.begin(), FCrossings.end());
    TStore* const Row = FOwner.Store<TStore>() + Y * W;
    for (std::size_t I = 0; I + 1 < FCrossings.size(); I += 2) {
      const std::int64_t From = std::max<std::int64_t>(FCrossings[I], 0);
      const std::int64_t To = std::min(FCrossings[I + 1], W);
      if (From < To) {
        std::fill(Row + From, Row + To, Pixel);
        FOwner.FBlank = false;
      }
    }
  }
}

void TBitmapCanvas::DoPolygon(std::span<const TPoint> Points) {
  if (Points.empty() || FOwner.FWidth == 0 || FOwner.FHeight == 0) return;
  const std::uint32_t Fill = Shown(Brush.Color);
  if (FOwner.FMonochrome)
    FillEvenOdd(Points, MonoOf(Fill));
  else
    FillEvenOdd(Points, Fill);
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
  if (&Source == &FOwner) {
    // A bitmap copied onto itself reads its pixels as they were before.
    auto Copy = std::make_unique<TBitmap>();
    Copy->FWidth = Source.FWidth;
    Copy->FHeight = Source.FHeight;
    Copy->FMonochrome = Source.FMonochrome;
    Copy->FPixels = Source.FPixels;
    Copy->FMono = Source.FMono;
    DoDraw(X, Y, *Copy);
    return;
  }
  const bool And = CopyMode == TCopyMode::SrcAnd;
  const std::size_t Span = static_cast<std::size_t>(Right - Left);
  // Each row: read the source's pixels in this bitmap's form, then copy or AND them.
  const auto Combine = [&](auto* To, auto Read) {
    for (std::int64_t SY = Top; SY < Bottom; ++SY) {
      auto* Row = To + (SY + Y) * FOwner.FWidth + (Left + X);
      const std::int64_t From = SY * Source.FWidth + Left;
      if (And) {
        for (std::size_t I = 0; I < Span; ++I) Row[I] &= Read(From + static_cast<std::int64_t>(I));
      } else {
        for (std::size_t I = 0; I < Span; ++I) Row[I] = Read(From + static_cast<std::int64_t>(I));
      }
    }
  };
  const std::uint8_t* const SourceMono = Source.FMono.data();
  const std::uint32_t* const SourceColour = Source.FPixels.data();
  if (FOwner.FMonochrome) {
    if (Source.FMonochrome)
      Combine(FOwner.FMono.data(), [SourceMono](std::int64_t I) { return SourceMono[I]; });
    else
      Combine(FOwner.FMono.data(),
              [SourceColour](std::int64_t I) { return MonoOf(MonochromePixel(SourceColour[I])); });
  } else {
    if (Source.FMonochrome)
      Combine(FOwner.FPixels.data(), [SourceMono](std::int64_t I) {
        return SourceMono[I] != 0 ? kWhitePixel : kBlackPixel;
      });
    else if (And)
      Combine(FOwner.FPixels.data(), [SourceColour](std::int64_t I) { return SourceColour[I]; });
    else if (Span == static_cast<std::size_t>(Source.FWidth) &&
             Span == static_cast<std::size_t>(FOwner.FWidth))
      // A plain copy of whole rows, in one block: each view's redraw copies its background, then
      // the finished picture, so.
      std::copy_n(SourceColour + Top * Source.FWidth, (Bottom - Top) * Source.FWidth,
                  FOwner.FPixels.data() + (Top + Y) * FOwner.FWidth);
    else
      for (std::int64_t SY = Top; SY < Bottom; ++SY)
        std::copy_n(SourceColour + SY * Source.FWidth + Left, Span,
                    FOwner.FPixels.data() + (SY + Y) * FOwner.FWidth + (Left + X));
  }
  FOwner.FBlank = false;
}

// --- TBitmap ---

std::unique_ptr<TBitmap> NewBitmap(int Width, int Height, bool Monochrome) {
  auto Bitmap = std::make_unique<TBitmap>();
  // Monochrome first, while there are no pixels: the same white bitmap as turning it monochrome
  // last, without making its colour pixels on the way.
  Bitmap->SetMonochrome(Monochrome);
  Bitmap->SetHeight(Height);
  Bitmap->SetWidth(Width);
  return Bitmap;
}

TBitmap::TBitmap() {
  if (GFailCountdown > 0 && --GFailCountdown == 0) throw EOutOfMemory();
  ++GLiveBitmaps;
}

TBitmap::~TBitmap() {
  ColourBuffers().Give(FPixels);
  MonoBuffers().Give(FMono);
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
  const std::size_t Count = NewWidth > 0 && NewHeight > 0 ? static_cast<std::size_t>(NewWidth) *
                                                                static_cast<std::size_t>(NewHeight)
                                                          : 0;
  std::vector<std::uint32_t> Colour;
  std::vector<std::uint8_t> Mono;
  try {
    if (FMonochrome)
      Mono = MonoBuffers().Take(Count, 0xFF);
    else
      Colour = ColourBuffers().Take(Count, kWhitePixel);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  } catch (const std::length_error&) {
    throw EOutOfMemory();
  }
  ColourBuffers().Give(FPixels);
  MonoBuffers().Give(FMono);
  FPixels = std::move(Colour);
  FMono = std::move(Mono);
  FBlank = true;
  FWidth = NewWidth;
  FHeight = NewHeight;
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value == FMonochrome) return;
  const std::size_t Count = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
  try {
    if (Value) {
      std::vector<std::uint8_t> Mono = MonoBuffers().Take(Count, 0xFF);
      if (!FBlank)
        for (std::size_t I = 0; I < Count; ++I) Mono[I] = MonoOf(MonochromePixel(FPixels[I]));
      ColourBuffers().Give(FPixels);
      FMono = std::move(Mono);
    } else {
      std::vector<std::uint32_t> Colour = ColourBuffers().Take(Count, kWhitePixel);
      for (std::size_t I = 0; I < Count; ++I)
        if (FMono[I] == 0) Colour[I] = kBlackPixel;
      MonoBuffers().Give(FMono);
      FPixels = std::move(Colour);
    }
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory();
  }
  FMonochrome = Value;
}

}  // namespace ferrodyn
