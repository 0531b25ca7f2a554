// A file being written never shows under its name until it is complete, and a write that is
// abandoned leaves neither a broken target nor a temporary behind. Links are followed to the
// file they name; FIFOs, devices and standard output are written in place and never replaced.
#include "tools/export/atomicfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/tools/files.h"

namespace ferrodyn {
namespace {

namespace fs = std::filesystem;
using TNames = std::vector<std::string>;

// The type bits of what Path names itself (a link is not followed).
mode_t TypeOf(const std::string& Path) {
  struct stat Info {};
  return ::lstat(Path.c_str(), &Info) == 0 ? (Info.st_mode & S_IFMT) : 0;
}

void WriteAndCommit(const std::string& Path, const std::string& Bytes) {
  TAtomicFile File(Path);
  File.Write(Bytes.data(), Bytes.size());
  File.Commit();
}

TEST(AtomicFile, TargetChangesOnlyAtCommitAndKeepsItsPermissions) {
  TTempFolder Dir;
  const std::string Target = Dir.FilePath("r.gif");
  ASSERT_TRUE(WriteFile(Target, "good"));
  ASSERT_EQ(::chmod(Target.c_str(), 0640), 0);
  {
    TAtomicFile File(Target);
    File.Write("new ", 4);
    File.Write("content", 7);
    EXPECT_EQ(ReadFile(Target), "good");
    EXPECT_EQ(Entries(Dir.Path()).size(), 2u);  // the target and a hidden temporary
    File.Commit();
  }
  EXPECT_EQ(ReadFile(Target), "new content");
  EXPECT_EQ(Entries(Dir.Path()), TNames{"r.gif"});
  struct stat Info {};
  ASSERT_EQ(::stat(Target.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
  TTempFolder Dir;
  const std::string Target = Dir.FilePath("section.png");
  ASSERT_TRUE(WriteFile(Target, "good"));
  {
    TAtomicFile File(Target);
    File.Write("half", 4);
  }
  EXPECT_EQ(ReadFile(Target), "good");
  EXPECT_EQ(Entries(Dir.Path()), TNames{"section.png"});
  // A new file, abandoned, never appears.
  { TAtomicFile File(Dir.FilePath("new.png")); }
  EXPECT_EQ(Entries(Dir.Path()), TNames{"section.png"});
}

TEST(AtomicFile, MissingFolderThrows) {
  TTempFolder Dir;
  EXPECT_THROW(TAtomicFile(Dir.FilePath("no/such/x.gif")), EExportError);
  EXPECT_TRUE(Entries(Dir.Path()).empty());
}

// What each kind of path is written as. Links are followed from the folder they lie in.
TEST(AtomicFile, ResolvesEachKindOfTarget) {
  TTempFolder Dir;
  const std::string D = Dir.Path();
  ASSERT_TRUE(WriteFile(D + "/plain", "x"));
  ASSERT_TRUE(fs::create_directory(D + "/sub"));
  ASSERT_EQ(::mkfifo((D + "/fifo").c_str(), 0600), 0);
  fs::create_symlink("plain", D + "/link");
  fs::create_symlink("link", D + "/chain");
  fs::create_symlink("sub/later.gif", D + "/dangling");
  fs::create_symlink(D + "/fifo", D + "/tofifo");
  fs::create_symlink("../plain", D + "/sub/up");
  struct Case {
    std::string Path;
    TOutputKind Kind;
    std::string File;
  };
  const Case Cases[] = {
      {D + "/plain", TOutputKind::Replaced, D + "/plain"},
      {D + "/new.gif", TOutputKind::Replaced, D + "/new.gif"},
      {D + "/link", TOutputKind::Replaced, D + "/plain"},
      {D + "/chain", TOutputKind::Replaced, D + "/plain"},
      {D + "/dangling", TOutputKind::Replaced, D + "/sub/later.gif"},
      {D + "/sub/up", TOutputKind::Replaced, D + "/sub/../plain"},
      {D + "/fifo", TOutputKind::InPlace, D + "/fifo"},
      {D + "/tofifo", TOutputKind::InPlace, D + "/fifo"},
      {"-", TOutputKind::StandardOutput, "-"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Path);
    const TOutputTarget Target = ResolveOutput(C.Path);
    EXPECT_EQ(Target.Kind, C.Kind);
    EXPECT_EQ(Target.File, C.File);
  }
  fs::create_symlink("loop", D + "/loop");
  fs::create_symlink("sub", D + "/tofolder");
  for (const std::string& Bad : {D + "/sub", D + "/tofolder", D + "/loop"})
    EXPECT_THROW((void)ResolveOutput(Bad), EExportError) << Bad;
}

// The file a link names is replaced; the link stays a link, also one to nothing yet.
TEST(AtomicFile, LinksStayLinks) {
  TTempFolder Dir;
  const std::string D = Dir.Path();
  ASSERT_TRUE(fs::create_directory(D + "/pictures"));
  ASSERT_TRUE(WriteFile(D + "/pictures/r.gif", "old"));
  ASSERT_EQ(::chmod((D + "/pictures/r.gif").c_str(), 0604), 0);
  fs::create_symlink("pictures/r.gif", D + "/link.gif");
  fs::create_symlink("pictures/new.gif", D + "/dangling.gif");
  WriteAndCommit(D + "/link.gif", "new");
  WriteAndCommit(D + "/dangling.gif", "made");
  EXPECT_EQ(TypeOf(D + "/link.gif"), S_IFLNK);
  EXPECT_EQ(TypeOf(D + "/dangling.gif"), S_IFLNK);
  EXPECT_EQ(ReadFile(D + "/pictures/r.gif"), "new");
  EXPECT_EQ(ReadFile(D + "/pictures/new.gif"), "made");
  EXPECT_EQ(fs::status(D + "/pictures/r.gif").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_EQ(Entries(D), (TNames{"dangling.gif", "link.gif", "pictures"}));
  EXPECT_EQ(Entries(D + "/pictures"), (TNames{"new.gif", "r.gif"}));
}

TEST(AtomicFile, FifoIsWrittenInPlaceForItsReader) {
  TTempFolder Dir;
  const std::string Fifo = Dir.FilePath("rotation.gif");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  const std::string Bytes(200000, 'g');  // more than a pipe holds
  TReader Reader(Fifo);
  {
    TAtomicFile File(Fifo);
    EXPECT_EQ(File.Kind(), TOutputKind::InPlace);
    EXPECT_EQ(File.TemporaryPath(), "");
    File.Write(Bytes.data(), Bytes.size());
    File.Commit();
  }
  EXPECT_EQ(Reader.Finish(), Bytes);
  EXPECT_EQ(TypeOf(Fifo), S_IFIFO);
  EXPECT_EQ(Entries(Dir.Path()), TNames{"rotation.gif"});
}

// A reader that has gone: the write fails with a broken pipe (not a signal), and the FIFO stays.
TEST(AtomicFile, FifoWhoseReaderClosedFails) {
  TTempFolder Dir;
  const std::string Fifo = Dir.FilePath("rotation.gif");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  std::thread Reader([&Fifo] {
    const int Fd = ::open(Fifo.c_str(), O_RDONLY);
    if (Fd >= 0) ::close(Fd);
  });
  std::string Message;
  try {
    TAtomicFile File(Fifo);
    Reader.join();  // opened and closed again
    const std::string Bytes(100000, 'g');
    File.Write(Bytes.data(), Bytes.size());
    File.Commit();
  } catch (const EExportError& E) {
    Message = E.what();
  }
  if (Reader.joinable()) Reader.join();
  EXPECT_EQ(Message, "cannot write '" + Fifo + "': " + std::strerror(EPIPE));
  EXPECT_EQ(TypeOf(Fifo), S_IFIFO);
  EXPECT_EQ(Entries(Dir.Path()), TNames{"rotation.gif"});
}

// Device nodes made here: the null device takes everything, the full one fails with ENOSPC.
// Making a node needs root, and a folder on a file system that allows devices.
TEST(AtomicFile, DevicesAreWrittenInPlaceAndNeverReplaced) {
  struct Case {
    const char* Name;
    unsigned Minor;  // of the memory devices, major 1
    const char* Error;
  };
  for (const Case C : {Case{"null", 3, ""}, Case{"full", 7, "No space left on device"}}) {
    SCOPED_TRACE(C.Name);
    TTempFolder Dir;
    const std::string Node = Dir.FilePath(C.Name);
    if (::mknod(Node.c_str(), S_IFCHR | 0666, ::makedev(1, C.Minor)) != 0)
      GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    if (const int Fd = ::open(Node.c_str(), O_WRONLY); Fd >= 0)
      ::close(Fd);
    else
      GTEST_SKIP() << "device nodes cannot be opened in " << Dir.Path() << ": "
                   << std::strerror(errno);
    std::string Message;
    try {
      WriteAndCommit(Node, std::string(100000, 'g'));
    } catch (const EExportError& E) {
      Message = E.what();
    }
    EXPECT_EQ(Message, C.Error[0] == '\0' ? "" : "cannot write '" + Node + "': " + C.Error);
    EXPECT_EQ(TypeOf(Node), S_IFCHR);
    EXPECT_EQ(Entries(Dir.Path()), TNames{C.Name});
  }
}

// "-" writes to the program's standard output and leaves it open.
TEST(AtomicFile, DashIsStandardOutput) {
  TTempFolder Dir;
  const std::string Captured = Dir.FilePath("stdout");
  std::fflush(stdout);
  const int Saved = ::dup(STDOUT_FILENO);
  const int Fd = ::open(Captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(Fd, 0);
  ::dup2(Fd, STDOUT_FILENO);
  ::close(Fd);
  std::string Message;
  try {
    TAtomicFile File(kStandardOutput);
    File.Write("GIF89a", 6);
    File.Commit();
  } catch (const EExportError& E) {
    Message = E.what();
  }
  const bool StillOpen = ::fcntl(STDOUT_FILENO, F_GETFD) >= 0;
  // Closed, it cannot be written.
  ::close(STDOUT_FILENO);
  std::string Closed;
  try {
    TAtomicFile File(kStandardOutput);
  } catch (const EExportError& E) {
    Closed = E.what();
  }
  ::dup2(Saved, STDOUT_FILENO);
  ::close(Saved);
  EXPECT_EQ(Message, "");
  EXPECT_TRUE(StillOpen);
  EXPECT_EQ(ReadFile(Captured), "GIF89a");
  EXPECT_EQ(Closed, std::string("cannot open standard output: ") + std::strerror(EBADF));
  EXPECT_EQ(Entries(Dir.Path()), TNames{"stdout"});
}

}  // namespace
}  // namespace ferrodyn
