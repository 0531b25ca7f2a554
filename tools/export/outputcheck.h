// The exporter's check of where a parsed request writes, made before any window is opened, so
// that an output that cannot be written costs nothing and writes nothing.
#pragma once

#include <string>
#include <string_view>

#include "state/arguments.h"

namespace ferrodyn {

// Checks the output place of a parsed request against the file system: the folder exists, is a
// folder and can be written by this process, no file to be written is a folder, a file that is
// replaced (through its links) lies in a writable folder and one written in place (a FIFO, a
// device) can be written. "-" is standard output, for one file only. Returns an empty string
// when all is well, else the problem in one line.
[[nodiscard]] std::string CheckOutput(const TExportRequest& Request);

// The same check for the pictures written into Folder (PictureFiles(Extension)), its problem in
// plain words, without naming an option: "folder '/x' does not exist; give an existing folder".
[[nodiscard]] std::string CheckPictureFolder(const std::string& Folder,
                                             std::string_view Extension = ".png");

}  // namespace ferrodyn
