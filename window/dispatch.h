// Where a shell calls the window's event handlers. An error a handler raises ends that handler;
// it is caught here and reported the shell's way (a message box, a banner on the page, a line on
// stderr), and the program goes on with the state the handler left.
#pragma once

#include <functional>
#include <string>

namespace ferrodyn {

// Runs Handler; an exception it throws is reported and swallowed. Returns whether the handler
// ran to its end.
bool Dispatch(const std::function<void()>& Handler) noexcept;

// Replaces how errors are reported: a shell shows them, tests collect them. An empty function
// restores the standard report, a line "ferrodyn: <message>" on stderr. Returns the previous
// reporter.
using TErrorReporter = std::function<void(const std::string& Message)>;
TErrorReporter SetErrorReporter(TErrorReporter Reporter);

// The standard report: "ferrodyn: <message>" on stderr. A shell that shows errors its own way
// also leaves this line for the terminal it was started from.
void ReportOnStandardError(const std::string& Message);

}  // namespace ferrodyn
