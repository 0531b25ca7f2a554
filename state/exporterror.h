// The failure of an export itself, as opposed to bad input on the command line: opening the
// window, encoding a picture, writing a file. Its message names what failed, in one line.
#pragma once

#include <stdexcept>

namespace ferrodyn {

class EExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ferrodyn
