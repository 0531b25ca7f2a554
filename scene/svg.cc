#include "scene/svg.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "scene/geometry.h"

namespace ferrodyn {

namespace {

// A coordinate to a thousandth of a pixel, without trailing zeros. In whole thousandths, so it
// needs no floating-point formatting (which a locale could give a decimal comma) and builds
// everywhere the renderer does.
void AppendNumber(std::string& Out, double X) {
  const long long Thousandths = std::llround(X * 1000);
  if (Thousandths < 0) Out += '-';
  const unsigned long long Magnitude = Thousandths < 0
                                           ? 0ULL - static_cast<unsigned long long>(Thousandths)
                                           : static_cast<unsigned long long>(Thousandths);
  Out += std::to_string(Magnitude / 1000);
  unsigned long long Fraction = Magnitude % 1000;
  if (Fraction == 0) return;
  std::string Digits = std::to_string(Fraction);
  Digits.insert(0, 3 - Digits.size(), '0');
  while (Digits.back() == '0') Digits.pop_back();
  Out += '.';
  Out += Digits;
}

void AppendColor(std::string& Out, TColor Color) {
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

}  // namespace

std::string Svg(const TScene& Scene) {
  const std::string Width = std::to_string(Scene.Width);
  const std::string Height = std::to_string(Scene.Height);
  std::string Out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Width +
         "\" height=\"" + Height + "\" viewBox=\"0 0 " + Width + " " + Height + "\">\n";
  Out += "<rect width=\"" + Width + "\" height=\"" + Height + "\" fill=\"#ffffff\"/>\n";
  TSvgSink Sink(Out);
  DrawGeometry(Scene, 1, Sink);
  Out += "</svg>\n";
  return Out;
}

}  // namespace ferrodyn
