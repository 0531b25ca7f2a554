// One window driven as a user drives it for a long time: 10^4 slip changes, a click after every
// tenth, and 10^6 timer ticks in all, each through the component a shell drives. Its memory
// settles after the warm-up, and at the end it shows what a window fresh from start-up shows at
// the same position and tick.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/samepicture.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

constexpr int kRounds = 1000;
constexpr int kSlipChangesPerRound = 10;  // 10^4 in all
constexpr int kTicksPerRound = 1000;      // 10^6 in all
constexpr int kWarmUpRounds = 10;
constexpr std::int64_t kAllowedGrowth = 1 << 20;  // bytes

// What the program holds: the bytes malloc has handed out and not had back, and the pages of
// the process in memory.
struct TMemory {
  std::int64_t Heap = 0;
  std::int64_t Resident = 0;
};

TMemory MemoryNow() {
  const struct mallinfo2 Info = ::mallinfo2();
  TMemory M;
  M.Heap = static_cast<std::int64_t>(Info.uordblks + Info.hblkhd);
  std::ifstream Statm("/proc/self/statm");
  std::int64_t Size = 0, Pages = 0;
  Statm >> Size >> Pages;
  M.Resident = Pages * ::sysconf(_SC_PAGESIZE);
  return M;
}

// A click and Ticks ticks, through the button and the timer as a shell raises them.
void Animate(TForm1& Form, int Ticks) {
  Form.StartRotation->Click();
  for (int T = 0; T < Ticks; ++T) Form.Timer1->Tick();
}

TEST(LongRun, MemorySettlesAndTheEndIsAFreshWindowsPicture) {
  std::vector<std::string> Reports;
  const TErrorReporter Old =
      SetErrorReporter([&Reports](const std::string& M) { Reports.push_back(M); });
  std::mt19937 Random(20240612);
  std::uniform_int_distribution<int> Position(-200, 100);
  TForm1 Form;
  TMemory WarmedUp;
  int Last = 0;
  for (int Round = 0; Round < kRounds; ++Round) {
    if (Round == kWarmUpRounds) WarmedUp = MemoryNow();
    for (int S = 0; S < kSlipChangesPerRound; ++S) {
      Last = Position(Random);
      Form.TrackBar1->Scrolled(Last);
    }
    Animate(Form, kTicksPerRound);
  }
  const TMemory End = MemoryNow();
  SetErrorReporter(Old);
  EXPECT_TRUE(Reports.empty()) << Reports.front();
  EXPECT_EQ(Form.State().FFrameCounter, kTicksPerRound);

  std::printf("memory after the warm-up: heap %lld bytes, resident %lld bytes\n",
              static_cast<long long>(WarmedUp.Heap), static_cast<long long>(WarmedUp.Resident));
  std::printf("memory at the end:        heap %lld bytes, resident %lld bytes\n",
              static_cast<long long>(End.Heap), static_cast<long long>(End.Resident));
  EXPECT_LE(End.Heap - WarmedUp.Heap, kAllowedGrowth);
  EXPECT_LE(End.Resident - WarmedUp.Resident, kAllowedGrowth);

  TForm1 Fresh;
  Fresh.TrackBar1->Scrolled(Last);
  Animate(Fresh, kTicksPerRound);
  EXPECT_EQ(Fresh.State().FFrameCounter, Form.State().FFrameCounter);
  EXPECT_TRUE(SamePicture(Form.Image1->Picture(), Fresh.Image1->Picture()));
  EXPECT_TRUE(SamePicture(Form.Image2->Picture(), Fresh.Image2->Picture()));
  EXPECT_TRUE(SamePicture(Form.Image3->Picture(), Fresh.Image3->Picture()));
  for (std::size_t I = 0; I < Form.State().FFrames.size(); ++I)
    EXPECT_TRUE(SamePicture(*Form.State().FFrames[I], *Fresh.State().FFrames[I])) << "frame " << I;
}

}  // namespace
}  // namespace ferrodyn
