// How a refresh brings the spectator's local copy of a game's log up to date with the
// fewest bytes: nothing when the log is as it was, only the appended bytes when it grew,
// the whole log otherwise. The decision alone, on plain values, so that every case can be
// driven directly; log_copy.h makes the transfers.
//
// Rules:
// - Only a copy that this watching made, and that is still on disk as it was made (same
//   size, same write time), is ever extended; any other local copy is replaced whole.
// - The server's size and modification time, asked before each refresh, decide. The log
//   grew past the copy: its bytes from a little before the copy's end are fetched
//   (kOverlapBytes), and they are taken only when the overlapping part equals the copy's
//   tail. Both as they were when the copy was made: nothing moves, once the copy is
//   confirmed. Anything else (the log shrank, kept its size under a new time, has no time
//   or size the server tells, grew by more than kAppendLimitBytes) is a whole download.
// - A time counts whole seconds, so a log rewritten with the same length within the second
//   in which the copy was taken keeps its stamp. A new copy is therefore confirmed once, at
//   the next refresh that finds the stamp unchanged: the log's bytes from a little before
//   its end are fetched as for a grown log; the same tail confirms the copy, another one
//   makes a whole download. Only then does an unchanged stamp move nothing.
// - An appending download that the server refuses (no REST, an offset past the end), that
//   cannot be put together locally, or whose overlap differs, falls back to a whole download;
//   one that fails for a reason a whole download would meet too (the connection, no such
//   file) is reported as it is.
#pragma once

#include <cstdint>

#include "platform/remote_result.h"

namespace spectator {

// How many bytes before the end of the local copy an appending download starts: the
// overlap that shows the new bytes continue the same log. 256 bytes hold the newest
// paragraph and more (a play or situation runs to about 160 bytes, with its clock, score
// or yardage), so another game or a rewritten end never matches; and they keep a refresh
// that finds one new play within the new bytes and 2 KB on the wire, headers included.
inline constexpr std::int64_t kOverlapBytes = 256;

// The most bytes that an appending download may bring, the overlap included: they are
// held in memory until they are checked. A refresh every 10 seconds finds a play or two, a
// few hundred bytes; a megabyte is hours of a game that went unwatched, and a log that grew
// by more is downloaded whole.
inline constexpr std::int64_t kAppendLimitBytes = std::int64_t{1} << 20;

// A size or time that the server or the disk did not tell.
inline constexpr std::int64_t kUnknownValue = -1;

// A file's size and modification time, as the server or the disk tells them.
struct FileStamp {
  std::int64_t size = kUnknownValue;
  std::int64_t modified = kUnknownValue;  // seconds; the server's and the disk's clocks differ
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The copy that this watching made last: the server's stamp of the log it was made from,
// and the local file's stamp right after it was written; confirmed once a later refresh
// found the log's tail unchanged under the same stamp.
struct MadeCopy {
  bool made = false;
  FileStamp server;
  FileStamp local;
  bool confirmed = false;
};

enum class RefreshStep {
  kNothing,  // the log is as the copy has it
  kAppend,   // download the log from `offset` on and append what follows the copy's end
             // (nothing, when the log kept its size: that confirms the copy)
  kWhole,    // download the whole log
};

struct RefreshPlan {
  RefreshStep step = RefreshStep::kWhole;
  std::int64_t offset = 0;  // kAppend: where the download starts
  friend bool operator==(const RefreshPlan&, const RefreshPlan&) = default;
};

// The step for a log whose server stamp is now `server`, with the local file as `onDisk`
// shows it now (size kUnknownValue when there is none).
RefreshPlan PlanRefresh(const MadeCopy& copy, const FileStamp& onDisk, const FileStamp& server);

enum class AppendVerdict {
  kInstall,       // the appended copy is the log: put it in place of the old one
  kWholeInstead,  // download the whole log instead
  kFailed,        // the refresh failed; the old copy stays
};

// What to do after an appending download that ended with `result`; `overlapMatches` tells,
// for a download that succeeded, whether the bytes over the copy's tail were unchanged.
AppendVerdict JudgeAppend(const platform::RemoteResult& result, bool overlapMatches);

}  // namespace spectator
