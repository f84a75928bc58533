// The refresh's decision: nothing, the appended bytes, or the whole log.
#include "spectator/refresh_plan.h"

#include <algorithm>

namespace spectator {
namespace {

bool Known(const FileStamp& stamp) {
  return stamp.size != kUnknownValue && stamp.modified != kUnknownValue;
}

// The local file is the copy this watching made, untouched since.
bool StillOurs(const MadeCopy& copy, const FileStamp& onDisk) {
  return copy.made && Known(copy.local) && onDisk == copy.local;
}

}  // namespace

RefreshPlan PlanRefresh(const MadeCopy& copy, const FileStamp& onDisk, const FileStamp& server) {
  const RefreshPlan whole{RefreshStep::kWhole, 0};
  if (!StillOurs(copy, onDisk) || !Known(server)) return whole;
  const std::int64_t copySize = copy.local.size;
  const RefreshPlan append{RefreshStep::kAppend,
                           std::max<std::int64_t>(0, copySize - kOverlapBytes)};
  // The copy holds the whole log as the server stamped it.
  if (server == copy.server && copySize == server.size) {
    return copy.confirmed ? RefreshPlan{RefreshStep::kNothing, 0} : append;
  }
  const bool fits = server.size - append.offset < kAppendLimitBytes;
  return server.size > copySize && fits ? append : whole;
}

AppendVerdict JudgeAppend(const platform::RemoteResult& result, bool overlapMatches) {
  using platform::RemoteStatus;
  switch (result.status) {
    case RemoteStatus::kSuccess:
      return overlapMatches ? AppendVerdict::kInstall : AppendVerdict::kWholeInstead;
    case RemoteStatus::kRangeRefused:    // no REST, or the log shrank past the offset
    case RemoteStatus::kLocalFileError:  // the download could not be made from the offset
      return AppendVerdict::kWholeInstead;
    default:
      return AppendVerdict::kFailed;
  }
}

}  // namespace spectator
