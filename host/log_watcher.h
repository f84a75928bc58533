// Watching the football program's log: its size in bytes, and whether that size has moved
// since the host last recorded it. The host learns of new writing only this way; the
// contents are never read.
#pragma once

// The size of a file read as binary (a CR LF pair counts as two bytes); 0 when the file
// cannot be opened or is not a regular file (a directory, a pipe). Files of 2 GiB or
// more measure INT_MAX, never a wrapped or negative value.
int FileSizeOf(const char* path);

// Measures "play.log" for the host loop. Holds nothing between calls: every measurement
// opens the file for shared reading and closes it again before returning.
class LogWatcher {
 public:
  // The size of the file, measured from a stream opened at its end.
  int FileSize(const char* path) const;

  // True when the present size of "play.log" differs from the size given, in either
  // direction.
  bool HasChanged(int lastRecordedSize) const;
};
