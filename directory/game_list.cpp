// Listing the games on the server, their latest situations and their ages.
#include "directory/game_list.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "net/working_files.h"
#include "platform/remote_file.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

// Spectators watch games from number 1 on.
constexpr int kFirstGameNumber = 1;

long long SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The size and time of one log: MDTM and SIZE, or what the listing showed.
platform::RemoteFileInfo FactsOf(platform::RemoteFolder& folder,
                                 const platform::RemoteFileEntry& entry) {
  platform::RemoteFileInfo info;
  if (folder.Stat(entry.name, info) && info.modified != platform::kUnknown) return info;
  platform::RemoteFileInfo listed = entry.info;
  if (listed.size == platform::kUnknown) listed.size = info.size;
  return listed;
}

// Whether a whole download may work where one from an offset failed: not when the log is
// gone or the server cannot be reached.
bool MayWorkWhole(const RemoteResult& failed) {
  switch (failed.status) {
    case RemoteStatus::kNoSuchFile:
    case RemoteStatus::kConnectionLost:
    case RemoteStatus::kTimedOut:
      return false;
    default:
      return true;
  }
}

// The end of a log and where it begins in the log; a whole download of its last bytes
// where the server or the client cannot start at an offset.
std::optional<pbp::GameSituation> SituationOf(platform::RemoteFolder& folder,
                                              const std::string& name, std::int64_t size) {
  const std::size_t limit = static_cast<std::size_t>(kListTailBytes);
  std::int64_t offset = size > kListTailBytes ? size - kListTailBytes : 0;
  std::string tail;
  RemoteResult fetched = folder.ReadFrom(name, offset, tail, limit);
  if (!fetched && offset > 0 && MayWorkWhole(fetched)) {
    offset = 0;
    fetched = folder.ReadFrom(name, 0, tail, limit);
  }
  if (!fetched) return std::nullopt;
  // A log that grew past the limit since its size was asked lost its first bytes here.
  const std::uint64_t tailOffset = offset > 0 || tail.size() >= limit ? offset + 1 : 0;
  return pbp::LatestSituation(tail, tailOffset);
}

ListedGame Read(platform::RemoteFolder& folder, const platform::RemoteFileEntry& entry, int number,
                long long now) {
  ListedGame game;
  game.number = number;
  const platform::RemoteFileInfo info = FactsOf(folder, entry);
  if (info.modified != platform::kUnknown && info.modified <= now) {
    game.ageSeconds = now - info.modified;
    game.ageResolution = std::max<long long>(info.modifiedResolution, 1);
  } else if (info.modified != platform::kUnknown) {
    game.ageSeconds = 0;  // the server's clock is ahead of this one's
    game.ageResolution = std::max<long long>(info.modifiedResolution, 1);
  }
  game.situation = SituationOf(folder, entry.name, std::max<std::int64_t>(info.size, 0));
  return game;
}

}  // namespace

std::optional<int> GameNumberOfLog(const std::string& name) {
  constexpr std::size_t kPrefix = 4;  // "play"
  constexpr std::size_t kSuffix = 4;  // ".log"
  if (name.size() <= kPrefix + kSuffix || name.compare(0, kPrefix, "play") != 0 ||
      name.compare(name.size() - kSuffix, kSuffix, ".log") != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(kPrefix, name.size() - kPrefix - kSuffix);
  const std::size_t first = digits[0] == '-' ? 1 : 0;
  if (first == digits.size() || digits.size() > 11) return std::nullopt;
  long long value = 0;
  for (std::size_t i = first; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
    value = value * 10 + (digits[i] - '0');
  }
  if (first == 1) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  const int number = static_cast<int>(value);
  // Only the one spelling that the program writes for the number.
  if (files::PublishedLogName(number) != name) return std::nullopt;
  return number;
}

RemoteResult ListGames(platform::RemoteFolder& folder, std::vector<ListedGame>& games) {
  games.clear();
  platform::RemoteListing entries;
  const RemoteResult listed = folder.List(entries);
  if (!listed) return listed;
  const long long now = SecondsNow();
  for (const platform::RemoteFileEntry& entry : entries) {
    const std::optional<int> number = GameNumberOfLog(entry.name);
    if (number && *number >= kFirstGameNumber) games.push_back(Read(folder, entry, *number, now));
  }
  std::sort(games.begin(), games.end(),
            [](const ListedGame& a, const ListedGame& b) { return a.number < b.number; });
  return listed;
}
