// ferrodyn-state.js: the state command of ferrodyn-export, built for Node from the same window
// code the page runs. It reads its command line with the exporter's own parser and prints the
// exporter's own JSON, so WebAssembly's numbers can be compared with the native program's.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/export/arguments.h"
#include "tools/export/session.h"
#include "tools/export/statejson.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

constexpr std::string_view kHelp =
    R"(Usage: node ferrodyn-state.js state --position P

Prints what "ferrodyn-export state --position P" prints, computed by the window's code
compiled to WebAssembly: one JSON object with the window's state after the slider was
moved to P. "node ferrodyn-state.js state --help" says more. Only the state command is
here; pictures and animations come from ferrodyn-export or the page ferrodyn.html.

A position is an integer from -200 to 100, or startup.
Exit status: 0 done; 1 the window failed; 2 bad input.
)";

int Report(const std::string& Message, int Status) {
  std::fprintf(stderr, "error: %s\n", Message.c_str());
  return Status;
}

int Print(std::string_view Text) {
  return std::fwrite(Text.data(), 1, Text.size(), stdout) == Text.size() && std::fflush(stdout) == 0
             ? 0
             : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> Args(argv + 1, argv + argc);
  if (Args.empty() || Args[0] == "--help" || Args[0] == "-h") return Print(kHelp);
  if (Args[0] == "--version")
    return Print("ferrodyn-state " + std::string(ferrodyn::ExportVersion()) + "\n");
  if (Args[0] != "state")
    return Report("unknown command '" + std::string(Args[0]) +
                      "'; this program has only the state command: state --position P",
                  kBadInput);

  const ferrodyn::TParsedArguments Parsed = ferrodyn::ParseArguments(Args);
  if (!Parsed.Error.empty()) return Report(Parsed.Error, kBadInput);
  if (!Parsed.Request) return Print(Parsed.Text);
  try {
    const std::unique_ptr<ferrodyn::TForm1> Form = ferrodyn::OpenWindowAt(Parsed.Request->Position);
    if (Print(ferrodyn::StateJson(*Form, Parsed.Request->Position)) != 0)
      return Report("cannot write the state to stdout", kFailed);
    return 0;
  } catch (const std::exception& E) {
    return Report(E.what(), kFailed);
  }
}
