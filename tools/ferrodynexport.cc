// ferrodyn-export: the window's pictures, animation and state, without a display. It drives the
// window's own code, so what it exports is what the window shows.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/arguments.h"
#include "state/curves.h"
#include "state/message.h"
#include "state/session.h"
#include "state/statejson.h"
#include "tools/export/animation.h"
#include "tools/export/icon.h"
#include "tools/export/outputcheck.h"
#include "tools/export/pictures.h"
#include "tools/export/vectors.h"
#include "window/ferrodyna.h"
#include "words/translate.h"

namespace {

using ferrodyn::kExitBadInput;
using ferrodyn::kExitFailed;
using ferrodyn::ReportError;

// Text onto stdout, or the failure to write What.
int Print(const std::string& Text, const char* What) {
  // fwrite may only fill the buffer, so the flush is what shows a late failure such as a full
  // disk.
  if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() || std::fflush(stdout) != 0)
    return ReportError(std::string("cannot write ") + What + " to stdout", kExitFailed);
  return 0;
}

// Carries out one checked request and returns the exit code; errors thrown on the way are left to
// main.
int Run(const ferrodyn::TExportRequest& Request) {
  using ferrodyn::TExportCommand;
  // The table opens its own window, moved through every position.
  if (Request.Command == TExportCommand::Curves)
    return Print(ferrodyn::CurvesCsv(Request.State, Request.DecimalComma), "the table");
  if (Request.Command == TExportCommand::Scenarios)
    return Print(ferrodyn::ScenariosTable(), "the scenarios");
  const std::unique_ptr<ferrodyn::TForm1> Form = ferrodyn::OpenWindowAt(Request.State);
  // The pictures' words in the language asked for (the others' output has none).
  if (Request.Command == TExportCommand::Png || Request.Command == TExportCommand::Svg ||
      Request.Command == TExportCommand::Pdf)
    ferrodyn::SetLanguage(Request.Language);
  // There is no default label, so a compiler that warns of unhandled enumerators points here when
  // a command is added.
  switch (Request.Command) {
    case TExportCommand::State:
      return Print(ferrodyn::StateJson(*Form, Request.State.Position), "the state");
    case TExportCommand::Curves:
    case TExportCommand::Scenarios:
      return kExitFailed;  // above
    case TExportCommand::Png:
      // Without Sharp the scale is cast to int, so it must be whole there: 2.5 would enlarge only
      // 2 times.
      ferrodyn::WritePictures(*Form, Request.Out, Request.Scale, Request.Sharp, Request.Labels);
      return 0;
    case TExportCommand::Svg:
      ferrodyn::WriteSvgs(*Form, Request.Out, Request.Labels);
      return 0;
    case TExportCommand::Pdf:
      ferrodyn::WritePdf(*Form, Request.Out, {Request.Labels, Request.Letter});
      return 0;
    case TExportCommand::Animation:
      // The two animations have separate writers; FromTick is handed only to the rotation's.
      if (Request.RunUp) {
        ferrodyn::WriteRunUpGif(*Form, Request.Ticks, Request.Out, Request.State.RotorView);
        return 0;
      }
      ferrodyn::WriteRotationGif(*Form, Request.Ticks, Request.Out,
                                 {Request.State.RotorView, Request.FromTick});
      return 0;
    case TExportCommand::Icon:
      ferrodyn::WriteIcon(*Form, Request.Size, Request.Out);
      return 0;
  }
  return kExitFailed;
}

}  // namespace

// Parses, checks the output place, then runs, so a bad request ends before a window is opened. The
// exit codes tell the stages apart: kExitBadInput for arguments or an output place that fail their
// check, kExitFailed for work that fails later.
int main(int argc, char** argv) {
  const std::vector<std::string_view> Args(argv + 1, argv + argc);
  const ferrodyn::TParsedArguments Parsed = ferrodyn::ParseArguments(Args);
  if (!Parsed.Error.empty()) return ReportError(Parsed.Error, kExitBadInput);
  // No error and no request means the text is the whole answer; a failed flush still has to reach
  // the exit code.
  if (!Parsed.Request) {
    std::fputs(Parsed.Text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kExitFailed;
  }
  if (const std::string Problem = ferrodyn::CheckOutput(*Parsed.Request); !Problem.empty())
    return ReportError(Problem, kExitBadInput);

  // An exception unwinds Run first, destroying its window, and then becomes one message and
  // kExitFailed.
  try {
    return Run(*Parsed.Request);
  } catch (const std::exception& E) {
    return ReportError(E.what(), kExitFailed);
  }
}
