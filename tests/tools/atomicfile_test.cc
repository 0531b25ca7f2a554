// A file being written never shows under its name until it is complete, and a write that is
// abandoned leaves neither a broken target nor a temporary behind.
#include "tools/export/atomicfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/tools/files.h"

namespace ferrodyn {
namespace {

using TNames = std::vector<std::string>;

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

}  // namespace
}  // namespace ferrodyn
