// The counter's side of the server's folder: a look at which of its names are there, and
// the download of one of them into the local copy "games.txt".
#pragma once

#include <string>
#include <vector>

#include "directory/counter_names.h"
#include "platform/remote_folder.h"
#include "platform/remote_result.h"

namespace counter {

// What one listing of the login folder showed of the counter.
struct CounterSighting {
  bool counterListed = false;  // "games.txt" is there
  std::vector<Token> tokens;   // its claims and next counts, in the listing's order
};

// Lists the login folder once. On failure `sighting` is empty.
platform::RemoteResult LookAtCounter(platform::RemoteFolder& folder, CounterSighting& sighting);

// Downloads `remoteName` ("games.txt" or one of its tokens) into the local copy
// "games.txt". The local copy is replaced only when the whole file came; nothing else of
// the download stays in the folder.
platform::RemoteResult DownloadToLocalCopy(platform::RemoteFolder& folder,
                                           const std::string& remoteName);

}  // namespace counter
