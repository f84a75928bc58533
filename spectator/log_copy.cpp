// One refresh of the local copy: the server's stamp, the plan, and its transfers.
#include "spectator/log_copy.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/remote_file.h"
#include "spectator/local_file.h"

namespace spectator {
namespace {

using platform::RemoteResult;

FileStamp StampOf(const platform::RemoteFileInfo& info) {
  return FileStamp{info.size, info.modified};
}

}  // namespace

LogCopy::LogCopy(platform::RemoteFolder& folder, std::string name)
    : folder_(folder), name_(std::move(name)) {}

CopyRefresh LogCopy::Refresh() {
  CopyRefresh refresh;
  refresh.sizeBefore = LocalStamp(name_).size;
  refresh.sizeAfter = refresh.sizeBefore;
  platform::RemoteFileInfo info;
  refresh.result = folder_.Stat(name_, info);
  if (!refresh.result) return refresh;
  refresh.server = StampOf(info);
  const RefreshPlan plan = PlanRefresh(made_, LocalStamp(name_), refresh.server);
  if (plan.step == RefreshStep::kNothing) {
    refresh.appended = true;  // nothing new: the old copy is all of it
    return refresh;
  }
  CopyRefresh done = Download(plan, refresh.server);
  done.sizeBefore = refresh.sizeBefore;
  return done;
}

CopyRefresh LogCopy::Download(const RefreshPlan& plan, const FileStamp& server) {
  CopyRefresh refresh;
  refresh.server = server;
  bool wholeInstead = plan.step == RefreshStep::kWhole;
  if (!wholeInstead) {
    refresh.result = Append(plan.offset, wholeInstead);
    refresh.appended = refresh.result.ok() && !wholeInstead;
  }
  if (wholeInstead) refresh.result = DownloadWhole();
  const FileStamp local = LocalStamp(name_);
  refresh.sizeAfter = local.size;
  if (refresh.result) {
    refresh.bytesDownloaded =
        refresh.appended ? local.size - plan.offset : (local.size > 0 ? local.size : 0);
    // An append that brought nothing new found the log's tail as the copy has it.
    const bool confirmed = refresh.appended && local.size == made_.local.size;
    made_ = MadeCopy{true, server, local, confirmed};
  }
  return refresh;
}

// The log's bytes from `offset` on, into memory; the ones past the copy's end are appended
// to it once the ones over its tail are found unchanged. `wholeInstead` is set when a whole
// download must be made instead.
RemoteResult LogCopy::Append(std::int64_t offset, bool& wholeInstead) {
  const std::int64_t copySize = made_.local.size;
  std::string bytes;
  const RemoteResult result =
      folder_.ReadFrom(name_, offset, bytes, static_cast<std::size_t>(kAppendLimitBytes));
  const std::string_view tail(bytes);
  const auto overlap = static_cast<std::size_t>(copySize - offset);
  // All the log's bytes from the offset (fewer than the limit, so none were dropped), over
  // the whole of the copy's tail, and that tail as the copy holds it.
  const bool continues = result.ok() && tail.size() >= overlap &&
                         static_cast<std::int64_t>(tail.size()) < kAppendLimitBytes &&
                         HoldsAt(name_, offset, tail.substr(0, overlap));
  switch (JudgeAppend(result, continues)) {
    case AppendVerdict::kInstall:
      if (!AppendAt(name_, copySize, tail.substr(overlap))) wholeInstead = true;
      return result;
    case AppendVerdict::kWholeInstead:
      wholeInstead = true;
      return result;
    case AppendVerdict::kFailed:
      break;
  }
  return result;
}

RemoteResult LogCopy::DownloadWhole() { return folder_.ReadWhole(name_, name_); }

}  // namespace spectator
