// Where the platform calls the program's event handlers. An exception must not cross Qt's event
// loop, so it is caught here and reported as a desktop program does: a line on stderr and a
// message box with the error's message. The program then goes on.
#pragma once

#include <functional>
#include <string>

namespace ferrodyn {

// Runs Handler; an exception it throws is reported and swallowed. Returns whether the handler
// ran to its end.
bool Dispatch(const std::function<void()>& Handler) noexcept;

// Replaces how errors are reported (tests collect the messages instead of showing boxes).
// An empty function restores the standard report. Returns the previous reporter.
using TErrorReporter = std::function<void(const std::string& Message)>;
TErrorReporter SetErrorReporter(TErrorReporter Reporter);

}  // namespace ferrodyn
