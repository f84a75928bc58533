// Test helpers for local files: a fresh temporary directory that the test runs in, and
// whole-file reads and writes in binary.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Creates a fresh directory under the system's temporary folder and makes it the current
// directory; on destruction goes back and removes it with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

void WriteFile(const std::string& name, const std::string& bytes);
std::string ReadFile(const std::string& name);

}  // namespace testsupport
