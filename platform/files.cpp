// Local files: existence, byte-for-byte copy with a safe replace, removal. Plain standard
// C++ (std::filesystem and file streams), the same on every system.
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCopied = "        1 file(s) copied.";
constexpr const char* kNoSource = "The system cannot find the file specified.";
constexpr const char* kNotWritten = "The copy could not be written.";

// A working name beside the target, so the final rename stays within one folder.
fs::path WorkingName(const fs::path& target) {
  fs::path name = target;
  name.replace_filename("." + target.filename().string() + ".copying");
  return name;
}

// Copies all bytes of `from` into a new file `to`; false on any read or write failure.
bool WriteCopy(std::ifstream& from, const fs::path& to) {
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  char chunk[1 << 16];
  while (from.read(chunk, sizeof chunk) || from.gcount() > 0) {
    if (!out.write(chunk, from.gcount())) return false;
  }
  if (from.bad()) return false;
  out.close();
  return !out.fail();
}

// A name that no other file in the folder has, for a file that lives a moment.
std::string ProbeName() {
  std::random_device source;
  return ".gridcaster-probe-" + std::to_string(source()) + std::to_string(source());
}

}  // namespace

bool PathExists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code error;
  return fs::exists(fs::path(name), error);
}

bool CopyFileBytes(const std::string& from, const std::string& to, std::string& report) {
  std::ifstream source(fs::path(from), std::ios::binary);
  std::error_code error;
  if (from.empty() || !source || fs::is_directory(fs::path(from), error)) {
    report = kNoSource;
    return false;
  }
  if (to.empty()) {
    report = kNotWritten;
    return false;
  }
  const fs::path working = WorkingName(fs::path(to));
  if (!WriteCopy(source, working)) {
    fs::remove(working, error);
    report = kNotWritten;
    return false;
  }
  fs::rename(working, fs::path(to), error);
  if (error) {
    fs::remove(working, error);
    report = kNotWritten;
    return false;
  }
  report = kCopied;
  return true;
}

bool ReplaceLocalFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(fs::path(from), fs::path(to), error);
  return !error;
}

bool RemoveLocalFile(const std::string& name) {
  if (name.empty()) return true;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(fs::path(name), error);
  if (status.type() == fs::file_type::not_found) return true;
  if (error || status.type() == fs::file_type::directory) return false;
  fs::remove(fs::path(name), error);
  return !error;
}

bool CurrentFolderIsWritable(std::string& reason) {
  try {
    const std::string probe = ProbeName();
    errno = 0;
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) {
      reason = errno != 0 ? std::strerror(errno) : "a file cannot be made there";
      return false;
    }
    out.close();
    std::error_code error;
    fs::remove(probe, error);
    return true;
  } catch (...) {
    reason = "a file cannot be made there";
    return false;
  }
}

std::string CurrentFolderPath() {
  std::error_code error;
  const fs::path path = fs::current_path(error);
  return error ? std::string() : path.string();
}

}  // namespace platform
