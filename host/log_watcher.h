// Watching the football program's log: its size in bytes, and whether that size has moved
// since the host last recorded it. The host learns of new writing only this way; the
// contents are never read.
#pragma once

#include <optional>

// The size of a file read as binary (a CR LF pair counts as two bytes), from one look at
// the file system's record of it: the file is not opened, so the program writing it is
// never in the way. Nothing when there is no regular file of that name (none at all, a
// directory, a pipe). Files of 2 GiB or more measure INT_MAX, never a wrapped or negative
// value.
std::optional<int> MeasureLog(const char* path);

// MeasureLog, with 0 for no regular file.
int FileSizeOf(const char* path);

// Measures "play.log" for the host loop. Holds nothing between calls.
class LogWatcher {
 public:
  // The size of the file, as FileSizeOf gives it.
  int FileSize(const char* path) const;

  // True when the present size of "play.log" differs from the size given, in either
  // direction.
  bool HasChanged(int lastRecordedSize) const;
};
