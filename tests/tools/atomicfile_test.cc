// A file being written never shows under its name until it is complete, and a write that is
// abandoned leaves neither a broken target nor a temporary behind.
#include "tools/export/atomicfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ferrodyn {
namespace {

QByteArray Read(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

void Put(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

QStringList Entries(const QTemporaryDir& Dir) {
  return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(AtomicFile, TargetChangesOnlyAtCommitAndKeepsItsPermissions) {
  QTemporaryDir Dir;
  const QString Target = Dir.filePath("r.gif");
  Put(Target, "good");
  ASSERT_EQ(::chmod(Target.toLocal8Bit().constData(), 0640), 0);
  {
    TAtomicFile File(Target.toStdString());
    File.Write("new ", 4);
    File.Write("content", 7);
    EXPECT_EQ(Read(Target), "good");
    EXPECT_EQ(Entries(Dir).size(), 2);  // the target and a hidden temporary
    File.Commit();
  }
  EXPECT_EQ(Read(Target), "new content");
  EXPECT_EQ(Entries(Dir), QStringList{"r.gif"});
  struct stat Info {};
  ASSERT_EQ(::stat(Target.toLocal8Bit().constData(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldFileAndNoTemporary) {
  QTemporaryDir Dir;
  const QString Target = Dir.filePath("section.png");
  Put(Target, "good");
  {
    TAtomicFile File(Target.toStdString());
    File.Write("half", 4);
  }
  EXPECT_EQ(Read(Target), "good");
  EXPECT_EQ(Entries(Dir), QStringList{"section.png"});
  // A new file, abandoned, never appears.
  { TAtomicFile File(Dir.filePath("new.png").toStdString()); }
  EXPECT_EQ(Entries(Dir), QStringList{"section.png"});
}

TEST(AtomicFile, MissingFolderThrows) {
  QTemporaryDir Dir;
  EXPECT_THROW(TAtomicFile(Dir.filePath("no/such/x.gif").toStdString()), EExportError);
  EXPECT_TRUE(Entries(Dir).isEmpty());
}

}  // namespace
}  // namespace ferrodyn
