// Size measurement of a log file: one look at the file system's record of the file, which
// neither opens it nor disturbs the program writing it.
#include "host/log_watcher.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "net/working_files.h"

std::optional<int> MeasureLog(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  // One status call: it fails for anything but a regular file (a directory, a pipe, a
  // name that is not there).
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return length > static_cast<std::uintmax_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

int FileSizeOf(const char* path) { return MeasureLog(path).value_or(0); }

int LogWatcher::FileSize(const char* path) const { return FileSizeOf(path); }

bool LogWatcher::HasChanged(int lastRecordedSize) const {
  return FileSizeOf(files::kPlayLog) != lastRecordedSize;
}
