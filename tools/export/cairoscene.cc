/*
 * Draws a scene's geometry through cairo. DrawGeometry breaks the scene into filled shapes,
 * strokes and layers and calls the sink, which turns each into a cairo path with its own colour
 * and settings. The layers share cairo's stack of saved states, so each BeginLayer needs its
 * EndLayer before the outer restore.
 */
#include "tools/export/cairoscene.h"

#include "scene/geometry.h"

namespace ferrodyn {

namespace {

// The red channel is the lowest byte: 0x0000FF is pure red, given to cairo as 1.0, 0, 0.
void SetColor(cairo_t* Cairo, TColor Color) {
  cairo_set_source_rgb(Cairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0,
                       ((Color >> 16) & 0xFF) / 255.0);
}

class TCairoSink final : public TGeometrySink {
 public:
  explicit TCairoSink(cairo_t* Cairo) : FCairo(Cairo) {}

  void Fill(std::span<const TDevicePoint> Points, TColor Color) override {
    Path(Points, true);
    SetColor(FCairo, Color);
    cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(FCairo);
  }

  void FillContours(std::span<const TDevicePoint> Points, std::span<const std::uint32_t> Ends,
                    TColor Color) override {
    cairo_new_path(FCairo);
    std::uint32_t Start = 0;
    // Each entry of Ends is the index after a contour's last point: Ends of 4 and 7 give the
    // points 0 to 3 and 4 to 6. All contours go into one path, so that the fill rule sees them
    // together.
    for (const std::uint32_t End : Ends) {
      cairo_move_to(FCairo, Points[Start].X, Points[Start].Y);
      for (std::uint32_t I = Start + 1; I < End; ++I)
        cairo_line_to(FCairo, Points[I].X, Points[I].Y);
      cairo_close_path(FCairo);
      Start = End;
    }
    SetColor(FCairo, Color);
    // With the winding rule a contour running the other way cuts a hole, while overlapping
    // contours of the same direction stay filled; even-odd would empty the overlap.
    cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
    cairo_fill(FCairo);
  }

  // A PDF is zoomed into: words traced to a fortieth of a point.
  [[nodiscard]] double TextTolerance() const override { return 0.025; }

  void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
              TColor Color) override {
    Path(Points, Closed);
    SetColor(FCairo, Color);
    cairo_set_line_width(FCairo, Width);
    cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(FCairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(FCairo);
  }

  void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) override {
    cairo_save(FCairo);
    cairo_rectangle(FCairo, Left, Top, Right - Left, Bottom - Top);
    // The clip narrows the one in force, so an inner layer cannot draw outside its outer one.
    cairo_clip(FCairo);
    if (Opaque) {
      SetColor(FCairo, clWhite);
      cairo_paint(FCairo);
    }
  }

  void EndLayer() override { cairo_restore(FCairo); }

 private:
  void Path(std::span<const TDevicePoint> Points, bool Closed) {
    cairo_new_path(FCairo);
    // After cairo_new_path there is no current point, so the first line_to acts as a move_to.
    for (const TDevicePoint& P : Points) cairo_line_to(FCairo, P.X, P.Y);
    if (Closed) cairo_close_path(FCairo);
  }

  cairo_t* FCairo;
};

}  // namespace

void DrawSceneWithCairo(cairo_t* Cairo, const TScene& Scene) {
  cairo_save(Cairo);
  TCairoSink Sink(Cairo);
  DrawGeometry(Scene, 1, Sink);
  cairo_restore(Cairo);
}

}  // namespace ferrodyn
