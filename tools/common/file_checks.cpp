// Checking file and folder arguments with std::filesystem and error codes, never with
// exceptions; reading through istream::read, which reports a read error (a folder, a
// device) as a failed stream instead of throwing.
#include "common/file_checks.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tools {

namespace {

namespace fs = std::filesystem;

// 65536 bytes. ReadWholeFile holds a buffer of this size on the stack, so a larger value costs
// stack space.
constexpr std::size_t kReadChunk = 1 << 16;

// An empty reason gives `what` alone, without an empty pair of brackets.
std::string Because(const std::string& what, const std::string& reason) {
  return reason.empty() ? what : what + " (" + reason + ")";
}

// The kind of thing at `path`; `error` is set when the path could not be looked at.
fs::file_type TypeAt(const std::string& path, std::error_code& error) {
  const fs::file_status status = fs::status(path, error);
  // The status call can set `error` for a missing path too. Clearing it lets the callers read a
  // set `error` as "could not be looked at" and not_found as a plain answer.
  if (status.type() == fs::file_type::not_found) error.clear();
  return status.type();
}

}  // namespace

// `bytes` is assigned at the very end, so after a failure the caller's string still holds what it
// held before.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& problem) {
  std::error_code error;
  const fs::file_type type = TypeAt(path, error);
  if (type == fs::file_type::not_found) {
    problem = "no such file";
    return false;
  }
  if (error) {
    problem = Because("cannot be read", error.message());
    return false;
  }
  // Checked before opening, because on some systems a folder opens as a stream and fails only when
  // it is read.
  if (type == fs::file_type::directory) {
    problem = "is a folder, not a file";
    return false;
  }
  // Cleared so that a leftover value from an earlier call is not reported as the reason. If the
  // open fails and leaves it at 0, the message goes without a reason.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = Because("cannot be read", errno != 0 ? std::strerror(errno) : "");
    return false;
  }
  std::string read;
  char chunk[kReadChunk];
  // The last, short read fails but still delivers bytes, which gcount() tells. A file of 70000
  // bytes gives 65536, then 4464 from a failed read, then a read with a count of 0 that ends the
  // loop.
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    read.append(chunk, static_cast<std::size_t>(file.gcount()));
  }
  // Tests bad() and not fail(), because reaching the end of the file sets the fail bit as well.
  if (file.bad()) {
    problem = "cannot be read (a read error)";
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool IsAbsent(const std::string& path) {
  std::error_code error;
  return TypeAt(path, error) == fs::file_type::not_found && !error;
}

std::string FolderProblem(const std::string& path) {
  std::error_code error;
  const fs::file_type type = TypeAt(path, error);
  if (error) return Because("cannot be looked at", error.message());
  if (type == fs::file_type::not_found) return "no such folder";
  if (type != fs::file_type::directory) return "is not a folder";
  return "";
}

// A missing file and an existing one that is not a folder both pass; for these the answer depends
// on the folder around them.
std::string OutputFileProblem(const std::string& path) {
  std::error_code error;
  const fs::file_type type = TypeAt(path, error);
  if (error) return Because("cannot be looked at", error.message());
  if (type == fs::file_type::directory) return "is a folder, not a file";
  fs::path folder = fs::path(path).parent_path();
  // A bare name such as "play.log" has an empty parent path, which would count as missing; "."
  // checks the current folder instead.
  if (folder.empty()) folder = ".";
  const fs::file_type folderType = TypeAt(folder.string(), error);
  if (error) return Because("cannot be looked at", error.message());
  if (folderType == fs::file_type::not_found) {
    return "its folder " + folder.string() + " does not exist";
  }
  if (folderType != fs::file_type::directory) return folder.string() + " is not a folder";
  return "";
}

}  // namespace tools
