// The spectator's local files as the refresh needs them: a file's stamp (size and last
// write), whether a file holds given bytes at an offset, and appending to a file in place
// so that a failed append leaves it as it was.
//
// Nothing here throws; a file that cannot be looked at or read counts as absent or as
// different, which makes the caller download the whole log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spectator/refresh_plan.h"

namespace spectator {

// The file's size and last write time (a count of the file system's clock); both
// kUnknownValue when there is no such file or it is no regular file.
FileStamp LocalStamp(const std::string& name);

// True when the file holds exactly `bytes` from `offset` on (and more after them or not);
// false when it cannot be read that far.
bool HoldsAt(const std::string& name, std::int64_t offset, std::string_view bytes);

// Writes `bytes` at the end of the file, which must be a regular file of `size` bytes; only
// the new bytes are written. False when the file is not of that size, or the writing
// failed: then it is cut back to `size` bytes, its old bytes untouched (where even that
// fails, its stamp tells the caller that it changed). Nothing to write is success.
bool AppendAt(const std::string& name, std::int64_t size, std::string_view bytes);

}  // namespace spectator
