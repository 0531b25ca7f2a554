// The desktop program's command line: --help and --version are answered without a window; the
// options, or a page link's query, say at which state the window opens, in which language, with
// which pixels, and whether it forgets the window it remembered; anything else is refused. It
// is read as the exporter reads its own (state/arguments.h). QApplication has already taken out
// Qt's own options (-platform, -style, -reverse, ...), so those keep working.
#pragma once

#include <QString>
#include <QStringList>

#include "state/links.h"

namespace ferrodyn {

enum class TStartAction { OpenWindow, PrintHelp, PrintVersion, Refuse };

// What the command line asks for, and the text to print: the help or the version for stdout,
// or for Refuse the problem in one line (without "error: " and without a newline).
struct TStartRequest {
  TStartAction Action = TStartAction::OpenWindow;
  QString Text;
  // OpenWindow: the state to open at, as a link asks for it (each part empty where not given),
  // with the language and the pixels (--pixels exact: the window's exact pixels, sharp: drawn
  // sharp; empty: as remembered).
  TLinkRequest Link;
  bool ResetWindow = false;  // the window as it first opened, what it remembered forgotten
};

// Arguments as QCoreApplication::arguments() gives them, the program first. The version is the
// application's name and version.
[[nodiscard]] TStartRequest ParseStartArguments(const QStringList& Arguments);

}  // namespace ferrodyn
