// Whether two pictures are the same, pixel for pixel; where not, what differs, for a test's
// message.
#pragma once

#include <gtest/gtest.h>

#include "raster/bitmap.h"

namespace ferrodyn {

inline testing::AssertionResult SamePicture(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return testing::AssertionFailure() << A.Width() << " x " << A.Height() << " against "
                                       << B.Width() << " x " << B.Height();
  int Differing = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X) Differing += A.Pixel(X, Y) != B.Pixel(X, Y);
  if (Differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Differing << " pixels differ";
}

}  // namespace ferrodyn
