// Size measurement of a log file: open for reading, seek to the end, take the position,
// close. Other programs may keep the file open for writing meanwhile.
#include "host/log_watcher.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <ios>
#include <system_error>

#include "net/working_files.h"

namespace {

// End position minus start position of an open stream; 0 when either cannot be taken.
// Lengths beyond the range of int are held at INT_MAX.
int MeasureStream(std::ifstream& stream) {
  if (!stream.is_open()) return 0;
  stream.seekg(0, std::ios::end);
  const std::streamoff end = stream.tellg();
  stream.seekg(0, std::ios::beg);
  const std::streamoff start = stream.tellg();
  if (end < 0 || start < 0) return 0;
  const std::streamoff length = end - start;
  return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

// Only a regular file has a length: a directory would report its own seek limit, and
// opening a pipe could wait for a writer forever.
bool IsRegularFile(const char* path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

int Measure(const char* path, std::ios::openmode mode) {
  if (path == nullptr || !IsRegularFile(path)) return 0;
  std::ifstream stream(path, mode);
  return MeasureStream(stream);
}

}  // namespace

int FileSizeOf(const char* path) { return Measure(path, std::ios::in | std::ios::binary); }

int LogWatcher::FileSize(const char* path) const {
  return Measure(path, std::ios::in | std::ios::binary | std::ios::ate);
}

bool LogWatcher::HasChanged(int lastRecordedSize) const {
  return FileSizeOf(files::kPlayLog) != lastRecordedSize;
}
