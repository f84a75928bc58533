// Local files in the current directory: existence, byte-for-byte copy, replacing, removal.
//
// Every operation opens and closes what it touches within the call, never throws, and
// leaves other programs free to read and write the same files meanwhile.
#pragma once

#include <string>

namespace platform {

// True when a file or directory of that name exists.
bool PathExists(const std::string& name);

// Copies `from` to `to` byte for byte, replacing `to`. Writes a one-line report of the
// outcome into `report` ("1 file(s) copied." or the reason of the failure). Returns
// true on success; on failure `to` keeps its earlier content.
bool CopyFileBytes(const std::string& from, const std::string& to, std::string& report);

// Renames `from` over `to` in one step, replacing a file of that name. Returns true on
// success; on failure both stay as they were.
bool ReplaceLocalFile(const std::string& from, const std::string& to);

// Removes the named file; a missing file is no error. Returns true when the file is gone.
bool RemoveLocalFile(const std::string& name);

// Whether new files can be made in the current directory: a small file of a name of its
// own is created there and removed again. On failure `reason` holds why, in a few words.
bool CurrentFolderIsWritable(std::string& reason);

// The current directory's full path, for messages ("" when it cannot be found out).
std::string CurrentFolderPath();

}  // namespace platform
