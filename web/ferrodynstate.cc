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
#include "state/options.h"
#include "state/session.h"
#include "state/statejson.h"
#include "window/ferrodyna.h"

namespace {

using ferrodyn::kExitBadInput;
using ferrodyn::kExitFailed;
using ferrodyn::ReportError;

// The help: what the program is, then the exporter's state command's options, ranges and all,
// from the one option table.
std::string Help() {
  return "Usage: node ferrodyn-state.js state --position P [options]\n\n"
         "Prints what \"ferrodyn-export state --position P\" prints, computed by the window's "
         "code\n"
         "compiled to WebAssembly: one JSON object with the window's state after the slider was\n"
         "moved to P. Only the state command is here; pictures and animations come from\n"
         "ferrodyn-export or the page ferrodyn.html.\n\nOptions:\n" +
         ferrodyn::OptionsHelp(ferrodyn::kInState) +
         "\nExit status: 0 done; 1 the window failed; 2 bad input.\n";
}

int Print(std::string_view Text) {
  return std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size() && std::fflush(stdout) == 0
             ? 0
             : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h") return Print(Help());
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
    const std::unique_ptr<ferrodyn::TForm1> Form = ferrodyn::OpenWindowAt(Parsed.Request->State);
    if (Print(ferrodyn::StateJson(*Form, Parsed.Request->State.Position)) != 0)
      return ReportError("cannot write the state to stdout", kExitFailed);
    return 0;
  } catch (const std::exception& E) {
    return ReportError(E.what(), kExitFailed);
  }
}
