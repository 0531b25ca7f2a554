#include "platform/qt/dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

namespace ferrodyn {

namespace {

TErrorReporter& Reporter() {
  static TErrorReporter Instance;
  return Instance;
}

// While one message box is open, errors from handlers that run under its event loop (timer
// ticks, say) go to stderr only, so boxes do not stack up.
void StandardReport(const std::string& Message) {
  static bool BoxOpen = false;
  std::fprintf(stderr, "ferrodyn: %s\n", Message.c_str());
  if (BoxOpen) return;
  BoxOpen = true;
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        QString::fromStdString(Message));
  BoxOpen = false;
}

}  // namespace

TErrorReporter SetErrorReporter(TErrorReporter NewReporter) {
  TErrorReporter Old = std::move(Reporter());
  Reporter() = std::move(NewReporter);
  return Old;
}

bool Dispatch(const std::function<void()>& Handler) noexcept {
  std::string Message;
  try {
    Handler();
    return true;
  } catch (const std::exception& E) {
    Message = E.what();
  } catch (...) {
    Message = "Unknown error";
  }
  try {
    if (Reporter())
      Reporter()(Message);
    else
      StandardReport(Message);
  } catch (...) {
    std::fprintf(stderr, "ferrodyn: %s\n", Message.c_str());
  }
  return false;
}

}  // namespace ferrodyn
