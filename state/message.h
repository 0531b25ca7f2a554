// How the programs speak of a failure on the command line: the exit statuses, the one line
// "error: ..." on stderr, and a user's text quoted so that it stays on that line and cannot
// steer the terminal.
#pragma once

#include <string>
#include <string_view>

namespace ferrodyn {

inline constexpr int kExitFailed = 1;    // the work itself failed
inline constexpr int kExitBadInput = 2;  // the command line was refused; nothing was done

// Text between single quotes, with every byte that a terminal would not show as itself
// escaped: \t, \n and \r by name, every other control character (C0, DEL, and C1 in UTF-8)
// and every byte that is not part of valid UTF-8 as \xHH. Valid UTF-8 otherwise stays as it
// is, so a name in any script reads as typed.
[[nodiscard]] std::string Quoted(std::string_view Text);

// Writes "error: Message" and a line break to stderr; returns Status, for "return
// ReportError(...)".
int ReportError(std::string_view Message, int Status);

}  // namespace ferrodyn
