/*
 * Looks for reasons why the output of an export could not be written and returns one sentence for
 * the user, or an empty string when it finds none. CheckOutput chooses the test by command:
 * pictures go through CheckPictureFolder, a single file through CheckFile, which falls back on
 * CheckFolder when the file is to be replaced. The answer holds for the moment of the test, so the
 * writing itself can still fail.
 */
#include "tools/export/outputcheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "state/exporterror.h"
#include "state/message.h"
#include "tools/export/atomicfile.h"

namespace ferrodyn {

namespace {

// Follows links, so a link to a folder counts as one. A path that is missing or cannot be read
// gives false.
bool IsFolder(const std::string& Path) {
  struct stat Info{};
  return ::stat(Path.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// The folder is there, is a folder, and this process may create files in it.
std::string CheckFolder(const std::string& Folder) {
  struct stat Info{};
  if (::stat(Folder.c_str(), &Info) != 0) {
    if (errno == ENOENT)
      return "folder " + Quoted(Folder) + " does not exist; give an existing folder";
    return "folder " + Quoted(Folder) + " cannot be reached (" + std::strerror(errno) +
           "); give an existing, writable folder";
  }
  if (!S_ISDIR(Info.st_mode)) return Quoted(Folder) + " is not a folder; give an existing folder";
  // Creating a file in a folder needs both write and search permission. AT_EACCESS asks for the
  // effective user, whose rights the later writing has, where the default is the real user.
  if (::faccessat(AT_FDCWD, Folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return "folder " + Quoted(Folder) + " is not writable (" + std::strerror(errno) +
           "); give a folder you can write to";
  return {};
}

// A file to be written: where it is replaced (through its links), its folder must take the
// temporary; where it is written in place (a FIFO, a device), it must be writable itself.
std::string CheckFile(const std::string& File) {
  TOutputTarget Target;
  try {
    Target = ResolveOutput(File);
  } catch (const EExportError& E) {
    return E.what();
  }
  switch (Target.Kind) {
    case TOutputKind::StandardOutput:
      return {};
    case TOutputKind::InPlace:
      if (::faccessat(AT_FDCWD, Target.File.c_str(), W_OK, AT_EACCESS) != 0)
        return Quoted(File) + " cannot be written (" + std::strerror(errno) +
               "); give a file you can write to";
      return {};
    case TOutputKind::Replaced: {
      // The folder is taken from the resolved target, not from the name given: "out.gif" gives
      // ".", "/out.gif" gives "/" and "a/out.gif" gives "a".
      const std::size_t Slash = Target.File.rfind('/');
      return CheckFolder(
          Slash == std::string::npos ? "." : (Slash == 0 ? "/" : Target.File.substr(0, Slash)));
    }
  }
  return {};
}

}  // namespace

std::string CheckPictureFolder(const std::string& Folder, std::string_view Extension) {
  if (std::string Error = CheckFolder(Folder); !Error.empty()) return Error;
  for (const std::string& Name : PictureFiles(Extension)) {
    const std::string Path = Folder + "/" + Name;
    // Tested apart, since for a file to be replaced CheckFile looks only at the folder around it.
    if (IsFolder(Path)) return Quoted(Path) + " is a folder and cannot be replaced by a picture";
    if (std::string Error = CheckFile(Path); !Error.empty()) return Error;
  }
  return {};
}

std::string CheckOutput(const TExportRequest& Request) {
  std::string Problem;
  switch (Request.Command) {
    case TExportCommand::State:
    case TExportCommand::Curves:
    case TExportCommand::Scenarios:
      break;
    case TExportCommand::Png:
    case TExportCommand::Svg: {
      const bool Png = Request.Command == TExportCommand::Png;
      if (Request.Out == kStandardOutput)
        Problem = std::string(Png ? "png" : "svg") +
                  " writes five pictures into a folder; give a folder, not - (standard output)";
      else
        Problem = CheckPictureFolder(Request.Out, Png ? ".png" : ".svg");
      break;
    }
    case TExportCommand::Animation:
    case TExportCommand::Icon:
    case TExportCommand::Pdf: {
      const std::string& File = Request.Out;
      // A single file may go to standard output, unlike the five pictures above.
      if (File == kStandardOutput) break;
      const char* Kind = Request.Command == TExportCommand::Icon  ? "PNG"
                         : Request.Command == TExportCommand::Pdf ? "PDF"
                                                                  : "GIF";
      // A trailing slash means a folder even when nothing of that name exists yet.
      if (File.ends_with('/') || IsFolder(File))
        Problem = Quoted(File) + " is a folder; give the name of the " + Kind + " file to write";
      else
        Problem = CheckFile(File);
      break;
    }
  }
  return Problem.empty() ? Problem : "--out: " + Problem;
}

}  // namespace ferrodyn
