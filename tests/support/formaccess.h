// Write access to a window's state, for the few tests that set it directly rather than through
// the handlers (a slip no slider position gives, say), and the snapshots its pictures are drawn
// from, for tests that read where a picture puts a thing. Product code reads TForm1::State().
#pragma once

#include "window/ferrodyna.h"

namespace ferrodyn {

struct TForm1Access {
  [[nodiscard]] static TForm1State& State(TForm1& Form) noexcept { return Form; }
  [[nodiscard]] static TChartSnapshot ChartSnapshot(const TForm1& Form) {
    return Form.ChartSnapshot();
  }
};

}  // namespace ferrodyn
