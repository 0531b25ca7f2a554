#include "tools/export/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace ferrodyn {

namespace {

// Temporaries the signal handler removes. Names are copied into fixed buffers before a slot is
// marked used, so the handler reads no memory that is being changed or freed.
constexpr int kSlots = 8;
constexpr std::size_t kNameCapacity = 4096;
std::array<std::array<char, kNameCapacity>, kSlots> GTemporaryNames;
std::array<volatile std::sig_atomic_t, kSlots> GSlotUsed{};
constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporariesAndDie(int Signal) {
  for (int I = 0; I < kSlots; ++I)
    if (GSlotUsed[I] != 0) ::unlink(GTemporaryNames[I].data());
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
}

void InstallHandlerOnce() {
  static const bool Installed = [] {
    struct sigaction Action {};
    Action.sa_handler = RemoveTemporariesAndDie;
    sigemptyset(&Action.sa_mask);
    for (const int S : kCleanedSignals) sigaddset(&Action.sa_mask, S);
    for (const int S : kCleanedSignals) {
      struct sigaction Old {};
      // A signal the caller chose to ignore stays ignored.
      if (::sigaction(S, nullptr, &Old) == 0 && Old.sa_handler == SIG_IGN) continue;
      ::sigaction(S, &Action, nullptr);
    }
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
  ~TSignalBlock() { ::sigprocmask(SIG_SETMASK, &FOld, nullptr); }

 private:
  sigset_t FOld;
};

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

mode_t NewFileMode() {
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return 0666 & ~Mask;
}

std::string Quoted(const std::string& Path) {
  return "'" + Path + "'";
}

}  // namespace

TAtomicFile::TAtomicFile(std::string Path) : FPath(std::move(Path)) {
  InstallHandlerOnce();
  const std::size_t Slash = FPath.rfind('/');
  const std::string Folder = Slash == std::string::npos ? "" : FPath.substr(0, Slash + 1);
  const std::string Name = Slash == std::string::npos ? FPath : FPath.substr(Slash + 1);
  std::string Template = Folder + "." + Name + ".XXXXXX";
  std::vector<char> Buffer(Template.begin(), Template.end());
  Buffer.push_back('\0');
  {
    const TSignalBlock Block;
    const int Fd = ::mkstemp(Buffer.data());
    if (Fd < 0)
      throw EExportError("cannot create a temporary file next to " + Quoted(FPath) + ": " +
                         std::strerror(errno));
    FTemporary = Buffer.data();
    FSlot = ClaimSlot(FTemporary);
    FFile = ::fdopen(Fd, "wb");
    if (FFile == nullptr) {
      const int Error = errno;
      ::close(Fd);
      ::unlink(FTemporary.c_str());
      if (FSlot >= 0) GSlotUsed[FSlot] = 0;
      throw EExportError("cannot write " + Quoted(FTemporary) + ": " + std::strerror(Error));
    }
  }
}

TAtomicFile::~TAtomicFile() {
  Discard();
}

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
  const std::string Message = What + " " + Quoted(FPath) + ": " + std::strerror(errno);
  Discard();
  throw EExportError(Message);
}

void TAtomicFile::Write(const void* Data, std::size_t Size) {
  if (FFile == nullptr) throw EExportError("cannot write " + Quoted(FPath) + ": already closed");
  if (Size > 0 && std::fwrite(Data, 1, Size, FFile) != Size) Fail("cannot write");
}

void TAtomicFile::Commit() {
  if (FFile == nullptr) throw EExportError("cannot write " + Quoted(FPath) + ": already closed");
  struct stat Existing {};
  const mode_t Mode =
      ::stat(FPath.c_str(), &Existing) == 0 ? (Existing.st_mode & 07777) : NewFileMode();
  if (std::fflush(FFile) != 0) Fail("cannot write");
  if (::fchmod(::fileno(FFile), Mode) != 0) Fail("cannot set the permissions of");
  if (::fsync(::fileno(FFile)) != 0) Fail("cannot write");
  const int Closed = std::fclose(FFile);
  FFile = nullptr;
  if (Closed != 0) Fail("cannot write");
  const TSignalBlock Block;
  if (::rename(FTemporary.c_str(), FPath.c_str()) != 0) Fail("cannot replace");
  FTemporary.clear();
  if (FSlot >= 0) GSlotUsed[FSlot] = 0;
  FSlot = -1;
}

}  // namespace ferrodyn
