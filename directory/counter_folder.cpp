// Looking at the counter's names on the server and fetching one of them.
#include "directory/counter_folder.h"

#include <filesystem>
#include <system_error>

#include "net/working_files.h"
#include "platform/remote_file.h"

namespace counter {

using platform::RemoteResult;
using platform::RemoteStatus;

RemoteResult LookAtCounter(FtpLink& link, CounterSighting& sighting) {
  sighting = {};
  platform::RemoteListing entries;
  const RemoteResult listed = link.ListFiles(entries);
  if (!listed) return listed;
  for (const platform::RemoteFileEntry& entry : entries) {
    if (entry.name == files::kCounter) sighting.counterListed = true;
    if (auto token = TokenOf(entry.name)) sighting.tokens.push_back(*token);
  }
  return listed;
}

// A token comes down under its own name and then takes the local copy's place.
RemoteResult DownloadToLocalCopy(FtpLink& link, const std::string& remoteName) {
  const RemoteResult fetched = link.GetFile(remoteName);
  if (!fetched || remoteName == files::kCounter) return fetched;
  std::error_code error;
  std::filesystem::rename(remoteName, files::kCounter, error);
  if (!error) return fetched;
  std::filesystem::remove(remoteName, error);
  return RemoteResult::Failure(RemoteStatus::kLocalFileError);
}

}  // namespace counter
