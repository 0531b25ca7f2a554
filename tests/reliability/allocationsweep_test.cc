// Every allocation a handler makes, made to fail in turn: the error is reported once, nothing
// leaks (the sanitizer run checks), the window holds what the handler's steps had done up to the
// fault, and the next event works as if nothing had happened.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/reliability/allocationfaults.h"
#include "tests/support/samepicture.h"
#include "tests/support/userinput.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

// No handler makes nearly this many allocations; a sweep that reaches it has lost its way.
constexpr std::uint64_t kMostAllocations = 100000;
// The two slider positions a sweep moves between.
constexpr int kFrom = -20;
constexpr int kTo = -60;

// The three views as shown.
struct TViews {
  TPixels Section, Phasor, Chart;
};

TViews ViewsOf(TForm1& Form) {
  return {PixelsOf(Form.Image1->Picture()), PixelsOf(Form.Image2->Picture()),
          PixelsOf(Form.Image3->Picture())};
}

// How many of the frames, from the first on, equal Reference's.
std::size_t SameFrames(const TForm1& Form, const TForm1& Reference) {
  std::size_t I = 0;
  while (I < Form.State().FFrames.size() &&
         SamePicture(*Form.State().FFrames[I], *Reference.State().FFrames[I]))
    ++I;
  return I;
}

// Collects error reports as a shell shows them.
class TReports {
 public:
  TReports() : FOld(SetErrorReporter([this](const std::string& M) { Messages.push_back(M); })) {}
  ~TReports() { SetErrorReporter(FOld); }
  std::vector<std::string> Messages;

 private:
  TErrorReporter FOld;
};

// What the user is told, whichever allocation failed.
bool IsOutOfMemory(const std::string& Message) {
  return Message == "Out of memory";
}

// Each view shows New's picture or Old's, and the new ones come first in the order they are
// redrawn (cross-section, phasor, chart). Returns whether the cross-section is new.
bool ExpectRedrawnInOrder(const TViews& Shown, const TViews& New, const TViews& Old) {
  const bool Section = Shown.Section == New.Section;
  const bool Phasor = Shown.Phasor == New.Phasor;
  const bool Chart = Shown.Chart == New.Chart;
  EXPECT_TRUE(Section || Shown.Section == Old.Section);
  EXPECT_TRUE(Phasor || Shown.Phasor == Old.Phasor);
  EXPECT_TRUE(Chart || Shown.Chart == Old.Chart);
  EXPECT_TRUE(Section >= Phasor && Phasor >= Chart) << "views redrawn out of order";
  return Section;
}

// Runs Event with allocations 1, 2, 3, ... of it failing in turn, each after Prepare (which may
// allocate), and Check after each failure; stops at the first N the event gets through without
// reaching. Returns the allocations of a run without a fault.
std::uint64_t Sweep(const std::function<void()>& Prepare, const std::function<void()>& Event,
                    const std::function<void(std::uint64_t N)>& Check) {
  for (std::uint64_t N = 1; N < kMostAllocations; ++N) {
    Prepare();
    bool Failed = false;
    {
      const TAllocationFault Fault(N);
      Event();
      Failed = Fault.Failed();
    }
    if (!Failed) return N - 1;
    SCOPED_TRACE("allocation " + std::to_string(N));
    Check(N);
    if (testing::Test::HasFatalFailure()) return N;
  }
  ADD_FAILURE() << "no end to the allocations";
  return kMostAllocations;
}

void Note(const char* Handler, std::uint64_t Allocations) {
  std::printf("%s: %llu allocations, each failed once\n", Handler,
              static_cast<unsigned long long>(Allocations));
}

// Start-up: an allocation before FormCreate (the components) ends the constructor with
// std::bad_alloc and nothing made; one in FormCreate is reported and leaves a window that says it
// was not created and is not shown. Either way a window made next is whole.
TEST(AllocationSweep, FormCreate) {
  const TViews Reference = [] {
    TForm1 Form;
    return ViewsOf(Form);
  }();
  const int Live = TBitmap::LiveCount();
  std::uint64_t Components = 0;
  std::unique_ptr<TForm1> Form;
  TReports Reports;
  bool Thrown = false;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Form.reset();
        Reports.Messages.clear();
        Thrown = false;
      },
      [&] {
        try {
          Form = std::make_unique<TForm1>();
        } catch (const std::bad_alloc&) {
          Thrown = true;
        }
      },
      [&](std::uint64_t N) {
        if (Thrown) {
          EXPECT_EQ(Components, N - 1) << "a start-up failure escaped after FormCreate began";
          Components = N;
          EXPECT_TRUE(Reports.Messages.empty());
          EXPECT_EQ(TBitmap::LiveCount(), Live);
          return;
        }
        ASSERT_TRUE(Form);
        EXPECT_FALSE(Form->Created());
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        Form.reset();
        EXPECT_EQ(TBitmap::LiveCount(), Live);
      });
  ASSERT_TRUE(Form);
  EXPECT_TRUE(Form->Created());
  Form.reset();
  TForm1 Next;
  EXPECT_TRUE(Next.Created());
  const TViews Shown = ViewsOf(Next);
  EXPECT_EQ(Shown.Section, Reference.Section);
  EXPECT_EQ(Shown.Phasor, Reference.Phasor);
  EXPECT_EQ(Shown.Chart, Reference.Chart);
  Note("TForm1() before FormCreate", Components);
  Note("FormCreate", Allocations - Components);
}

// A slip change: the button and the timer are off from the start; the views are redrawn one
// after the other (cross-section, phasor, chart), so a fault leaves the first few at the new slip
// and the rest as they were, and the button off. The next move redraws all three. Each round
// starts with the timer on, as during an animation.
TEST(AllocationSweep, TrackBar1Change) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(kTo);
  const TViews New = ViewsOf(Form);
  const float NewSlip = Form.State().FSlip;
  TViews Old;
  float OldSlip = 0;
  int Live = 0;
  TReports Reports;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Form.TrackBar1->Scrolled(kFrom);
        Form.StartRotation->SetEnabled(false);
        Form.Timer1->SetEnabled(true);
        Old = ViewsOf(Form);
        OldSlip = Form.State().FSlip;
        Live = TBitmap::LiveCount();
        Reports.Messages.clear();
      },
      [&] { Form.TrackBar1->Scrolled(kTo); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_FALSE(Form.StartRotation->Enabled());
        EXPECT_FALSE(Form.Timer1->Enabled());
        const bool Section = ExpectRedrawnInOrder(ViewsOf(Form), New, Old);
        EXPECT_TRUE(Form.State().FSlip == NewSlip || (Form.State().FSlip == OldSlip && !Section));
        Reports.Messages.clear();
        Form.TrackBar1->Scrolled(kTo);
        const TViews Next = ViewsOf(Form);
        EXPECT_EQ(Next.Section, New.Section);
        EXPECT_EQ(Next.Phasor, New.Phasor);
        EXPECT_EQ(Next.Chart, New.Chart);
        EXPECT_TRUE(Form.StartRotation->Enabled());
        EXPECT_TRUE(Reports.Messages.empty());
      });
  const TViews Shown = ViewsOf(Form);
  EXPECT_EQ(Shown.Section, New.Section);
  EXPECT_EQ(Shown.Phasor, New.Phasor);
  EXPECT_EQ(Shown.Chart, New.Chart);
  Note("TrackBar1Change", Allocations);
}

// A click renders the 90 frames anew, one pass each, and switches the timer on in every pass: a
// fault in pass k leaves frames 0 .. k-1 new and the rest old, the timer on from pass 1 on, and
// the counter at 0. The next tick works. Faults come in later and later passes, so each round
// starts from the frames the last one left; the last round, without a fault, renders them all.
TEST(AllocationSweep, StartRotationClick) {
  // Windows whose frames are of either position, and one whose frames are of the other one's
  // lines.
  TForm1 New, Old, Form;
  New.TrackBar1->Scrolled(kTo);
  New.StartRotation->Click();
  Old.TrackBar1->Scrolled(kFrom);
  Old.StartRotation->Click();
  Form.TrackBar1->Scrolled(kFrom);
  Form.StartRotation->Click();
  Form.TrackBar1->Scrolled(kTo);
  const int Live = TBitmap::LiveCount();
  TReports Reports;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Reports.Messages.clear();
        // As a slip change leaves them.
        Form.StartRotation->SetEnabled(true);
        Form.Timer1->SetEnabled(false);
        Form.SkipToTick(17);
      },
      [&] { Form.StartRotation->Click(); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_FALSE(Form.StartRotation->Enabled());
        EXPECT_EQ(Form.State().FFrameCounter, 0);
        const std::size_t Passes = SameFrames(Form, New);
        for (std::size_t I = Passes; I < Form.State().FFrames.size(); ++I)
          EXPECT_TRUE(SamePicture(*Form.State().FFrames[I], *Old.State().FFrames[I]))
              << "frame " << I;
        EXPECT_EQ(Form.Timer1->Enabled(), Passes > 0);
        Reports.Messages.clear();
        Form.Timer1->Tick();
        EXPECT_EQ(Form.State().FFrameCounter, Passes > 0 ? 1 : 0);
        EXPECT_TRUE(Reports.Messages.empty());
      });
  EXPECT_EQ(SameFrames(Form, New), Form.State().FFrames.size());
  EXPECT_TRUE(Form.Timer1->Enabled());
  Form.Timer1->Tick();
  New.Timer1->Tick();
  EXPECT_TRUE(SamePicture(Form.Image1->Picture(), New.Image1->Picture()));
  Note("StartRotationClick", Allocations);
}

// A tick paints onto a temporary and copies it to the view last: a fault leaves the view and the
// counter as they were and the timer on. The next tick shows what it would have shown anyway.
TEST(AllocationSweep, Timer1Timer) {
  TForm1 Form, Unfailing;
  for (TForm1* F : {&Form, &Unfailing}) {
    F->TrackBar1->Scrolled(kFrom);
    F->StartRotation->Click();
    F->Timer1->Tick();
  }
  const int Live = TBitmap::LiveCount();
  TReports Reports;
  TPixels Before;
  std::int64_t Counter = 0;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Reports.Messages.clear();
        Before = PixelsOf(Form.Image1->Picture());
        Counter = Form.State().FFrameCounter;
      },
      [&] { Form.Timer1->Tick(); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_EQ(Form.State().FFrameCounter, Counter);
        EXPECT_EQ(PixelsOf(Form.Image1->Picture()), Before);
        EXPECT_TRUE(Form.Timer1->Enabled());
        Reports.Messages.clear();
        Form.Timer1->Tick();
        Unfailing.Timer1->Tick();
        EXPECT_EQ(Form.State().FFrameCounter, Unfailing.State().FFrameCounter);
        EXPECT_EQ(PixelsOf(Form.Image1->Picture()), PixelsOf(Unfailing.Image1->Picture()));
        EXPECT_TRUE(Reports.Messages.empty());
      });
  Unfailing.Timer1->Tick();
  EXPECT_EQ(Form.State().FFrameCounter, Unfailing.State().FFrameCounter);
  EXPECT_EQ(PixelsOf(Form.Image1->Picture()), PixelsOf(Unfailing.Image1->Picture()));
  Note("Timer1Timer", Allocations);
}

// A setting's change makes the new backgrounds and the temporaries before it changes anything: a
// fault there leaves the machine and the views as they were. Later faults come while the views
// are redrawn, one after the other, with the new constants and backgrounds in place. Either way
// the button and the timer are off, and the next change makes the window whole.
TEST(AllocationSweep, SettingsChange) {
  constexpr int kOldVoltage = 100;
  constexpr int kNewVoltage = 58;
  TForm1 Form;
  Form.TrackBar1->Scrolled(kFrom);
  Form.SettingBars[1]->Scrolled(kNewVoltage);
  const TViews New = ViewsOf(Form);
  TViews Old;
  int Live = 0;
  TReports Reports;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Form.SettingBars[1]->Scrolled(kOldVoltage);
        Form.Timer1->SetEnabled(true);
        Old = ViewsOf(Form);
        Live = TBitmap::LiveCount();
        Reports.Messages.clear();
      },
      [&] { Form.SettingBars[1]->Scrolled(kNewVoltage); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_FALSE(Form.StartRotation->Enabled());
        EXPECT_FALSE(Form.Timer1->Enabled());
        const bool Section = ExpectRedrawnInOrder(ViewsOf(Form), New, Old);
        if (Form.State().FSettings.Voltage == kOldVoltage) {
          EXPECT_FALSE(Section) << "a view drawn for a machine that was not set";
        }
        Reports.Messages.clear();
        Form.SettingBars[1]->Scrolled(kNewVoltage);
        const TViews Next = ViewsOf(Form);
        EXPECT_EQ(Next.Section, New.Section);
        EXPECT_EQ(Next.Phasor, New.Phasor);
        EXPECT_EQ(Next.Chart, New.Chart);
        EXPECT_TRUE(Form.StartRotation->Enabled());
        EXPECT_TRUE(Reports.Messages.empty());
      });
  const TViews Shown = ViewsOf(Form);
  EXPECT_EQ(Shown.Section, New.Section);
  EXPECT_EQ(Shown.Phasor, New.Phasor);
  EXPECT_EQ(Shown.Chart, New.Chart);
  Note("TrackBar3Change (a setting)", Allocations);
}

// Time in the animation, paused at tick 4 at kFrom: a tick seen from the rotor (which draws its
// own lines), a step forward and back, and a change of view, each with every allocation failing
// in turn. A fault leaves the picture, the counter and the view as they were; the same event
// then does what it would have done.
TEST(AllocationSweep, RotorViewTicksStepsAndViewChanges) {
  struct Case {
    const char* Name;
    bool RotorView;
    bool Paused;
    std::function<void(TForm1&)> Event;
  };
  const Case Cases[] = {
      {"tick seen from the rotor", true, false, [](TForm1& F) { F.Timer1->Tick(); }},
      {"step forward", true, true, [](TForm1& F) { Dispatch([&F] { F.StepForwardClick(); }); }},
      {"step back", false, true, [](TForm1& F) { Dispatch([&F] { F.StepBackClick(); }); }},
      {"view change", false, true,
       [](TForm1& F) { Dispatch([&F] { F.ViewChange(TAnimationView::Rotor); }); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm1 Form, Unfailing;
    for (TForm1* F : {&Form, &Unfailing}) {
      F->TrackBar1->Scrolled(kFrom);
      if (C.RotorView) F->ViewChange(TAnimationView::Rotor);
      F->StartRotation->Click();
      for (int N = 0; N < 5; ++N) F->Timer1->Tick();
      if (C.Paused) F->PauseClick();
    }
    C.Event(Unfailing);
    const int Live = TBitmap::LiveCount();
    TReports Reports;
    TPixels Before;
    std::int64_t Counter = 0;
    TAnimationView View = TAnimationView::Stator;
    const std::uint64_t Allocations = Sweep(
        [&] {
          Reports.Messages.clear();
          Before = PixelsOf(Form.Image1->Picture());
          Counter = Form.State().FFrameCounter;
          View = Form.State().FView;
        },
        [&] { C.Event(Form); },
        [&](std::uint64_t) {
          ASSERT_EQ(Reports.Messages.size(), 1u);
          EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
          EXPECT_EQ(TBitmap::LiveCount(), Live);
          EXPECT_EQ(Form.State().FFrameCounter, Counter);
          EXPECT_EQ(Form.State().FView, View);
          EXPECT_EQ(PixelsOf(Form.Image1->Picture()), Before);
          EXPECT_EQ(Form.Timer1->Enabled(), !C.Paused);
        });
    EXPECT_TRUE(Reports.Messages.empty());
    EXPECT_EQ(Form.State().FFrameCounter, Unfailing.State().FFrameCounter);
    EXPECT_EQ(Form.State().FView, Unfailing.State().FView);
    EXPECT_EQ(PixelsOf(Form.Image1->Picture()), PixelsOf(Unfailing.Image1->Picture()));
    Note(C.Name, Allocations);
  }
}

// A load's change draws the chart's background anew before anything changes: a fault there
// leaves the load, its crossings and the chart as they were; a fault after it leaves the new
// load with the chart still to be shown. Either way the same change then shows the new chart.
TEST(AllocationSweep, LoadChange) {
  const TLoad NewLoad{70, TLoadKind::Fan};
  TForm1 Form, Unfailing;
  for (TForm1* F : {&Form, &Unfailing}) F->TrackBar1->Scrolled(kFrom);
  Unfailing.LoadChange(NewLoad);
  int Live = 0;
  TReports Reports;
  TPixels OldChart;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Form.LoadChange(std::nullopt);
        Live = TBitmap::LiveCount();
        OldChart = PixelsOf(Form.Image3->Picture());
        Reports.Messages.clear();
      },
      [&] { Dispatch([&] { Form.LoadChange(NewLoad); }); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_EQ(Form.State().FSlip, Unfailing.State().FSlip);
        if (!Form.State().FLoad) {
          EXPECT_TRUE(Form.State().FCrossings.Stable.empty() &&
                      Form.State().FCrossings.Unstable.empty());
          EXPECT_EQ(PixelsOf(Form.Image3->Picture()), OldChart);
        }
        Form.LoadChange(NewLoad);
        EXPECT_EQ(PixelsOf(Form.Image3->Picture()), PixelsOf(Unfailing.Image3->Picture()));
      });
  EXPECT_EQ(Form.State().FLoad, Unfailing.State().FLoad);
  EXPECT_EQ(PixelsOf(Form.Image3->Picture()), PixelsOf(Unfailing.Image3->Picture()));
  Note("LoadChange", Allocations);
}

// A tick of the run-up advances the machine before it draws: a fault leaves the pictures of
// the tick before, leaks nothing, and the run-up goes on to where it would have ended.
TEST(AllocationSweep, RunUpTick) {
  TForm1 Form, Unfailing;
  for (TForm1* F : {&Form, &Unfailing}) {
    F->LoadChange(TLoad{40, TLoadKind::Constant});
    F->SettingBars[0]->Scrolled(300);
    F->RunUpClick();
  }
  while (Unfailing.State().FRunUp.State == TRunUpState::Running) Unfailing.Timer1->Tick();
  int Live = 0;
  TReports Reports;
  const std::uint64_t Allocations = Sweep(
      [&] {
        Live = TBitmap::LiveCount();
        Reports.Messages.clear();
      },
      [&] { Form.Timer1->Tick(); },
      [&](std::uint64_t) {
        ASSERT_EQ(Reports.Messages.size(), 1u);
        EXPECT_TRUE(IsOutOfMemory(Reports.Messages[0])) << Reports.Messages[0];
        EXPECT_EQ(TBitmap::LiveCount(), Live);
        EXPECT_EQ(Form.State().FRunUp.State, TRunUpState::Running);
      });
  while (Form.State().FRunUp.State == TRunUpState::Running) Form.Timer1->Tick();
  EXPECT_TRUE(Reports.Messages.empty());
  EXPECT_EQ(Form.State().FRunUp.State, Unfailing.State().FRunUp.State);
  EXPECT_EQ(Form.State().FSlip, Unfailing.State().FSlip);
  EXPECT_EQ(PixelsOf(Form.Image1->Picture()), PixelsOf(Unfailing.Image1->Picture()));
  EXPECT_EQ(PixelsOf(Form.PowerFlowImage->Picture()), PixelsOf(Unfailing.PowerFlowImage->Picture()));
  Note("RunUpTick", Allocations);
}

}  // namespace
}  // namespace ferrodyn
