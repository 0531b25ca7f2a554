// A file that appears under its name only when it is complete: it is written to a temporary
// in the same folder, flushed to disk and renamed over the target. Until then the target keeps
// its old content; a failure, an exception or SIGINT/SIGTERM/SIGHUP removes the temporary.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace ferrodyn {

// A failure of the export itself (not of the command line): the message names what failed.
class EExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TAtomicFile {
 public:
  // Creates the temporary next to Path. Throws EExportError when it cannot.
  explicit TAtomicFile(std::string Path);
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;
  // Removes the temporary unless Commit succeeded.
  ~TAtomicFile();

  // Appends Size bytes. Throws EExportError on a write error (a full disk, say).
  void Write(const void* Data, std::size_t Size);
  // Flushes, syncs and renames the temporary over the target, which takes the permissions an
  // existing target had (else 0666 less the umask). Throws EExportError; the target is then
  // unchanged and the temporary removed.
  void Commit();

  [[nodiscard]] const std::string& Path() const { return FPath; }
  [[nodiscard]] const std::string& TemporaryPath() const { return FTemporary; }

 private:
  void Discard() noexcept;
  [[noreturn]] void Fail(const std::string& What);

  std::string FPath;
  std::string FTemporary;
  std::FILE* FFile = nullptr;
  int FSlot = -1;  // where the signal handler finds the temporary's name
};

}  // namespace ferrodyn
