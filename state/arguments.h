// The command lines of ferrodyn-export (and of its Node twin) and of the desktop program: what
// to export, at which slider position, to where; and at which state the desktop's window opens.
// Both are read by one reader of the option table, before any window is made, so bad input costs
// nothing and writes nothing; whether the output place can be written is the exporter's own
// check, after.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/links.h"
#include "state/options.h"
#include "state/session.h"
#include "window/pictures.h"

namespace ferrodyn {

enum class TExportCommand { State, Png, Animation, Icon, Svg, Pdf, Curves, Scenarios };

// A checked request. State's position is empty for the state right after start-up, when no
// handler has run; otherwise the slider position the user moved to. Its view is the animation's.
struct TExportRequest {
  TExportCommand Command = TExportCommand::State;
  TWindowState State;  // state, png, animation, svg, pdf; curves its settings and load
  // png only: each pixel a Scale x Scale square (a whole number), or, Sharp, the pictures drawn
  // antialiased at Scale (kMinSharpScale .. kMaxSharpScale).
  double Scale = 1;
  bool Sharp = false;
  int Ticks = 0;    // animation only
  int Size = 0;     // icon only
  std::string Out;  // png: a folder; animation, icon: a file, or "-" for standard output
  // Animation only: the tick the recording starts at (default 0).
  long long FromTick = 0;
  // Animation only: the run-up from standstill under the load instead of the rotation. Ticks
  // is then the most ticks recorded (default: until the run-up ends), and the position may be
  // left out.
  bool RunUp = false;
  // Curves only: the table in the form German spreadsheets read.
  bool DecimalComma = false;
  // png --sharp, svg, pdf: the pictures' words, and their language (one of Languages()).
  bool Labels = true;
  std::string Language = "en";
  // pdf only: the handout's paper, A4 (false) or Letter (true).
  bool Letter = false;
};

// What the command line asks for: a request, a text to print on stdout (help, version), or a
// one-line error to print on stderr after "error: ".
struct TParsedArguments {
  std::optional<TExportRequest> Request;
  std::string Text;
  std::string Error;
};

// Parses the arguments after the program name, as the option table (state/options.h) says.
// Accepts "--name value" and "--name=value"; a value may start with '-' (a negative position).
// "--help" anywhere gives the help of the command before it (or of the program); "--version"
// gives the version.
[[nodiscard]] TParsedArguments ParseArguments(std::span<const std::string_view> Args);

// What the desktop program's command line asks for: its window opened at a state, as a page's
// link asks for it (Link, without notes), and as it first opened, forgetting what it remembered
// (ResetWindow); or its help or version; or a one-line error to print on stderr after "error: ".
struct TDesktopArguments {
  TLinkRequest Link;
  bool ResetWindow = false;
  bool Help = false;
  bool Version = false;
  std::string Error;
};

// Parses the desktop program's arguments after its name (Qt's own taken out) as the exporter
// reads its own, with the options the table takes at kInDesktop; and a page link's query as one
// argument ("position=-20&circle=1", with or without its '?', or the whole link), each of its
// parameters read as the option of that link name given its value ("rotate" alone as --rotate).
// A value the option does not take, an unknown option or link name, or an option given twice,
// by its name or in a query, is an error, as for the exporter. "--help" anywhere gives the help;
// else "--version" the version.
[[nodiscard]] TDesktopArguments ParseDesktopArguments(std::span<const std::string_view> Args);

// The prepared scenarios (words/scenarios.h) as the scenarios command prints them: a row each,
// its title (in English) padded to the longest, then its link's query with its '?'.
[[nodiscard]] std::string ScenariosTable();

// A picture the png, svg and pdf commands write: one of the window's (window/pictures.h), or,
// without a view, the whole window's client area (state/windowpicture.h).
struct TExportedPicture {
  std::optional<TPictureView> View;
  std::string_view Stem;  // its file's name without the extension
};
// In the order they are written: the pictures in the client area, the window, then the others.
inline constexpr std::array<TExportedPicture, kPictures.size() + 1> kExportedPictures = [] {
  std::array<TExportedPicture, kPictures.size() + 1> List{};
  std::size_t N = 0;
  for (const bool InClientArea : {true, false}) {
    for (const TPictureEntry& Picture : kPictures)
      if (Picture.InClientArea == InClientArea) List[N++] = {Picture.View, Picture.Id};
    if (InClientArea) List[N++] = {std::nullopt, "window"};
  }
  return List;
}();
// The names of the files the png command (Extension ".png") or the svg command (".svg") writes
// into its folder: each picture's stem and Extension.
[[nodiscard]] std::vector<std::string> PictureFiles(std::string_view Extension);

[[nodiscard]] std::string_view ExportVersion();

}  // namespace ferrodyn
