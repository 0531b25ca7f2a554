// Every picture the window shows, pinned bit for bit: the three views after every slider
// position at the rated machine and at other settings, and ticks of the animation from the
// stator and from the rotor. Each sweep is hashed (FNV-1a over the pixels, view by view) into
// one number, so any change to a single pixel of any state shows, however it was made: the
// drawing's faster paths must give exactly the pixels the program always gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/userinput.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

class TPixelHash {
 public:
  void Add(const TBitmap& Picture) {
    for (int Y = 0; Y < Picture.Height(); ++Y)
      for (int X = 0; X < Picture.Width(); ++X) AddWord(Picture.Pixel(X, Y));
  }
  void AddViews(TForm1& Form) {
    Add(Form.Image1->Picture());
    Add(Form.Image2->Picture());
    Add(Form.Image3->Picture());
  }
  [[nodiscard]] std::uint64_t Value() const { return FHash; }

 private:
  void AddWord(std::uint32_t Word) {
    for (int I = 0; I < 4; ++I) FHash = (FHash ^ ((Word >> (8 * I)) & 0xFF)) * 0x100000001b3u;
  }
  std::uint64_t FHash = 0xcbf29ce484222325u;
};

// Start-up, then every Step-th position from -200 to 100, at the rotor resistance and voltage
// given (percent).
std::uint64_t SweepHash(int RotorResistance, int Voltage, int Step) {
  TForm1 Form;
  TPixelHash Hash;
  if (RotorResistance != kSettings[0].Rated) Form.SettingBars[0]->Scrolled(RotorResistance);
  if (Voltage != kSettings[0].Rated) Form.SettingBars[1]->Scrolled(Voltage);
  Hash.AddViews(Form);
  for (int P = -200; P <= 100; P += Step) {
    MoveSlider(Form, P);
    Hash.AddViews(Form);
  }
  return Hash.Value();
}

struct TSweepCase {
  const char* Name;
  int RotorResistance;
  int Voltage;
  int Step;
  std::uint64_t Hash;
};

TEST(PinnedPictures, EverySlipAndSettingShowsTheSamePixels) {
  const TSweepCase Cases[] = {
      {"rated, every position", 100, 100, 1, 0xda5424fd8bcb5994u},
      {"rotor resistance 25 %", 25, 100, 3, 0x66513add7da0afd4u},
      {"rotor resistance 1000 %", 1000, 100, 3, 0xae2dc5fb84ec17acu},
      {"voltage 10 %", 100, 10, 3, 0x830cda4b9ac08e65u},
      {"rotor resistance 230 %, voltage 58 %", 230, 58, 3, 0x7d32b3cedbdc1d36u},
  };
  for (const TSweepCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(SweepHash(C.RotorResistance, C.Voltage, C.Step), C.Hash);
  }
}

struct TTickCase {
  int Position;
  TAnimationView View;
  std::uint64_t Hash;
};

// The click's frames and the first ticks after it, each tick's cross-section hashed.
TEST(PinnedPictures, TicksShowTheSamePixels) {
  const TTickCase Cases[] = {
      {-20, TAnimationView::Stator, 0xd8f762e4a994806du},
      {-20, TAnimationView::Rotor, 0xb638afc19e072591u},
      {-200, TAnimationView::Rotor, 0xec036d6a3f64167bu},
      {100, TAnimationView::Stator, 0x744b79018512b42au},
      {-1, TAnimationView::Rotor, 0x730a1d7e82d35d5cu},
  };
  for (const TTickCase& C : Cases) {
    SCOPED_TRACE(C.Position);
    TForm1 Form;
    MoveSlider(Form, C.Position);
    Form.ViewChange(C.View);
    Form.StartRotationClick();
    TPixelHash Hash;
    for (int N = 0; N < 100; ++N) {
      Form.Timer1->Tick();
      Hash.Add(Form.Image1->Picture());
    }
    EXPECT_EQ(Hash.Value(), C.Hash);
  }
}

}  // namespace
}  // namespace ferrodyn
