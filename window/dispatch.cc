/*
 * Runs a handler inside a try block, turns whatever it throws into a message and hands that to one
 * reporter shared by the whole program, or to stderr when none is set.
 */
#include "window/dispatch.h"

#include <cstdio>
#include <exception>
#include <new>

#include "words/translate.h"

namespace ferrodyn {

namespace {

TErrorReporter& Reporter() {
  static TErrorReporter Instance;
  return Instance;
}

}  // namespace

void ReportOnStandardError(const std::string& Message) {
  std::fprintf(stderr, "ferrodyn: %s\n", Message.c_str());
}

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
  } catch (const std::bad_alloc&) {
    Message = N_("Out of memory");  // as a bitmap that cannot be made says it
  } catch (const std::exception& E) {
    Message = E.what();
  } catch (...) {
    Message = N_("Unknown error");
  }
  // The reporter may throw too. Dispatch is noexcept, so an escaping exception would end the
  // program; the message goes to stderr instead.
  try {
    if (Reporter())
      Reporter()(Message);
    else
      ReportOnStandardError(Message);
  } catch (...) {
    ReportOnStandardError(Message);
  }
  return false;
}

}  // namespace ferrodyn
