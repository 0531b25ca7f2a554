// ferrodyn-export's command line, any bytes: split at NUL bytes into arguments. Exactly one of a
// request, a text and an error comes back; an error is one line with no control character,
// whatever the arguments hold; a request holds only values in range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/arguments.h"

namespace {

void Require(bool Condition) {
  if (!Condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  using namespace ferrodyn;
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  std::vector<std::string_view> Args;
  for (std::size_t From = 0; From <= Input.size() && Args.size() < 16;) {
    const std::size_t End = std::min(Input.find('\0', From), Input.size());
    Args.push_back(Input.substr(From, End - From));
    From = End + 1;
  }
  const TParsedArguments Parsed = ParseArguments(Args);
  Require(Parsed.Request.has_value() + !Parsed.Text.empty() + !Parsed.Error.empty() == 1);
  for (const char C : Parsed.Error) {
    const auto Byte = static_cast<unsigned char>(C);
    Require(Byte >= 0x20 && Byte != 0x7F);
  }
  if (!Parsed.Request) return 0;
  const TExportRequest& R = *Parsed.Request;
  Require(!R.State.Position || (*R.State.Position >= kMinPosition && *R.State.Position <= kMaxPosition));
  switch (R.Command) {
    case TExportCommand::State:
      break;
    case TExportCommand::Png:
      Require(!R.Out.empty());
      Require(R.Sharp ? R.Scale >= kMinSharpScale && R.Scale <= kMaxSharpScale
                      : R.Scale >= kMinScale && R.Scale <= kMaxScale && R.Scale == static_cast<int>(R.Scale));
      break;
    case TExportCommand::Svg:
    case TExportCommand::Pdf:
      Require(!R.Out.empty());
      break;
    case TExportCommand::Animation:
      Require(R.Ticks >= kMinTicks && R.Ticks <= kMaxTicks && !R.Out.empty());
      break;
    case TExportCommand::Icon:
      Require(R.Size >= kMinIconSize && R.Size <= kMaxIconSize && !R.Out.empty());
      break;
  }
  return 0;
}
