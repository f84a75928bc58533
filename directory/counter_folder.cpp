// Looking at the counter's names on the server and fetching one of them.
#include "directory/counter_folder.h"

#include "net/working_files.h"
#include "platform/remote_file.h"

namespace counter {

using platform::RemoteResult;
using platform::RemoteStatus;

RemoteResult LookAtCounter(platform::RemoteFolder& folder, CounterSighting& sighting) {
  sighting = {};
  platform::RemoteListing entries;
  const RemoteResult listed = folder.List(entries);
  if (!listed) return listed;
  for (const platform::RemoteFileEntry& entry : entries) {
    if (entry.name == files::kCounter) sighting.counterListed = true;
    if (auto token = TokenOf(entry.name)) sighting.tokens.push_back(*token);
  }
  return listed;
}

// The download replaces the local copy only once it is whole (the folder's rule).
RemoteResult DownloadToLocalCopy(platform::RemoteFolder& folder, const std::string& remoteName) {
  return folder.ReadWhole(remoteName, files::kCounter);
}

}  // namespace counter
