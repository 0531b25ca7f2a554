// Ferrodyn: a teaching visualisation of the induction machine.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/commandline.h"
#include "desktop/formwindow.h"
#include "desktop/startwindow.h"
#include "state/message.h"
#include "window/dispatch.h"

namespace {

using ferrodyn::kExitBadInput;
using ferrodyn::kExitFailed;

// Qt aborts with a backtrace when it cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
  const char* Platform = std::getenv("QT_QPA_PLATFORM");
  if (Platform != nullptr && *Platform != '\0') return true;
  const char* Display = std::getenv("DISPLAY");
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  return (Display != nullptr && *Display != '\0') || (Wayland != nullptr && *Wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display the window cannot open, but --help and --version are still answered:
  // Qt's offscreen platform needs none.
  const bool CanShow = DisplayAvailable();
  if (!CanShow) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ferrodyn"));
  QApplication::setApplicationVersion(QStringLiteral(FERRODYN_VERSION));
  QApplication::setApplicationDisplayName(QStringLiteral("Ferrodyn"));
  // The installed launcher and icon, by which desktops match the window to its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(FERRODYN_APP_ID));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(FERRODYN_APP_ID)));

  const ferrodyn::TStartRequest Start = ferrodyn::ParseStartArguments(QApplication::arguments());
  switch (Start.Action) {
    case ferrodyn::TStartAction::PrintHelp:
    case ferrodyn::TStartAction::PrintVersion:
      std::fputs(Start.Text.toLocal8Bit().constData(), stdout);
      return std::fflush(stdout) == 0 ? 0 : kExitFailed;
    case ferrodyn::TStartAction::Refuse:
      return ferrodyn::ReportError(Start.Text.toStdString(), kExitBadInput);
    case ferrodyn::TStartAction::OpenWindow:
      break;
  }
  if (!CanShow) {
    return ferrodyn::ReportError(
        "no display to show the Ferrodyn window on (neither DISPLAY nor WAYLAND_DISPLAY is "
        "set).\nRun it in a desktop session, or under a virtual display: xvfb-run -a " +
            ferrodyn::Quoted(argv[0]) + " (xvfb-run is in the Debian package xvfb)",
        kExitFailed);
  }
  ferrodyn::SetErrorReporter(ferrodyn::ReportInMessageBox);
  const std::unique_ptr<ferrodyn::TFormWindow> Form1 = ferrodyn::OpenWindow(Start);
  // Without its start-up pictures and frames the window has nothing to show or animate; the
  // error has been reported.
  if (!Form1->Form().Created()) return kExitFailed;
  const int Status = QApplication::exec();
  ferrodyn::RememberWindow(*Form1, Start);
  return Status;
}
