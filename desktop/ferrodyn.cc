// Ferrodyn: a teaching visualisation of the induction machine.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "desktop/formwindow.h"
#include "window/dispatch.h"

namespace {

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
  if (!DisplayAvailable()) {
    std::fputs(
        "error: no display to show the Ferrodyn window on (neither DISPLAY nor WAYLAND_DISPLAY "
        "is set).\nRun it in a desktop session, or under a virtual display: "
        "xvfb-run -a scripts/run (xvfb-run is in the Debian package xvfb)\n",
        stderr);
    return 1;
  }
  QApplication Application(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Ferrodyn"));
  ferrodyn::SetErrorReporter(ferrodyn::ReportInMessageBox);
  ferrodyn::TFormWindow Form1;
  // Without its start-up pictures and frames the window has nothing to show or animate; the
  // error has been reported.
  if (!Form1.Form().Created()) return 1;
  Form1.show();
  return QApplication::exec();
}
