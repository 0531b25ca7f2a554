// Files for the exporter's tests: a fresh folder removed with all it holds, whole-file reads and
// writes, and a folder's listing.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace ferrodyn {

// A new, empty folder under the system's temporary folder (mkdtemp); removed at the end.
class TTempFolder {
 public:
  TTempFolder() {
    std::string Template = (std::filesystem::temp_directory_path() / "ferrodyn-XXXXXX").string();
    if (::mkdtemp(Template.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary folder from " + Template);
    FPath = Template;
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(FPath, Ignored);
  }

  [[nodiscard]] const std::string& Path() const { return FPath; }
  [[nodiscard]] std::string FilePath(const std::string& Name) const { return FPath + "/" + Name; }

 private:
  std::string FPath;
};

// The whole file, or "<missing>" when it cannot be read.
inline std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return "<missing>";
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// All that a reader of Path gets until the writer closes it, read on its own thread.
class TReader {
 public:
  explicit TReader(std::string Path)
      : FThread([this, Path = std::move(Path)] { Got = ReadFile(Path); }) {}
  std::string Finish() {
    FThread.join();
    return Got;
  }

 private:
  std::string Got;
  std::thread FThread;
};

// Creates or replaces Path with Bytes; false when it cannot.
inline bool WriteFile(const std::string& Path, const std::string& Bytes) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  Out.close();
  return !Out.fail();
}

// The names in Folder, hidden ones included, sorted.
inline std::vector<std::string> Entries(const std::string& Folder) {
  std::vector<std::string> Names;
  for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder))
    Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace ferrodyn
