// The window with four and six poles: the speeds follow n_s = 3000 phi / p while the circuit
// stays the two-pole machine's; the field, the rotor and the chart's axis turn and read with p;
// and the cross-section repeats itself every pole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "tests/support/formaccess.h"
#include "tests/support/userinput.h"
#include "window/chartpicture.h"
#include "window/facts.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

const TSetting& Poles() {
  return *FindSetting("poles");
}

// The machine with Count poles (and Frequency percent) at slider position Position.
void Open(TForm1& Form, int Count, int Position, int Frequency = 100) {
  Form.SettingBar(*FindSetting("frequency")).Scrolled(Frequency);
  Form.SettingBar(Poles()).Scrolled(Count);
  MoveSlider(Form, Position);
}

struct TSpeedCase {
  const char* Name;
  int Poles, Frequency, Position;
};

class PoleSpeeds : public testing::TestWithParam<TSpeedCase> {};

// The rpm readout is (1 - s) 3000 phi / p; the currents, the torque and the power are the two-pole
// machine's, bit for bit.
TEST_P(PoleSpeeds, SpeedsFollowThePolesAndTheCircuitStays) {
  const TSpeedCase& C = GetParam();
  TForm1 Form, TwoPoles;
  Open(Form, C.Poles, C.Position, C.Frequency);
  Open(TwoPoles, 2, C.Position, C.Frequency);
  const double S = Form.State().FSlip;
  const double Phi = C.Frequency / 100.0;
  const int P = C.Poles / 2;
  EXPECT_EQ(Form.State().FSheets.PolePairs, P);
  const TReadouts R = ReadoutsOf(Form);
  const TReadouts Two = ReadoutsOf(TwoPoles);
  EXPECT_NEAR(R.Rpm, (1 - S) * 3000 * Phi / P, 1e-9 * 3000);
  EXPECT_NEAR(static_cast<double>(SynchronousRpm(Form.State().FSettings)), 3000 * Phi / P, 1e-12);
  EXPECT_EQ(R.Speed, Two.Speed);
  EXPECT_EQ(R.Torque, Two.Torque);
  EXPECT_EQ(R.StatorCurrent, Two.StatorCurrent);
  EXPECT_EQ(R.RotorCurrent, Two.RotorCurrent);
  EXPECT_EQ(R.PowerFactor, Two.PowerFactor);
  // The chart's dot stands where the two-pole machine's does; its axis reads 3000/p at the rated
  // synchronous speed.
  EXPECT_EQ(Form.ChartDot(), TwoPoles.ChartDot());
  EXPECT_TRUE(Shown(*Form.Image2) == Shown(*TwoPoles.Image2));
}

INSTANTIATE_TEST_SUITE_P(Table, PoleSpeeds,
                         testing::Values(TSpeedCase{"FourPolesMotor", 4, 100, -20},
                                         TSpeedCase{"SixPolesMotor", 6, 100, -20},
                                         TSpeedCase{"FourPolesHalfFrequency", 4, 50, -10},
                                         TSpeedCase{"SixPolesGenerator", 6, 150, 40},
                                         TSpeedCase{"SixPolesStandstill", 6, 100, -100}),
                         [](const testing::TestParamInfo<TSpeedCase>& Info) {
                           return std::string(Info.param.Name);
                         });

// The field's pattern turns by the electrical angle over p a tick, the rotor at (1 - s) n_s, and
// the currents' arrows by the electrical angle, as with two poles.
TEST(Poles, TheFieldAndTheRotorTurnAPthAsFar) {
  for (const int Count : {4, 6}) {
    SCOPED_TRACE(Count);
    TForm1 Form, TwoPoles;
    Open(Form, Count, -20);
    Open(TwoPoles, 2, -20);
    const int P = Count / 2;
    for (const std::int64_t N : {1, 45, 90, 1000}) {
      SCOPED_TRACE(N);
      EXPECT_EQ(Form.FieldAngle(N), TwoPoles.FieldAngle(N));
      EXPECT_EQ(Form.RotorAngle(N), TwoPoles.RotorAngle(N) / P);
      EXPECT_EQ(Form.RotorViewAngle(N), TwoPoles.RotorViewAngle(N));
      const TSectionMoment Moment = Form.TickMoment(N);
      const TSectionMoment Two = TwoPoles.TickMoment(N);
      EXPECT_EQ(Moment.Angle, Two.Angle);
      EXPECT_EQ(Moment.MarkAngle, Two.MarkAngle / P);
      EXPECT_NEAR(Moment.LinesAngle, Two.LinesAngle / P, 1e-6);
    }
  }
}

// "Rated machine" puts two poles back, and the window is the rated machine's, picture for
// picture.
TEST(Poles, RatedMachinePutsTwoPolesBack) {
  TForm1 Form, Rated;
  Open(Form, 6, -20);
  MoveSlider(Rated, -20);
  Form.RatedMachineClick();
  EXPECT_EQ(Form.State().FSettings, TMachineSettings{});
  EXPECT_EQ(Form.State().FSheets.PolePairs, 1);
  EXPECT_TRUE(Shown(*Form.Image1) == Shown(*Rated.Image1));
  EXPECT_TRUE(Shown(*Form.Image3) == Shown(*Rated.Image3));
}

// A machine pinned with other poles is drawn on the present machine's speeds: its slip 0.2 is
// 0.8 of its own synchronous speed, which is the present one's times p / p_pinned; its torque is
// its own.
TEST(Poles, APinOfOtherPolesTurnsAtItsOwnSpeedOnTheChart) {
  struct TCase {
    int Pinned, Present, Column;  // the pin's dot's column right of the synchronous speed's
  };
  for (const TCase& C : {TCase{2, 2, -10}, TCase{2, 4, 30}, TCase{2, 6, 70}, TCase{4, 2, -30},
                         TCase{6, 4, -50 + 27}, TCase{4, 4, -10}}) {
    SCOPED_TRACE(testing::Message() << C.Pinned << " poles pinned under " << C.Present);
    TForm1 Form;
    Open(Form, C.Pinned, -20);
    Form.PinClick();
    Form.SettingBar(Poles()).Scrolled(C.Present);
    const TChartSnapshot Chart = TForm1Access::ChartSnapshot(Form);
    const TChartBackground& B = Chart.Background;
    ASSERT_EQ(B.Pins.size(), 1u);
    EXPECT_EQ(B.PolePairs, C.Present / 2);
    EXPECT_EQ(B.Pins[0].PolePairs, C.Pinned / 2);
    const TPinnedMachine& Pin = B.Pins[0];
    const TPoint Dot =
        ChartPoint(Pin.Constants, Pin.Slip, B.X0, B.Y0, B.Scale, Pin.PolePairs, B.PolePairs);
    EXPECT_EQ(Dot.X, B.X0 + C.Column);
    // At the breakdown point whatever the poles: the torque is in the pinned machine's own unit.
    EXPECT_EQ(Dot.Y, ChartPoint(Pin.Constants, Pin.Slip, B.X0, B.Y0, B.Scale).Y);
  }
}

// The cross-section at rest turned by one pole, a 2p-th of a turn: every field line lands on a
// field line, every band's half on the next half (of the other colour), and every symbol's
// circle on one of the other symbol's; only the arrows and the rotor mark move. Positions are
// the unrounded ones the scene keeps.
TEST(Poles, APoleTurnLeavesTheSectionButTheArrowsAndTheMark) {
  // Pixels: the symbols' centres are singles (a hundred-thousandth of a pixel off); everything
  // else agrees to far less.
  constexpr double kClose = 1e-4;
  for (const int Count : {4, 6}) {
    for (const int Position : {-20, -100, 30}) {
      SCOPED_TRACE(testing::Message() << Count << " poles at " << Position);
      TForm1 Form;
      Open(Form, Count, Position);
      const TScene Scene = Form.SceneOf(TPictureView::Section, 1, /*Words=*/false);
      const double Turn = std::numbers::pi / (Count / 2);
      const double CX = Form.State().FSectionCX, CY = Form.State().FSectionCY;
      const auto Turned = [&](TPosition P) {
        const double X = P.X - CX, Y = CY - P.Y;  // y upwards
        return TPosition{CX + X * std::cos(Turn) - Y * std::sin(Turn),
                         CY - (X * std::sin(Turn) + Y * std::cos(Turn))};
      };
      const auto Near = [](TPosition A, TPosition B) {
        return std::fabs(A.X - B.X) < kClose && std::fabs(A.Y - B.Y) < kClose;
      };
      // Every vertex of A, turned, lies on a vertex of B, and A and B have as many.
      const auto TurnsOnto = [&](std::span<const TSceneVertex> A, std::span<const TSceneVertex> B) {
        if (A.size() != B.size()) return false;
        for (const TSceneVertex& V : A) {
          bool Found = false;
          for (const TSceneVertex& W : B) Found = Found || Near(Turned(V.At), W.At);
          if (!Found) return false;
        }
        return true;
      };
      int Lines = 0, Halves = 0;
      for (const TShape& Shape : Scene.Shapes) {
        const bool Line = Shape.Kind == TShapeKind::Polyline && Shape.Pen.Color == clBlack;
        const bool Half = Shape.Kind == TShapeKind::Polygon && Shape.Count == 144;
        if (!Line && !Half) continue;  // arrows, the mark, the iron, the crosses' strokes, dots
        bool Found = false;
        for (const TShape& Other : Scene.Shapes) {
          if (Other.Kind != Shape.Kind || Other.Count != Shape.Count) continue;
          // A half lands on the next half of the same band: the other colour.
          if (Half && (Other.Brush.Color == Shape.Brush.Color ||
                       !Near(Turned(Scene.VerticesOf(Shape)[0].At), Scene.VerticesOf(Other)[0].At)))
            continue;
          Found = Found || TurnsOnto(Scene.VerticesOf(Shape), Scene.VerticesOf(Other));
        }
        EXPECT_TRUE(Found) << (Half ? "band half " : "line ") << Halves + Lines;
        (Half ? Halves : Lines) += 1;
      }
      EXPECT_EQ(Halves, 2 * Count);  // both sheets
      EXPECT_GT(Lines, 2 * Count);   // the symbols' circles (2p) and the field's lines
    }
  }
}

}  // namespace
}  // namespace ferrodyn
