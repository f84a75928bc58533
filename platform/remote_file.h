// What the FTP server tells of its files without a transfer: a file's size and the time it
// was last changed, and the names of a listing of the login folder.
//
// Rules:
// - Sizes are bytes; times are seconds since 1970-01-01 00:00 UTC. -1 means the server did
//   not say (no MDTM or SIZE, or a listing without that column).
// - A time comes with its resolution: 1 for a server's exact MDTM answer, 60 for a listing
//   that shows hours and minutes, 86400 for one that shows only the day (files older than
//   half a year in a Unix-style LIST). 0 when there is no time. A time of resolution R lies
//   within R seconds before the real one (listings cut the seconds off).
// - Listing names are plain file names as the server gave them; names that are not plain
//   file names are left out, and so are folders where the listing tells them from files
//   (a names-only listing does not: Stat of a folder gives kNoSuchFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::int64_t kUnknown = -1;
inline constexpr std::int64_t kExactTime = 1;
inline constexpr std::int64_t kMinuteTime = 60;
inline constexpr std::int64_t kDayTime = 86400;

// One remote file's size and modification time.
struct RemoteFileInfo {
  std::int64_t size = kUnknown;
  std::int64_t modified = kUnknown;     // seconds since 1970, UTC
  std::int64_t modifiedResolution = 0;  // seconds; see the rules above
  friend bool operator==(const RemoteFileInfo&, const RemoteFileInfo&) = default;
};

// One entry of a listing of the login folder.
struct RemoteFileEntry {
  std::string name;
  RemoteFileInfo info;  // what the listing shows; all unknown for a names-only listing
};

using RemoteListing = std::vector<RemoteFileEntry>;

}  // namespace platform
