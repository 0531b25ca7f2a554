// The command line of ferrodyn-export: what to export, at which slider position, to where.
// Parsing and checking happen before any window is made, so bad input costs nothing and
// writes nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ferrodyn {

inline constexpr int kMinPosition = -200;  // the slider's range
inline constexpr int kMaxPosition = 100;
inline constexpr int kMinTicks = 1;
inline constexpr int kMaxTicks = 100000;

enum class TExportCommand { State, Png, Animation, Icon };

// A checked request. Position is empty for the state right after start-up, when no handler
// has run; otherwise the slider position the user moved to.
struct TExportRequest {
  TExportCommand Command = TExportCommand::State;
  std::optional<int> Position;
  int Ticks = 0;    // animation only
  int Size = 0;     // icon only
  std::string Out;  // png: a folder; animation, icon: a file, or "-" for standard output
};

// What the command line asks for: a request, a text to print on stdout (help, version), or a
// one-line error to print on stderr after "error: ".
struct TParsedArguments {
  std::optional<TExportRequest> Request;
  std::string Text;
  std::string Error;
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value";
// a value may start with '-' (a negative position). "--help" anywhere gives the help of the
// command before it (or of the program); "--version" gives the version.
[[nodiscard]] TParsedArguments ParseArguments(std::span<const std::string_view> Args);

// Checks the output place of a parsed request against the file system: the folder exists, is a
// folder and can be written by this process, no file to be written is a folder, a file that is
// replaced (through its links) lies in a writable folder and one written in place (a FIFO, a
// device) can be written. "-" is standard output, for one file only. Returns an empty string
// when all is well, else the problem in one line.
[[nodiscard]] std::string CheckOutput(const TExportRequest& Request);

// The names of the files the png command writes into its folder.
inline constexpr std::string_view kPictureFiles[] = {"section.png", "phasor.png", "chart.png",
                                                     "window.png"};

[[nodiscard]] std::string_view ExportVersion();

}  // namespace ferrodyn
