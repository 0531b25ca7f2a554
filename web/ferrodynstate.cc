// ferrodyn-state.js: the state command of ferrodyn-export, built for Node from the same window
// code the page runs. It reads its command line with the exporter's own parser and prints the
// exporter's own JSON, so WebAssembly's numbers can be compared with the native program's.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/about.h"
#include "state/arguments.h"
#include "state/message.h"
#include "state/session.h"
#include "state/statejson.h"
#include "window/ferrodyna.h"

namespace {

using ferrodyn::kExitBadInput;
using ferrodyn::kExitFailed;
using ferrodyn::ReportError;

constexpr std::string_view kHelp =
    R"(Usage: node ferrodyn-state.js state --position P [--rotor-resistance R] [--voltage V]
       [--stator-resistance R1]

Prints what "ferrodyn-export state --position P" prints, computed by the window's code
compiled to WebAssembly: one JSON object with the window's state after the slider was
moved to P. "node ferrodyn-state.js state --help" says more. Only the state command is
here; pictures and animations come from ferrodyn-export or the page ferrodyn.html.

A position is an integer from -200 to 100, or startup; the settings are percent of the
rated machine's values (100 by default), R from 25 to 1000 and V from 10 to 100; R1 is
percent of the rated rotor resistance, a multiple of 5 from 0 to 200 (0 by default). A load
on the shaft, --load L [--load-kind K], as the exporter takes it: L percent of the rated
breakdown torque from -120 to 120, K constant (the default) or fan.
Exit status: 0 done; 1 the window failed; 2 bad input.
)";

int Print(std::string_view Text) {
  return std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size() && std::fflush(stdout) == 0
             ? 0
             : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h") return Print(kHelp);
  if (Args[0] == "--version")
    return Print("ferrodyn-state " + std::string(ferrodyn::ExportVersion()) + "\n" +
                 ferrodyn::kCopyrightLine + "\n");
  if (Args[0] != "state")
    return ReportError("unknown command " + ferrodyn::Quoted(Args[0]) +
                           "; this program has only the state command: state --position P",
                       kExitBadInput);

  const ferrodyn::TParsedArguments Parsed = ferrodyn::ParseArguments(Args);
  if (!Parsed.Error.empty()) return ReportError(Parsed.Error, kExitBadInput);
  if (!Parsed.Request) return Print(Parsed.Text);
  try {
    const std::unique_ptr<ferrodyn::TForm1> Form =
        ferrodyn::OpenWindowAt(Parsed.Request->Position, Parsed.Request->Settings);
    if (Print(ferrodyn::StateJson(*Form, Parsed.Request->Position)) != 0)
      return ReportError("cannot write the state to stdout", kExitFailed);
    return 0;
  } catch (const std::exception& E) {
    return ReportError(E.what(), kExitFailed);
  }
}
