// A scanline rasteriser that gives the pixels Anti-Grain Geometry's rasterizer_scanline_aa and
// its solid scanline renderer give on opaque 32-bit pictures: the same cells from the same lines
// (AGG's clipper, its 24.8 fixed point, its cell arithmetic), summed and swept into the same
// coverage, blended by the same arithmetic. AGG sorts each row's cells by comparison; here a
// row's cells are summed into a row of counters and found again, in order, through a bit for
// each pixel, so the cost grows with the cells only. Used by the sharp renderer (scene/sharp.h);
// private to the scene library.
#pragma once

#include <agg_basics.h>
#include <agg_rasterizer_sl_clip.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace ferrodyn {

class TCoverRasteriser {
 public:
  // Cells that can show on a picture Width x Height pixels: those left of it are gathered in
  // column -1 (their cover still reaches the picture), those right of it in column Width (where
  // a run of cover ends), those above or below it dropped. Starts afresh.
  void SetBounds(int Width, int Height);

  // As AGG's rasterizer_scanline_aa: outlines added in device units (move_to_d, line_to_d,
  // close_polygon; a move closes the outline before), clipped to the box if one is set, filled
  // by the rule; reset drops what was added.
  void reset();
  void reset_clipping();
  void clip_box(double X1, double Y1, double X2, double Y2);
  void filling_rule(agg::filling_rule_e Rule) { FRule = Rule; }
  void move_to_d(double X, double Y);
  void line_to_d(double X, double Y) {
    FClipper.line_to(FCells, agg::ras_conv_int::upscale(X), agg::ras_conv_int::upscale(Y));
    FStatus = TStatus::LineTo;
  }
  void close_polygon();

  // Blends Color (0x00BBGGRR) by the coverage of what was added into Pixels (the picture of
  // SetBounds, row by row, each pixel 0xFFBBGGRR), inside Left .. Right, Top .. Bottom
  // (inclusive): each covered pixel's R, G and B as AGG's blender_rgb gives them, its fourth
  // byte 0xFF. What was added stays, to be painted again or added to. Touched, unless null,
  // holds for each row the columns (first, last) of the pixels changed so far: it is widened to
  // take in those this paint may change.
  void Paint(std::uint32_t* Pixels, int Left, int Top, int Right, int Bottom, std::uint32_t Color,
             std::pair<int, int>* Touched = nullptr);

  // What AGG's rasteriser calls its outline: the cells. Public for the clipper's sake only.
  struct TCells {
    struct TCell {
      int X, Y, Cover, Area;
    };
    // AGG's rasterizer_cells_aa::line: the cells the line from (X1, Y1) to (X2, Y2) (24.8 fixed
    // point) crosses, each with the cover and area it adds.
    void line(int X1, int Y1, int X2, int Y2);
    // FCell kept, if it adds anything and can show.
    void Add() { Add(FCell); }
    void Clear();

    int Width = 0, Height = 0;
    TCell FCell{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
    std::vector<TCell> Cells;  // the first Kept in use
    std::size_t Kept = 0;
    // The rows of the picture the lines added cross, where every cell kept lies; and how many
    // cells lie in each row (once sorted, where each row's end in the sorted cells).
    int MinY = 0x7FFFFFFF, MaxY = -0x7FFFFFFF;
    std::vector<std::uint32_t> InRow;

   private:
    // line, on the cell being summed as Cell: a copy of FCell that no cell kept can alias, so
    // that it stays in registers.
    [[gnu::always_inline]] inline void Walk(TCell& Cell, int X1, int Y1, int X2, int Y2);
    [[gnu::always_inline]] inline void HLine(TCell& Cell, int Ey, int X1, int Y1, int X2, int Y2);
    void SetCell(TCell& Cell, int X, int Y) {
      if (X != Cell.X || Y != Cell.Y) {
        Add(Cell);
        Cell = {X, Y, 0, 0};
      }
    }
    void Add(const TCell& Cell) {
      if ((Cell.Area | Cell.Cover) == 0 ||
          static_cast<unsigned>(Cell.Y) >= static_cast<unsigned>(Height))
        return;
      if (Kept == Cells.size()) Cells.resize(Cells.size() * 2 + 4096);
      Cells[Kept++] = {std::clamp(Cell.X, -1, Width), Cell.Y, Cell.Cover, Cell.Area};
      ++InRow[static_cast<std::size_t>(Cell.Y)];
    }
  };

 private:
  enum class TStatus : std::uint8_t { Initial, MoveTo, LineTo, Closed };
  // The coverage (0 .. 255) of a pixel from its area, by the rule (AGG's, its gamma the
  // identity).
  [[nodiscard]] unsigned Alpha(int Area) const noexcept {
    constexpr int kScale = 1 << 8;  // 256 levels
    int Cover = Area >> (agg::poly_subpixel_shift * 2 + 1 - 8);
    if (Cover < 0) Cover = -Cover;
    if (FRule == agg::fill_even_odd) {
      Cover &= 2 * kScale - 1;
      if (Cover > kScale) Cover = 2 * kScale - Cover;
    }
    return static_cast<unsigned>(Cover < kScale - 1 ? Cover : kScale - 1);
  }
  void Sort();

  TCells FCells;
  agg::rasterizer_sl_clip<agg::ras_conv_int> FClipper;
  agg::filling_rule_e FRule = agg::fill_non_zero;
  TStatus FStatus = TStatus::Initial;
  int FStartX = 0, FStartY = 0;
  bool FSorted = false;
  // The cells row by row: row Y's are FByRow[InRow[Y - 1] .. InRow[Y]) (from 0 for MinY).
  std::vector<TCells::TCell> FByRow;
  // One row's sums, by column + 1, and a bit for each column holding a cell.
  struct TSum {
    int Cover, Area;
  };
  std::vector<TSum> FRow;
  std::vector<std::uint64_t> FHeld;
};

}  // namespace ferrodyn
