#include "scene/coverage.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <span>

#include "raster/bitmap.h"

namespace ferrodyn {

namespace {

constexpr int kShift = agg::poly_subpixel_shift;  // 8: a pixel is 256 units
constexpr int kScale = agg::poly_subpixel_scale;
constexpr int kMask = agg::poly_subpixel_mask;
constexpr TCoverRasteriser::TCells::TCell kNoCell{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};

// P / D and P % D, D > 0, as int: in 32 bits where both fit, the same as in 64 and quicker.
inline void DivMod(long long P, long long D, int& Quotient, int& Remainder) {
  if (D <= INT_MAX && P >= INT_MIN && P <= INT_MAX) {
    Quotient = static_cast<int>(P) / static_cast<int>(D);
    Remainder = static_cast<int>(P) % static_cast<int>(D);
  } else {
    Quotient = static_cast<int>(P / D);
    Remainder = static_cast<int>(P % D);
  }
}

}  // namespace

// --- The cells: AGG's rasterizer_cells_aa, step for step ---

void TCoverRasteriser::TCells::Clear() {
  if (MinY <= MaxY) std::fill(InRow.begin() + MinY, InRow.begin() + MaxY + 1, 0);
  Kept = 0;
  FCell = kNoCell;
  MinY = 0x7FFFFFFF;
  MaxY = -0x7FFFFFFF;
}

inline void TCoverRasteriser::TCells::HLine(TCell& Cell, int Ey, int X1, int Y1, int X2, int Y2) {
  const int Ex1 = X1 >> kShift;
  const int Ex2 = X2 >> kShift;
  const int Fx1 = X1 & kMask;
  const int Fx2 = X2 & kMask;
  if (Y1 == Y2) {
    SetCell(Cell, Ex2, Ey);
    return;
  }
  if (Ex1 == Ex2) {
    const int Delta = Y2 - Y1;
    Cell.Cover += Delta;
    Cell.Area += (Fx1 + Fx2) * Delta;
    return;
  }
  // A run of cells along the row.
  int P = (kScale - Fx1) * (Y2 - Y1);
  int First = kScale;
  int Incr = 1;
  long long Dx = static_cast<long long>(X2) - X1;
  if (Dx < 0) {
    P = Fx1 * (Y2 - Y1);
    First = 0;
    Incr = -1;
    Dx = -Dx;
  }
  int Delta, Mod;
  DivMod(P, Dx, Delta, Mod);
  if (Mod < 0) {
    --Delta;
    Mod = static_cast<int>(Mod + Dx);
  }
  Cell.Cover += Delta;
  Cell.Area += (Fx1 + First) * Delta;
  int Ex = Ex1 + Incr;
  SetCell(Cell, Ex, Ey);
  Y1 += Delta;
  if (Ex != Ex2) {
    P = kScale * (Y2 - Y1 + Delta);
    int Lift, Rem;
    DivMod(P, Dx, Lift, Rem);
    if (Rem < 0) {
      --Lift;
      Rem = static_cast<int>(Rem + Dx);
    }
    Mod = static_cast<int>(Mod - Dx);
    while (Ex != Ex2) {
      Delta = Lift;
      Mod += Rem;
      if (Mod >= 0) {
        Mod = static_cast<int>(Mod - Dx);
        ++Delta;
      }
      Cell.Cover += Delta;
      Cell.Area += kScale * Delta;
      Y1 += Delta;
      Ex += Incr;
      SetCell(Cell, Ex, Ey);
    }
  }
  const int Delta2 = Y2 - Y1;
  Cell.Cover += Delta2;
  Cell.Area += (Fx2 + kScale - First) * Delta2;
}

inline void TCoverRasteriser::TCells::Walk(TCell& Cell, int X1, int Y1, int X2, int Y2) {
  long long Dx = static_cast<long long>(X2) - X1;
  long long Dy = static_cast<long long>(Y2) - Y1;
  const int Ex1 = X1 >> kShift;
  int Ey1 = Y1 >> kShift;
  const int Ey2 = Y2 >> kShift;
  const int Fy1 = Y1 & kMask;
  const int Fy2 = Y2 & kMask;
  SetCell(Cell, Ex1, Ey1);
  if (Ey1 == Ey2) {
    HLine(Cell, Ey1, X1, Fy1, X2, Fy2);
    return;
  }
  int Incr = 1;
  if (Dx == 0) {
    // Vertical: one cell in each row, all but the first and last alike.
    const int Ex = X1 >> kShift;
    const int TwoFx = (X1 - (Ex << kShift)) << 1;
    int First = kScale;
    if (Dy < 0) {
      First = 0;
      Incr = -1;
    }
    int Delta = First - Fy1;
    Cell.Cover += Delta;
    Cell.Area += TwoFx * Delta;
    Ey1 += Incr;
    SetCell(Cell, Ex, Ey1);
    Delta = First + First - kScale;
    const int Area = TwoFx * Delta;
    while (Ey1 != Ey2) {
      Cell.Cover = Delta;
      Cell.Area = Area;
      Ey1 += Incr;
      SetCell(Cell, Ex, Ey1);
    }
    Delta = Fy2 - kScale + First;
    Cell.Cover += Delta;
    Cell.Area += TwoFx * Delta;
    return;
  }
  // A run along each row it crosses.
  long long P = (kScale - Fy1) * Dx;
  int First = kScale;
  if (Dy < 0) {
    P = Fy1 * Dx;
    First = 0;
    Incr = -1;
    Dy = -Dy;
  }
  int Delta, Mod;
  DivMod(P, Dy, Delta, Mod);
  if (Mod < 0) {
    --Delta;
    Mod = static_cast<int>(Mod + Dy);
  }
  int XFrom = X1 + Delta;
  HLine(Cell, Ey1, X1, Fy1, XFrom, First);
  Ey1 += Incr;
  SetCell(Cell, XFrom >> kShift, Ey1);
  if (Ey1 != Ey2) {
    P = kScale * Dx;
    int Lift, Rem;
    DivMod(P, Dy, Lift, Rem);
    if (Rem < 0) {
      --Lift;
      Rem = static_cast<int>(Rem + Dy);
    }
    Mod = static_cast<int>(Mod - Dy);
    while (Ey1 != Ey2) {
      Delta = Lift;
      Mod += Rem;
      if (Mod >= 0) {
        Mod = static_cast<int>(Mod - Dy);
        ++Delta;
      }
      const int XTo = XFrom + Delta;
      HLine(Cell, Ey1, XFrom, kScale - First, XTo, First);
      XFrom = XTo;
      Ey1 += Incr;
      SetCell(Cell, XFrom >> kShift, Ey1);
    }
  }
  HLine(Cell, Ey1, XFrom, kScale - First, X2, Fy2);
}

void TCoverRasteriser::TCells::line(int X1, int Y1, int X2, int Y2) {
  constexpr long long kDxLimit = 16384LL << kShift;
  long long Dx = static_cast<long long>(X2) - X1;
  if (Dx >= kDxLimit || Dx <= -kDxLimit) {
    const int Cx = static_cast<int>((static_cast<long long>(X1) + X2) >> 1);
    const int Cy = static_cast<int>((static_cast<long long>(Y1) + Y2) >> 1);
    line(X1, Y1, Cx, Cy);
    line(Cx, Cy, X2, Y2);
    return;
  }
  // The rows its cells lie in, within the picture (a cell summed before it, added on the way,
  // lies in the last line's).
  const int Top = std::max(std::min(Y1, Y2) >> kShift, 0);
  const int Bottom = std::min(std::max(Y1, Y2) >> kShift, Height - 1);
  if (Top <= Bottom) {
    MinY = std::min(MinY, Top);
    MaxY = std::max(MaxY, Bottom);
  }
  TCell Cell = FCell;
  Walk(Cell, X1, Y1, X2, Y2);
  FCell = Cell;
}

// --- The outline ---

void TCoverRasteriser::SetBounds(int Width, int Height) {
  reset();
  FCells.Width = Width;
  FCells.Height = Height;
  FCells.InRow.assign(static_cast<std::size_t>(Height), 0);
  FRow.assign(static_cast<std::size_t>(Width) + 2, {0, 0});
  FHeld.assign((static_cast<std::size_t>(Width) + 2 + 63) / 64, 0);
}

void TCoverRasteriser::reset() {
  FCells.Clear();
  FStatus = TStatus::Initial;
  FSorted = false;
}

void TCoverRasteriser::reset_clipping() {
  reset();
  FClipper.reset_clipping();
}

void TCoverRasteriser::clip_box(double X1, double Y1, double X2, double Y2) {
  reset();
  FClipper.clip_box(agg::ras_conv_int::upscale(X1), agg::ras_conv_int::upscale(Y1),
                    agg::ras_conv_int::upscale(X2), agg::ras_conv_int::upscale(Y2));
}

void TCoverRasteriser::move_to_d(double X, double Y) {
  if (FSorted) reset();
  close_polygon();
  FStartX = agg::ras_conv_int::upscale(X);
  FStartY = agg::ras_conv_int::upscale(Y);
  FClipper.move_to(FStartX, FStartY);
  FStatus = TStatus::MoveTo;
}

void TCoverRasteriser::close_polygon() {
  if (FStatus != TStatus::LineTo) return;
  FClipper.line_to(FCells, FStartX, FStartY);
  FStatus = TStatus::Closed;
}

// --- The pixels ---

void TCoverRasteriser::Sort() {
  close_polygon();
  if (FSorted) return;
  FCells.Add();
  FCells.FCell = kNoCell;
  FSorted = true;
  // The cells by row, from the count of each (a counting sort; the order within a row is of no
  // matter, as a row's cells are summed): each row's count becomes its start, then, as its cells
  // are placed, its end.
  const std::span<const TCells::TCell> Cells(FCells.Cells.data(), FCells.Kept);
  if (FByRow.size() < Cells.size()) FByRow.resize(FCells.Cells.size());
  std::uint32_t* const InRow = FCells.InRow.data();
  std::uint32_t Start = 0;
  for (int Y = FCells.MinY; Y <= FCells.MaxY; ++Y) Start += std::exchange(InRow[Y], Start);
  for (const TCells::TCell& Cell : Cells) FByRow[InRow[Cell.Y]++] = Cell;
}

namespace {

// Color (0x00BBGGRR) over pixels by a coverage of 1 .. 255, each of R, G and B as AGG's rgba8
// lerp gives it: p + (((t >> 8) + t) >> 8), t = (q - p) a + 128 - (p > q ? 1 : 0), taken to
// 8 bits, with a = the coverage (AGG's alpha 255 times the coverage over 255 is the coverage).
// The three channels are worked out at once, in lanes of 21 bits of a 64-bit word, each lane
// kept positive and below 2^21 so that none carries into the next: with the lane holding q -
// p + 256 (1 .. 511), t + 65536 is that times a plus 65536 + 128 - 256 a, less 1 where p > q
// (the lane's bit 8 clear); its ((T >> 8) + T) >> 8 is the lerp's plus 257, each shift's bits
// from the lane above masked off; and p plus that, less 1, is the sum plus 256: the same 8 bits.
class TBlend {
 public:
  explicit TBlend(std::uint32_t Color) : FColor(kOpaque | Color), FQ(Spread(Color) + 256 * kOnes) {}

  // Pixels From .. To - 1 of a row by Cover (1 .. 255).
  void Over(std::uint32_t* From, std::uint32_t* To, unsigned Cover) const {
    if (Cover == 0xFF) {
      std::fill(From, To, FColor);
      return;
    }
    const std::uint64_t Bias = BiasOf(Cover);
    for (std::uint32_t* P = From; P < To; ++P) *P = Mix(*P, Cover, Bias);
  }

  // One pixel by Cover (1 .. 255).
  void Over(std::uint32_t* P, unsigned Cover) const {
    *P = Cover == 0xFF ? FColor : Mix(*P, Cover, BiasOf(Cover));
  }

 private:
  static std::uint64_t BiasOf(unsigned Cover) {
    return (65536 + 128 - 256 * std::uint64_t{Cover}) * kOnes;
  }
  [[nodiscard]] std::uint32_t Mix(std::uint32_t Pixel, unsigned Cover, std::uint64_t Bias) const {
    const std::uint64_t Old = Spread(Pixel);
    const std::uint64_t D = FQ - Old;
    const std::uint64_t Below = ((D >> 8) & kOnes) ^ kOnes;
    const std::uint64_t T = D * Cover + Bias - Below;
    const std::uint64_t U = ((((T >> 8) & kLow13) + T) >> 8) & kLow13;
    const std::uint64_t New = Old + U - kOnes;
    return kOpaque | static_cast<std::uint32_t>((New & 0xFF) | ((New >> 13) & 0xFF00) |
                                                ((New >> 26) & 0xFF0000));
  }
  static constexpr std::uint64_t kOnes = 1 | std::uint64_t{1} << 21 | std::uint64_t{1} << 42;
  static constexpr std::uint64_t kLow13 = 0x1FFF * kOnes;
  // R, G and B of a pixel each in its lane.
  static std::uint64_t Spread(std::uint32_t Pixel) {
    return (Pixel & 0xFF) | (std::uint64_t{Pixel & 0xFF00} << 13) |
           (std::uint64_t{Pixel & 0xFF0000} << 26);
  }
  std::uint32_t FColor;  // as a pixel
  std::uint64_t FQ;      // q + 256 in each lane
};

}  // namespace

// Row by row: a row's cells summed by column; then, column by column from the left, each column
// holding a cell gives that cell's pixel (its area) and the pixels up to the next such column
// (its cover summed from the left), as AGG's sweep_scanline gives them from its sorted cells.
void TCoverRasteriser::Paint(std::uint32_t* Pixels, int Left, int Top, int Right, int Bottom,
                             std::uint32_t Color, std::pair<int, int>* Touched) {
  Sort();
  if (FCells.Kept == 0) return;
  const TBlend Blend(Color);
  const std::uint32_t* const Ends = FCells.InRow.data();
  Top = std::max(Top, FCells.MinY);
  Bottom = std::min(Bottom, FCells.MaxY);
  for (int Y = Top; Y <= Bottom; ++Y) {
    const std::uint32_t Begin = Y == FCells.MinY ? 0 : Ends[Y - 1];
    const std::uint32_t End = Ends[Y];
    if (Begin == End) continue;
    int FirstColumn = INT_MAX, LastColumn = -1;
    for (std::uint32_t I = Begin; I < End; ++I) {
      const TCells::TCell& Cell = FByRow[I];
      const int Column = Cell.X + 1;
      FRow[Column].Cover += Cell.Cover;
      FRow[Column].Area += Cell.Area;
      FHeld[Column >> 6] |= std::uint64_t{1} << (Column & 63);
      FirstColumn = std::min(FirstColumn, Column);
      LastColumn = std::max(LastColumn, Column);
    }
    // The row's first and last cells: its pixels lie between.
    const int FirstX = FirstColumn - 1;
    const int LastX = LastColumn - 1;
    const bool Inside = FirstX >= Left && LastX <= Right;
    std::uint32_t* const Line = Pixels + static_cast<std::ptrdiff_t>(Y) * FCells.Width;
    // Pixels From .. To - 1, clipped, by Cover.
    const auto Cover = [&](int From, int To, unsigned A) {
      From = std::max(From, Left);
      To = std::min(To, Right + 1);
      if (A != 0 && From < To) Blend.Over(Line + From, Line + To, A);
    };
    int Sum = 0;
    int Next = 0x7FFFFFFF;  // where the run of Sum after the last cell begins
    for (int Word = FirstColumn >> 6; Word <= LastColumn >> 6; ++Word) {
      std::uint64_t Bits = FHeld[Word];
      FHeld[Word] = 0;
      while (Bits != 0) {
        const int Column = Word * 64 + std::countr_zero(Bits);
        Bits &= Bits - 1;
        const int X = Column - 1;
        const TSum Cell = FRow[Column];
        FRow[Column] = {0, 0};
        if (X > Next) Cover(Next, X, Alpha(Sum << (kShift + 1)));
        Sum += Cell.Cover;
        Next = X;
        if (Cell.Area != 0) {
          const unsigned A = Alpha((Sum << (kShift + 1)) - Cell.Area);
          if (A != 0 && (Inside || (X >= Left && X <= Right))) Blend.Over(Line + X, A);
          Next = X + 1;
        }
      }
    }
    if (Touched != nullptr && std::max(FirstX, Left) <= std::min(LastX, Right)) {
      Touched[Y].first = std::min(Touched[Y].first, std::max(FirstX, Left));
      Touched[Y].second = std::max(Touched[Y].second, std::min(LastX, Right));
    }
  }
}

}  // namespace ferrodyn
