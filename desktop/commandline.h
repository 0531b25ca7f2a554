// The desktop program's command line: --help and --version are answered without a window,
// --pixels chooses how the window draws its pictures, and anything else it does not know is
// refused. QApplication has already taken out Qt's own
// options (-platform, -style, -reverse, ...), so those keep working.
#pragma once

#include <QString>
#include <QStringList>

namespace ferrodyn {

enum class TStartAction { OpenWindow, PrintHelp, PrintVersion, Refuse };

// What the command line asks for, and the text to print: the help or the version for stdout,
// or for Refuse the problem in one line (without "error: " and without a newline).
struct TStartRequest {
  TStartAction Action = TStartAction::OpenWindow;
  QString Text;
  bool ExactPixels = false;  // --pixels exact: the window's exact pixels, not sharp pictures
};

// Arguments as QCoreApplication::arguments() gives them, the program first. The help names
// the program as it was called; the version is the application's name and version.
[[nodiscard]] TStartRequest ParseStartArguments(const QStringList& Arguments);

}  // namespace ferrodyn
