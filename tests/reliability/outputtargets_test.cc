// ferrodyn-export's output targets as a user meets them: standard output, a FIFO with a reader,
// a pipe whose reader has gone, a full device, and links, each made here. Whatever is not a
// regular file is written in place and left as it was; a write error is "error: ..." and exit
// status 1.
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
#include <vector>

#include "tests/tools/files.h"
#include "tests/tools/subprocess.h"

namespace ferrodyn {
namespace {

namespace fs = std::filesystem;
using TArgs = std::vector<std::string>;
using TNames = std::vector<std::string>;

const TArgs kAnimation = {"animation", "--position", "5", "--ticks", "3"};
const TArgs kIcon = {"icon", "--position", "5", "--size", "32"};

TRun RunExport(TArgs Args, const std::string& Out) {
  Args.push_back("--out");
  Args.push_back(Out);
  return RunProgram(FERRODYN_EXPORT_PROGRAM, Args);
}

// The bytes the command writes into a plain file.
std::string Expected(const TArgs& Command) {
  TTempFolder Dir;
  const TRun Run = RunExport(Command, Dir.FilePath("out"));
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  return ReadFile(Dir.FilePath("out"));
}

mode_t TypeOf(const std::string& Path) {
  struct stat Info {};
  return ::lstat(Path.c_str(), &Info) == 0 ? (Info.st_mode & S_IFMT) : 0;
}

TEST(ExportTargets, DashWritesToStandardOutput) {
  for (const TArgs& Command : {kAnimation, kIcon}) {
    SCOPED_TRACE(Command[0]);
    const TRun Run = RunExport(Command, "-");
    EXPECT_EQ(Run.Status, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "");
    EXPECT_EQ(Run.Out, Expected(Command));
  }
}

TEST(ExportTargets, FifoIsWrittenInPlaceForItsReader) {
  TTempFolder Dir;
  const std::string Fifo = Dir.FilePath("rotation.gif");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  TReader Reader(Fifo);
  const TRun Run = RunExport(kAnimation, Fifo);
  const std::string Got = Reader.Finish();
  EXPECT_EQ(Run.Status, 0) << Run.Err;
  EXPECT_EQ(Got, Expected(kAnimation));
  EXPECT_EQ(TypeOf(Fifo), S_IFIFO);
  EXPECT_EQ(Entries(Dir.Path()), TNames{"rotation.gif"});
}

// A reader that stops reading and goes: the GIF is larger than a pipe holds, so the exporter's
// writes fail with a broken pipe however the two are timed.
TEST(ExportTargets, PipeWhoseReaderHasGoneFails) {
  const TRun Run = RunProgram("/bin/bash", {"-c", "\"$0\" \"$@\" | true; exit \"${PIPESTATUS[0]}\"",
                                            FERRODYN_EXPORT_PROGRAM, "animation", "--position",
                                            "-20", "--ticks", "400", "--out", "-"});
  EXPECT_FALSE(Run.Crashed);
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Err,
            std::string("error: cannot write standard output: ") + std::strerror(EPIPE) + "\n");
}

// The node of /dev/full, made here: every write fails with ENOSPC, and the node stays a device.
TEST(ExportTargets, FullDeviceFailsAndStays) {
  TTempFolder Dir;
  const std::string Node = Dir.FilePath("full");
  if (::mknod(Node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make a device node here (it takes root): " << std::strerror(errno);
  if (const int Fd = ::open(Node.c_str(), O_WRONLY); Fd >= 0)
    ::close(Fd);
  else
    GTEST_SKIP() << "device nodes cannot be opened in " << Dir.Path() << ": "
                 << std::strerror(errno);
  for (const TArgs& Command : {kAnimation, kIcon}) {
    SCOPED_TRACE(Command[0]);
    const TRun Run = RunExport(Command, Node);
    EXPECT_FALSE(Run.Crashed);
    EXPECT_EQ(Run.Status, 1);
    EXPECT_EQ(Run.Err, "error: cannot write '" + Node + "': " + std::strerror(ENOSPC) + "\n");
    EXPECT_EQ(TypeOf(Node), S_IFCHR);
    EXPECT_EQ(Entries(Dir.Path()), TNames{"full"});
  }
}

// Every file the exporter writes follows the same rules: the png command's pictures too.
TEST(ExportTargets, PicturesThroughLinksAndIntoAFifo) {
  TTempFolder Dir;
  const std::string D = Dir.Path();
  ASSERT_TRUE(fs::create_directory(D + "/pictures"));
  ASSERT_TRUE(fs::create_directory(D + "/elsewhere"));
  ASSERT_TRUE(WriteFile(D + "/elsewhere/section.png", "old"));
  fs::create_symlink("../elsewhere/section.png", D + "/pictures/section.png");
  fs::create_symlink(D + "/elsewhere/chart.png", D + "/pictures/chart.png");
  ASSERT_EQ(::mkfifo((D + "/pictures/phasor.png").c_str(), 0600), 0);
  TReader Reader(D + "/pictures/phasor.png");
  const TRun Run =
      RunProgram(FERRODYN_EXPORT_PROGRAM, {"png", "--position", "5", "--out", D + "/pictures"});
  const std::string Phasor = Reader.Finish();
  ASSERT_EQ(Run.Status, 0) << Run.Err;
  TTempFolder Plain;
  ASSERT_EQ(
      RunProgram(FERRODYN_EXPORT_PROGRAM, {"png", "--position", "5", "--out", Plain.Path()}).Status,
      0);
  EXPECT_EQ(ReadFile(D + "/elsewhere/section.png"), ReadFile(Plain.FilePath("section.png")));
  EXPECT_EQ(ReadFile(D + "/elsewhere/chart.png"), ReadFile(Plain.FilePath("chart.png")));
  EXPECT_EQ(Phasor, ReadFile(Plain.FilePath("phasor.png")));
  EXPECT_EQ(ReadFile(D + "/pictures/window.png"), ReadFile(Plain.FilePath("window.png")));
  EXPECT_EQ(TypeOf(D + "/pictures/section.png"), S_IFLNK);
  EXPECT_EQ(TypeOf(D + "/pictures/chart.png"), S_IFLNK);
  EXPECT_EQ(TypeOf(D + "/pictures/phasor.png"), S_IFIFO);
  EXPECT_EQ(Entries(D + "/pictures"),
            (TNames{"chart.png", "phasor.png", "power.png", "section.png", "window.png"}));
  EXPECT_EQ(Entries(D + "/elsewhere"), (TNames{"chart.png", "section.png"}));
}

// Refused before anything is done, with exit status 2.
TEST(ExportTargets, TargetsThatCannotBeWrittenAreBadInput) {
  TTempFolder Dir;
  const std::string D = Dir.Path();
  fs::create_symlink("nowhere/r.gif", D + "/lost.gif");
  fs::create_symlink("loop.gif", D + "/loop.gif");
  ASSERT_TRUE(fs::create_directory(D + "/sub"));
  fs::create_symlink("sub", D + "/tofolder.gif");
  const auto To = [](TArgs Args, const std::string& Out) {
    Args.insert(Args.end(), {"--out", Out});
    return Args;
  };
  struct Case {
    TArgs Args;
    std::string Message;
  };
  const Case Cases[] = {
      {To({"png", "--position", "5"}, "-"),
       "error: --out: png writes five pictures into a folder; give a folder, not - (standard "
       "output)\n"},
      {To(kAnimation, D + "/lost.gif"), "error: --out: folder '" + D + "/nowhere' does not exist"},
      {To(kAnimation, D + "/loop.gif"),
       "error: --out: cannot follow '" + D + "/loop.gif': " + std::strerror(ELOOP) + "\n"},
      {To(kAnimation, D + "/tofolder.gif"), "error: --out: '" + D + "/tofolder.gif' is a folder"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Args.back());
    const TRun Run = RunProgram(FERRODYN_EXPORT_PROGRAM, C.Args);
    EXPECT_EQ(Run.Status, 2);
    EXPECT_TRUE(Run.Err.starts_with(C.Message)) << Run.Err;
    EXPECT_EQ(Run.Out, "");
  }
  EXPECT_EQ(Entries(D), (TNames{"loop.gif", "lost.gif", "sub", "tofolder.gif"}));
}

}  // namespace
}  // namespace ferrodyn
