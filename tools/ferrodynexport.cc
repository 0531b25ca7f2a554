// ferrodyn-export: the window's pictures, animation and state, without a display. It drives the
// window's own code, so what it exports is what the window shows.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/export/animation.h"
#include "tools/export/arguments.h"
#include "tools/export/icon.h"
#include "tools/export/pictures.h"
#include "tools/export/session.h"
#include "tools/export/statejson.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

int Report(const std::string& Message, int Status) {
  std::fprintf(stderr, "error: %s\n", Message.c_str());
  return Status;
}

int Run(const ferrodyn::TExportRequest& Request) {
  using ferrodyn::TExportCommand;
  const std::unique_ptr<ferrodyn::TForm1> Form = ferrodyn::OpenWindowAt(Request.Position);
  switch (Request.Command) {
    case TExportCommand::State: {
      const std::string Json = ferrodyn::StateJson(*Form, Request.Position);
      if (std::fwrite(Json.data(), 1, Json.size(), stdout) != Json.size() ||
          std::fflush(stdout) != 0)
        return Report("cannot write the state to stdout", kFailed);
      return 0;
    }
    case TExportCommand::Png:
      ferrodyn::WritePictures(*Form, Request.Out);
      return 0;
    case TExportCommand::Animation:
      ferrodyn::WriteRotationGif(*Form, Request.Ticks, Request.Out);
      return 0;
    case TExportCommand::Icon:
      ferrodyn::WriteIcon(*Form, Request.Size, Request.Out);
      return 0;
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> Args(argv + 1, argv + argc);
  const ferrodyn::TParsedArguments Parsed = ferrodyn::ParseArguments(Args);
  if (!Parsed.Error.empty()) return Report(Parsed.Error, kBadInput);
  if (!Parsed.Request) {
    std::fputs(Parsed.Text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kFailed;
  }
  if (const std::string Problem = ferrodyn::CheckOutput(*Parsed.Request); !Problem.empty())
    return Report(Problem, kBadInput);

  try {
    return Run(*Parsed.Request);
  } catch (const std::exception& E) {
    return Report(E.what(), kFailed);
  }
}
