// The window as the platform builds it: components with their stored properties at their places,
// and the state FormCreate leaves.
#include <gtest/gtest.h>

#include <string>

#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

TEST(TForm1, ComponentsStandAtTheirPlaces) {
  TForm1 Form;
  // Wrapped in std::string so that text is compared, even if the constant is a character pointer.
  EXPECT_EQ(std::string(TForm1::kCaption), "Ferrodyn");
  EXPECT_EQ(TForm1::kClientWidth, 620);
  EXPECT_EQ(TForm1::kClientHeight, 406);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Form.Image1->Bounds(), (TBounds{24, 0, 300, 300}));
  EXPECT_EQ(Form.Image2->Bounds(), (TBounds{352, 0, 250, 300}));
  EXPECT_EQ(Form.Image3->Bounds(), (TBounds{352, 304, 250, 100}));
  EXPECT_EQ(Form.TrackBar1->Bounds(), (TBounds{24, 336, 150, 45}));
  EXPECT_EQ(Form.StartRotation->Bounds(), (TBounds{216, 336, 75, 25}));
  EXPECT_EQ(Form.StartRotation->Caption(), "Start Rotation");
  EXPECT_EQ(Form.TrackBar1->Min(), -200);
  EXPECT_EQ(Form.TrackBar1->Max(), 100);
  EXPECT_EQ(Form.TrackBar1->LineSize(), 1);
  EXPECT_EQ(Form.TrackBar1->PageSize(), 2);
  EXPECT_EQ(Form.Timer1->Interval(), 10);
  // get() lends raw pointers for the loop; the form's smart pointers keep ownership.
  for (const auto* Image : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()}) {
    // The cast lifts the loop pointer's const for the Picture() call; the bitmap is only read.
    const TBitmap& Picture = const_cast<TImage*>(Image)->Picture();
    EXPECT_EQ(Picture.Width(), Image->Width());
    EXPECT_EQ(Picture.Height(), Image->Height());
  }
}

TEST(TForm1, StartUpState) {
  TForm1 Form;
  EXPECT_TRUE(Form.Created());
  EXPECT_EQ(Form.TrackBar1->Position(), 0);
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  // The slip is minus the slider position over 100: position 0 gives 0, and -20 would give 0.2.
  EXPECT_EQ(Form.State().FSlip, 0.0f);
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  EXPECT_EQ(Form.State().FBreakdownSlip, 0.2f);
  EXPECT_EQ(Form.State().FMagnetizingReactance, 2.0f);
  EXPECT_EQ(Form.State().FLeakageReactance, 0.2f);
  EXPECT_EQ(Form.State().FVoltage.Re.Value(), 2.0L);
  EXPECT_EQ(Form.State().FVoltage.Im.Value(), 0.0L);
  EXPECT_EQ(Form.State().FCurrentScale, 13.0f);
  EXPECT_EQ(Form.State().FTorqueScale, 48);
  EXPECT_EQ(Form.State().FStatorCurrent.Re.Value(), 0.0L);
  // At slip 0 the rotor carries no current, which leaves the voltage over the magnetizing
  // reactance: 2 / 2j = -j.
  EXPECT_EQ(Form.State().FStatorCurrent.Im.Value(), -1.0L);
  EXPECT_EQ(Form.State().FRotorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(Form.State().FRotorCurrent.Im.Value(), 0.0L);
  EXPECT_EQ(Form.State().FColorRotorIron, 0x8C9B8Cu);
  EXPECT_EQ(Form.State().FColorStatorIron, 0x8C8C9Bu);
  // The animation tests find the rotor mark by pixels equal to this value, so anything else drawn
  // in this colour would count as the mark.
  EXPECT_EQ(Form.State().FColorRotorMark, 0x5A6E5Au);
  EXPECT_EQ(Form.State().FColorRotorCurrent, 0x509150u);
  EXPECT_EQ(Form.State().FColorStatorCurrent, 0x505091u);
}

}  // namespace
}  // namespace ferrodyn
