/*
 * Turns an output path into an open stream and makes its content appear under that path in one
 * step where the target allows it. ResolveOutput picks the kind of target, the constructor opens a
 * temporary or the target itself, Write appends, and Commit ends the output; whatever ends earlier
 * goes through Discard. The names of open temporaries are also kept in a global table, which the
 * signal handler reads, so changes to that table are made with the cleaned signals blocked.
 */
#include "tools/export/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "state/message.h"

namespace ferrodyn {

namespace {

// Temporaries the signal handler removes. Names are copied into fixed buffers before a slot is
// marked used, so the handler reads no memory that is being changed or freed.
constexpr int kSlots = 8;
constexpr std::size_t kNameCapacity = 4096;
std::array<std::array<char, kNameCapacity>, kSlots> GTemporaryNames;
// The handler may interrupt at any instruction, hence volatile sig_atomic_t; 0 means free.
std::array<volatile std::sig_atomic_t, kSlots> GSlotUsed{};
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Calls only what a signal handler may call. The signal is blocked while its handler runs, so the
// raise takes effect on return, now with the default action: the parent sees a program ended by
// that signal.
extern "C" void RemoveTemporariesAndDie(int Signal) {
  for (int I = 0; I < kSlots; ++I)
    if (GSlotUsed[I] != 0) ::unlink(GTemporaryNames[I].data());
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
}

void InstallHandlerOnce() {
  static const bool Installed = [] {
    struct sigaction Action{};
    Action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&Action.sa_mask);
    // All the cleaned signals are held back while one is handled, so a SIGTERM cannot interrupt
    // the cleaning up after a SIGINT.
    for (const int S : kCleanedSignals) sigaddset(&Action.sa_mask, S);
    for (const int S : kCleanedSignals) {
      struct sigaction Old{};
      // A signal the caller chose to ignore stays ignored.
      if (::sigaction(S, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
      ::sigaction(S, &Action, nullptr);
    }
    // A pipe or FIFO whose reader has gone: the write fails with EPIPE and is reported.
    struct sigaction Pipe{};
    if (::sigaction(SIGPIPE, nullptr, &Pipe) == 0 && Pipe.sa_handler == SIG_DFL)
      std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)Installed;
}

// Blocks the cleaned signals while a slot changes, so the handler never sees half a name.
class TSignalBlock {
 public:
  TSignalBlock() {
    sigset_t Set;
    sigemptyset(&Set);
    for (const int S : kCleanedSignals) sigaddset(&Set, S);
    ::sigprocmask(SIG_BLOCK, &Set, &FOld);
  }
  // Puts back the mask found, not an empty one, so blocks nest: when Commit fails at the rename,
  // the block inside Discard ends and the signals stay blocked.
  ~TSignalBlock() { ::sigprocmask(SIG_SETMASK, &FOld, nullptr); }

 private:
  sigset_t FOld;
};

// Returns the slot, or -1 when the name does not fit with its NUL or all 8 slots are taken. The
// file is then written all the same, but a signal leaves its temporary behind. Call it with the
// signals blocked.
int ClaimSlot(const std::string& Name) {
  if (Name.size() >= kNameCapacity) return -1;
  for (int I = 0; I < kSlots; ++I)
    if (GSlotUsed[I] == 0) {
      std::memcpy(GTemporaryNames[I].data(), Name.c_str(), Name.size() + 1);
      GSlotUsed[I] = 1;
      return I;
    }
  return -1;
}

// The umask can be read only by setting it, so it is set to 0 and put back. A mask of 022 gives
// 0644.
mode_t NewFileMode() {
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return 0666 & ~Mask;
}

// Keeps the slash, so a name can be appended directly: "out/a.gif" gives "out/", and "a.gif" gives
// "", the current folder.
std::string FolderOf(const std::string& Path) {
  const std::size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? "" : Path.substr(0, Slash + 1);
}

// The links a chain may hold, as the kernel allows (ELOOP beyond).
constexpr int kMaxLinks = 40;

}  // namespace

TOutputTarget ResolveOutput(const std::string& Path) {
  if (Path == kStandardOutput) return {TOutputKind::StandardOutput, Path};
  std::string File = Path;
  // One pass more than kMaxLinks: 40 links, then the file they end in.
  for (int Links = 0; Links <= kMaxLinks; ++Links) {
    struct stat Info{};
    if (::lstat(File.c_str(), &Info) != 0) {
      if (errno == ENOENT) return {TOutputKind::Replaced, File};
      throw EExportError("cannot reach " + Quoted(File) + ": " + std::strerror(errno));
    }
    if (S_ISREG(Info.st_mode)) return {TOutputKind::Replaced, File};
    if (S_ISDIR(Info.st_mode)) throw EExportError(Quoted(File) + " is a folder");
    if (!S_ISLNK(Info.st_mode)) return {TOutputKind::InPlace, File};
    std::error_code Error;
    const std::filesystem::path To = std::filesystem::read_symlink(File, Error);
    if (Error) throw EExportError("cannot read the link " + Quoted(File) + ": " + Error.message());
    // A relative link counts from the folder it lies in: "out/last.gif" pointing to "a.gif" leads
    // to "out/a.gif".
    File = To.is_absolute() ? To.string() : FolderOf(File) + To.string();
  }
  throw EExportError("cannot follow " + Quoted(Path) + ": " + std::strerror(ELOOP));
}

TAtomicFile::TAtomicFile(std::string Path) : FPath(std::move(Path)), FTarget(ResolveOutput(FPath)) {
  InstallHandlerOnce();
  if (FTarget.Kind == TOutputKind::Replaced)
    OpenTemporary();
  else
    OpenInPlace();
}

// The temporary lies in the target's folder because a rename works only within one file system.
// For "out/a.gif" the template is "out/.a.gif.XXXXXX", whose X's mkstemp replaces.
void TAtomicFile::OpenTemporary() {
  const std::string& File = FTarget.File;
  const std::size_t Slash = File.rfind('/');
  const std::string Name = Slash == std::string::npos ? File : File.substr(Slash + 1);
  std::string Template = FolderOf(File) + "." + Name + ".XXXXXX";
  std::vector<char> Buffer(Template.begin(), Template.end());
  Buffer.push_back('\0');
  // Held from before the file exists until its name is in the table, so no signal falls in
  // between.
  const TSignalBlock Block;
  const int Fd = ::mkstemp(Buffer.data());
  if (Fd < 0)
    throw EExportError("cannot create a temporary file next to " + Quoted(File) + ": " +
                       std::strerror(errno));
  FTemporary = Buffer.data();
  FSlot = ClaimSlot(FTemporary);
  FFile = ::fdopen(Fd, "wb");
  // The constructor has not finished, so the destructor will not run: descriptor, file and slot
  // are given back here. errno is saved first, as close and unlink may change it.
  if (FFile == nullptr) {
    const int Error = errno;
    ::close(Fd);
    ::unlink(FTemporary.c_str());
    if (FSlot >= 0) GSlotUsed[FSlot] = 0;
    throw EExportError("cannot write " + Quoted(FTemporary) + ": " + std::strerror(Error));
  }
}

void TAtomicFile::OpenInPlace() {
  const bool Standard = FTarget.Kind == TOutputKind::StandardOutput;
  const std::string Name = Standard ? std::string("standard output") : Quoted(FPath);
  // Standard output is duplicated, so closing this file leaves the program's own open.
  const int Fd = Standard ? ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)
                          : ::open(FTarget.File.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0) throw EExportError("cannot open " + Name + ": " + std::strerror(errno));
  FFile = ::fdopen(Fd, "wb");
  if (FFile == nullptr) {
    const int Error = errno;
    ::close(Fd);
    throw EExportError("cannot write " + Name + ": " + std::strerror(Error));
  }
}

TAtomicFile::~TAtomicFile() {
  Discard();
}

// Resets each member it releases, so it may run again, as it does when the destructor follows
// Fail. After a successful Commit it finds nothing to do.
void TAtomicFile::Discard() noexcept {
  const TSignalBlock Block;
  if (FFile != nullptr) {
    std::fclose(FFile);
    FFile = nullptr;
  }
  if (!FTemporary.empty()) {
    ::unlink(FTemporary.c_str());
    FTemporary.clear();
  }
  if (FSlot >= 0) {
    GSlotUsed[FSlot] = 0;
    FSlot = -1;
  }
}

void TAtomicFile::Fail(const std::string& What) {
  const std::string Name =
      FTarget.Kind == TOutputKind::StandardOutput ? "standard output" : Quoted(FPath);
  // The message is built before Discard, whose calls may change errno.
  const std::string Message = What + " " + Name + ": " + std::strerror(errno);
  Discard();
  throw EExportError(Message);
}

void TAtomicFile::Write(const void* Data, std::size_t Size) {
  if (FFile == nullptr) throw EExportError("cannot write " + Quoted(FPath) + ": already closed");
  if (Size > 0 && std::fwrite(Data, 1, Size, FFile) != Size) Fail("cannot write");
}

void TAtomicFile::Commit() {
  if (FFile == nullptr) throw EExportError("cannot write " + Quoted(FPath) + ": already closed");
  if (FTarget.Kind != TOutputKind::Replaced) {
    // Pipes and devices have nothing to sync; a write error may show only at the flush.
    const bool Flushed = std::fflush(FFile) == 0;
    const int Error = errno;
    const bool Closed = std::fclose(FFile) == 0;
    // fclose gives up the stream even when it fails, so Discard must not close it again.
    FFile = nullptr;
    if (!Flushed) errno = Error;
    if (!Flushed || !Closed) Fail("cannot write");
    return;
  }
  const std::string& File = FTarget.File;
  struct stat Existing{};
  const bool Exists = ::stat(File.c_str(), &Existing) == 0;
  // mkstemp creates the file for its owner alone, so the permissions have to be set in either
  // case.
  const mode_t Mode = Exists ? (Existing.st_mode & 07777) : NewFileMode();
  if (std::fflush(FFile) != 0) Fail("cannot write");
  // The owner is kept where this user may give it (root replacing another user's file).
  if (Exists && (Existing.st_uid != ::geteuid() || Existing.st_gid != ::getegid()))
    (void)::fchown(::fileno(FFile), Existing.st_uid, Existing.st_gid);
  // After the change of owner, which may clear the set-user-ID and set-group-ID bits.
  if (::fchmod(::fileno(FFile), Mode) != 0) Fail("cannot set the permissions of");
  // The content must be on the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  if (::fsync(::fileno(FFile)) != 0) Fail("cannot write");
  const int Closed = std::fclose(FFile);
  FFile = nullptr;
  if (Closed != 0) Fail("cannot write");
  const TSignalBlock Block;
  if (::rename(FTemporary.c_str(), File.c_str()) != 0) Fail("cannot replace");
  // The name now belongs to nobody here; left in place, the destructor would unlink it.
  FTemporary.clear();
  if (FSlot >= 0) GSlotUsed[FSlot] = 0;
  FSlot = -1;
}

}  // namespace ferrodyn
