// Where the exporter's bytes go. A file is written to a temporary in its folder and renamed over
// the target when complete, so it appears only whole; a symbolic link keeps pointing at the file
// that is so replaced. Standard output, FIFOs, devices and terminals are written in place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "state/exporterror.h"

namespace ferrodyn {

// The name of standard output as an output path.
inline constexpr const char* kStandardOutput = "-";

enum class TOutputKind {
  Replaced,        // a regular file, or no file yet: a temporary renamed over it
  InPlace,         // anything else that exists and is not a folder: written as it stands
  StandardOutput,  // "-": written in place
};

struct TOutputTarget {
  TOutputKind Kind = TOutputKind::Replaced;
  std::string File;  // what is written: Path itself, or the end of its chain of links
};

// What writing to Path does. A symbolic link is followed, link by link, to the file it ends in,
// which then decides; a link to nothing yet ends in a new file. Throws EExportError for a
// folder, a loop of links, or a path that cannot be looked at.
[[nodiscard]] TOutputTarget ResolveOutput(const std::string& Path);

// One output, written front to back. A replaced file keeps its old content until Commit; a
// failure, an exception or SIGINT/SIGTERM/SIGHUP removes the temporary. What went out in place
// stays there: such a target is never renamed, replaced or removed. The first one opened makes
// the program ignore SIGPIPE (unless it handles it), so a reader that goes away makes a write
// fail instead of ending the program.
class TAtomicFile {
 public:
  // Resolves Path and opens it: creates the temporary, or opens the target in place (a FIFO
  // waits for its reader). Throws EExportError when it cannot.
  explicit TAtomicFile(std::string Path);
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  // Removes the temporary unless Commit succeeded.
  ~TAtomicFile();

  // Appends Size bytes. Throws EExportError on a write error (a full disk or device, a closed
  // pipe).
  void Write(const void* Data, std::size_t Size);
  // Replaced: flushes, syncs and renames the temporary over the target, which takes the owner
  // and permissions an existing target had (else 0666 less the umask). In place: flushes and
  // closes. Throws EExportError; a replaced target is then unchanged and the temporary removed.
  void Commit();

  [[nodiscard]] const std::string& Path() const { return FPath; }
  [[nodiscard]] TOutputKind Kind() const { return FTarget.Kind; }
  // Empty when written in place.
  [[nodiscard]] const std::string& TemporaryPath() const { return FTemporary; }

 private:
  void OpenTemporary();
  void OpenInPlace();
  void Discard() noexcept;
  [[noreturn]] void Fail(const std::string& What);

  std::string FPath;
  TOutputTarget FTarget;
  std::string FTemporary;
  std::FILE* FFile = nullptr;
  int FSlot = -1;  // where the signal handler finds the temporary's name
};

}  // namespace ferrodyn
