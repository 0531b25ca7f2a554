/*
 * Writes a scene as SVG text by giving DrawGeometry a sink that appends markup as each primitive
 * arrives. Svg and the sink share one string, so the order of appends is the order in the file,
 * and later elements paint over earlier ones. Path leaves its d attribute open for the caller to
 * close the quote and add colours. BeginLayer opens a group that EndLayer closes, so the two must
 * come in pairs.
 */
#include "scene/svg.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "scene/geometry.h"

namespace ferrodyn {

namespace {

// A coordinate to a thousandth of a pixel, without trailing zeros: written from whole
// thousandths, so no locale's decimal point can come in.
void AppendNumber(std::string& Out, double X) {
  // The sign is taken after rounding, so -0.0004 becomes 0 rather than -0.
  const long long Thousandths = std::llround(X * 1000);
  const unsigned long long Magnitude =
      static_cast<unsigned long long>(Thousandths < 0 ? -Thousandths : Thousandths);
  if (Thousandths < 0) Out += '-';
  Out += std::to_string(Magnitude / 1000);
  unsigned long long Fraction = Magnitude % 1000;
  // Must come before the loop below, which would never end on 0.
  if (Fraction == 0) return;
  // Digits counts the decimal places left, so zeros needed after the point can be put back: 1.05
  // has a fraction of 50, cut to 5 with Digits 2, and one 0 goes before it.
  int Digits = 3;
  while (Fraction % 10 == 0) Fraction /= 10, --Digits;
  const std::string Text = std::to_string(Fraction);
  Out += '.';
  Out.append(static_cast<std::size_t>(Digits) - Text.size(), '0');
  Out += Text;
}

void AppendColor(std::string& Out, TColor Color) {
  // Room for #, six digits and the closing null. Red is the low byte, so 0x336699 gives #996633.
  std::array<char, 8> Text;
  std::snprintf(Text.data(), Text.size(), "#%02x%02x%02x", Color & 0xFF, (Color >> 8) & 0xFF,
                (Color >> 16) & 0xFF);
  Out += Text.data();
}

class TSvgSink final : public TGeometrySink {
 public:
  explicit TSvgSink(std::string& Out) : FOut(Out) {}

  void Fill(std::span<const TDevicePoint> Points, TColor Color) override {
    Path(Points, true);
    FOut += "\" fill=\"";
    AppendColor(FOut, Color);
    FOut += "\" fill-rule=\"evenodd\"/>\n";
  }

  void FillContours(std::span<const TDevicePoint> Points, std::span<const std::uint32_t> Ends,
                    TColor Color) override {
    FOut += "<path d=\"";
    std::uint32_t Start = 0;
    // Each End is one past its contour's last point: Ends {4, 7} gives points 0 to 3, then 4 to 6.
    // All go into one path element, so the fill rule counts them together.
    for (const std::uint32_t End : Ends) {
      for (std::uint32_t I = Start; I < End; ++I) {
        FOut += I == Start ? (Start == 0 ? "M" : " M") : " L";
        AppendNumber(FOut, Points[I].X);
        FOut += ' ';
        AppendNumber(FOut, Points[I].Y);
      }
      FOut += " Z";
      Start = End;
    }
    FOut += "\" fill=\"";
    AppendColor(FOut, Color);
    // No fill-rule is written, as SVG's default is nonzero, the rule this call needs.
    FOut += "\"/>\n";
  }

  // The file is zoomed into: words traced to a fortieth of a pixel.
  [[nodiscard]] double TextTolerance() const override { return 0.025; }

  void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
              TColor Color) override {
    Path(Points, Closed);
    FOut += "\" fill=\"none\" stroke=\"";
    AppendColor(FOut, Color);
    FOut += "\" stroke-width=\"";
    AppendNumber(FOut, Width);
    FOut += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
  }

  void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) override {
    // The count never goes down, so each clip path's id is unique in the file, for nested layers
    // too.
    const std::string Id = "layer" + std::to_string(++FLayers);
    std::string Box = "x=\"";
    AppendNumber(Box, Left);
    Box += "\" y=\"";
    AppendNumber(Box, Top);
    Box += "\" width=\"";
    AppendNumber(Box, Right - Left);
    Box += "\" height=\"";
    AppendNumber(Box, Bottom - Top);
    Box += "\"";
    FOut += "<clipPath id=\"" + Id + "\"><rect " + Box + "/></clipPath>\n";
    FOut += "<g clip-path=\"url(#" + Id + ")\">\n";
    // Written once the group is open, so the white is clipped with the layer and lies under its
    // primitives.
    if (Opaque) FOut += "<rect " + Box + " fill=\"#ffffff\"/>\n";
  }

  void EndLayer() override { FOut += "</g>\n"; }

 private:
  void Path(std::span<const TDevicePoint> Points, bool Closed) {
    FOut += "<path d=\"";
    for (std::size_t I = 0; I < Points.size(); ++I) {
      FOut += I == 0 ? "M" : " L";
      AppendNumber(FOut, Points[I].X);
      FOut += ' ';
      AppendNumber(FOut, Points[I].Y);
    }
    if (Closed) FOut += " Z";
  }

  std::string& FOut;
  int FLayers = 0;
};

// Text with the characters XML reserves written as references.
std::string Escaped(std::string_view Text) {
  std::string Out;
  for (const char C : Text) {
    switch (C) {
      case '&':
        Out += "&amp;";
        break;
      case '<':
        Out += "&lt;";
        break;
      case '>':
        Out += "&gt;";
        break;
      default:
        Out += C;
    }
  }
  return Out;
}

}  // namespace

std::string Svg(const TScene& Scene, std::string_view Title) {
  const std::string Width = std::to_string(Scene.Width);
  const std::string Height = std::to_string(Scene.Height);
  std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Width +
         "\" height=\"" + Height + "\" viewBox=\"0 0 " + Width + " " + Height + "\">\n";
  if (!Title.empty()) Out += "<title>" + Escaped(Title) + "</title>\n";
  Out += "<rect width=\"" + Width + "\" height=\"" + Height + "\" fill=\"#ffffff\"/>\n";
  TSvgSink Sink(Out);
  // Scale 1 makes a device unit one pixel of the scene, matching the viewBox.
  DrawGeometry(Scene, 1, Sink);
  Out += "</svg>\n";
  return Out;
}

}  // namespace ferrodyn
