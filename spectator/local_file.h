// The spectator's local files as the refresh needs them: a file's stamp (size and last
// write), whether two files hold the same bytes over a range, and putting a new copy in
// place of the old one in one step.
//
// Nothing here throws; a file that cannot be looked at or read counts as absent or as
// different, which makes the caller download the whole log.
#pragma once

#include <cstdint>
#include <string>

#include "spectator/refresh_plan.h"

namespace spectator {

// The file's size and last write time (a count of the file system's clock); both
// kUnknownValue when there is no such file or it is no regular file.
FileStamp LocalStamp(const std::string& name);

// True when both files hold the same bytes from `first` (inclusive) to `last` (exclusive);
// false when either cannot be read that far.
bool SameBytes(const std::string& oneName, const std::string& otherName, std::int64_t first,
               std::int64_t last);

// Renames `from` over `to`, replacing it in one step. On failure `from` is removed and
// `to` stays as it was.
bool ReplaceFile(const std::string& from, const std::string& to);

// Removes the file if it is there.
void RemoveIfThere(const std::string& name);

}  // namespace spectator
