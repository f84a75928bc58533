// The server's folder over FTP: one session (one easy handle, one cached control connection)
// for the whole run; each operation is a request or two on it. The policy of the folder
// (the name guards, the confirmation of a 550, the staging of uploads, the size check before
// a ranged download) stands here once; curl_session.h makes the requests.
#include "platform/ftp/ftp_folder.h"

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_access.h"
#include "platform/ftp/curl_session.h"
#include "platform/ftp/ftp_ranged_requests.h"
#include "platform/ftp/ftp_replies.h"
#include "platform/ftp/ftp_requests.h"
#include "platform/ftp/ftp_stat_listing.h"
#include "platform/ftp/ftp_stat_request.h"
#include "platform/ftp/ftp_words.h"

namespace platform {

struct FtpFolder::State {
  explicit State(FtpTimeouts timeouts) : session(timeouts) {}

  ftp::CurlSession session;
  bool open = false;
  bool statLists = true;  // the server lists the folder in its STAT reply (until it does not)
  // The size that the last request, a Stat, told of a file: the ReadFrom of that file that
  // follows at once (a spectator's refresh) takes it instead of asking again. Any other
  // operation forgets it.
  struct ToldSize {
    std::string name;
    std::int64_t size = kUnknown;
  } told;

  // The size told of `name` by the request just before, once; kUnknown when none was.
  std::int64_t TakeToldSize(const std::string& name) {
    const std::int64_t size = told.name == name ? told.size : kUnknown;
    told = {};
    return size;
  }
};

namespace {

// A listing longer than this is no folder of games: the request fails instead of filling
// memory (about 150,000 names of games).
constexpr std::size_t kMaxListingBytes = 4u << 20;
// What an upload's staging name adds to the name.
constexpr const char* kStagingSuffix = ".part";

RemoteResult BadName() { return RemoteResult::Failure(RemoteStatus::kBadName); }
RemoteResult NotLoggedIn() { return RemoteResult::Failure(RemoteStatus::kConnectionLost); }
RemoteResult LocalFailure() { return RemoteResult::Failure(RemoteStatus::kLocalFileError); }

// A name for a file in the current directory: a plain name that this system's file names
// can hold.
bool IsLocalFileName(const std::string& name) {
  return ftp::IsPlainFileName(name) && FitsLocalFileNames(name);
}

// The names of an NLST listing: one a line, CR LF or LF. Some servers put "./" before
// each name. Names that are not plain file names are dropped.
RemoteListing NamesOf(std::string_view listing) {
  RemoteListing entries;
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, 2) == "./") line.remove_prefix(2);
    if (ftp::IsPlainFileName(line)) entries.push_back({std::string(line), {}});
  }
  return entries;
}

// Where a download from `offset` would start, checked against the file's size before the
// download itself: libcurl 7.88 on Windows never ends an active-mode download whose own size
// check finds nothing left to fetch (the data connection it waits for never comes), so the
// folder makes that check itself. The size is the one `told` (a Stat just before), or else
// asked of the server (SIZE). kRangeRefused past the end; `atTheEnd` when nothing follows
// the offset. A server that tells no size leaves the check to the download.
RemoteResult CheckOffset(ftp::CurlSession& session, const std::string& url, std::int64_t offset,
                         std::int64_t told, bool& atTheEnd) {
  atTheEnd = false;
  if (offset == 0) return RemoteResult::Success();
  RemoteFileInfo info;
  info.size = told;
  RemoteResult asked = RemoteResult::Success();
  if (told == kUnknown) {
    ftp::StatRequest size(url, info, ftp::StatRequest::Asks::kSizeOnly);
    asked = session.Perform(size);
  }
  if (!asked || info.size == kUnknown) return asked;
  if (offset > info.size) return RemoteResult::Failure(RemoteStatus::kRangeRefused);
  atTheEnd = offset == info.size;
  return asked;
}

}  // namespace

FtpFolder::FtpFolder(FtpTimeouts timeouts) : state_(std::make_unique<State>(timeouts)) {}

FtpFolder::~FtpFolder() = default;

RemoteResult FtpFolder::Open(const FtpAccount& account) {
  state_->open = false;
  state_->told = {};
  if (!ftp::IsHostWord(account.server) || account.port < 1 || account.port > 65535) {
    return BadName();
  }
  if (!state_->session.Configure(account)) {
    return LocalFailure();
  }
  ftp::BodylessRequest login(state_->session.Url(""), {});
  const RemoteResult result = state_->session.Perform(login);
  state_->open = result.ok();
  return result;
}

RemoteResult FtpFolder::Stat(const std::string& name, RemoteFileInfo& info) {
  info = {};
  state_->told = {};
  if (!ftp::IsPlainFileName(name)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(name);
  if (url.empty()) return LocalFailure();
  ftp::StatRequest stat(url, info);
  const RemoteResult result = state_->session.Perform(stat);
  if (result) state_->told = {name, info.size};
  return result;
}

// The listing comes in the reply to STAT where the server gives it there (no data
// connection: some TLS libraries cannot end a listing's protected data connection, whose
// length nothing tells, cleanly), else from NLST on a data connection.
RemoteResult FtpFolder::List(RemoteListing& entries) {
  entries.clear();
  state_->told = {};
  if (!state_->open) return NotLoggedIn();
  if (state_->statLists) {
    bool answered = false;
    ftp::StatListingRequest stat(state_->session.Url(""), entries, answered);
    const RemoteResult result = state_->session.Perform(stat);
    if (result ? answered : result.status != RemoteStatus::kRefused) return result;
    state_->statLists = false;  // a refusal, or a reply without a listing
    entries.clear();
  }
  return ListNames(entries);
}

RemoteResult FtpFolder::ListNames(RemoteListing& entries) {
  ftp::MemorySink sink;
  sink.limit = kMaxListingBytes;
  sink.keepLast = false;
  ftp::MemoryDownloadRequest listing(state_->session.Url(""),
                                     ftp::MemoryDownloadRequest::Kind::kNameListing, 0, sink);
  const RemoteResult result = state_->session.Perform(listing);
  if (result) entries = NamesOf(sink.bytes);
  return result;
}

RemoteResult FtpFolder::ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                                 std::size_t limit) {
  bytes.clear();
  const std::int64_t told = state_->TakeToldSize(name);
  if (!ftp::IsPlainFileName(name)) return BadName();
  if (offset < 0) return LocalFailure();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(name);
  if (url.empty()) return LocalFailure();
  bool atTheEnd = false;
  const RemoteResult checked = CheckOffset(state_->session, url, offset, told, atTheEnd);
  if (!checked || atTheEnd) return checked;
  ftp::MemorySink sink;
  sink.limit = limit;
  // A size just told spares libcurl's own SIZE where nothing else needs it: with TLS the
  // size is how the read knows its end (some TLS libraries cannot end a protected data
  // connection cleanly).
  const bool known = told != kUnknown && state_->session.DataInTheClear();
  ftp::MemoryDownloadRequest download(
      url, known ? ftp::MemoryDownloadRequest::Kind::kFileOfKnownSize
                 : ftp::MemoryDownloadRequest::Kind::kFile,
      offset, sink);
  const RemoteResult result = state_->session.Perform(download);
  if (result) bytes = std::move(sink.bytes);
  return result;
}

RemoteResult FtpFolder::ReadWhole(const std::string& name, const std::string& localName) {
  state_->told = {};
  if (!ftp::IsPlainFileName(name) || !IsLocalFileName(localName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(name);
  if (url.empty()) return LocalFailure();
  ftp::DownloadRequest download(url, localName);
  return state_->session.Perform(download);
}

// A staging upload that failed (a full disk, say) may have left part of the file behind: it
// is deleted, so that it neither takes the server's space nor stays after the game.
RemoteResult FtpFolder::Write(const std::string& localName, const std::string& name) {
  state_->told = {};
  if (!ftp::IsPlainFileName(name) || !IsLocalFileName(localName)) return BadName();
  const std::string staging = name + kStagingSuffix;
  const RemoteResult staged = Put(localName, staging);
  if (!staged) {
    // No request was made for a local failure. What stays otherwise is replaced by the
    // next upload of the name.
    if (staged.status != RemoteStatus::kLocalFileError) static_cast<void>(Delete(staging));
    return staged;
  }
  const RemoteResult renamed = Rename(staging, name);
  if (renamed) return renamed;
  const RemoteResult inPlace = Put(localName, name);
  static_cast<void>(Delete(staging));  // what stays is replaced by the next upload of the name
  return inPlace;
}

RemoteResult FtpFolder::Delete(const std::string& name) {
  state_->told = {};
  if (!ftp::IsPlainFileName(name)) return BadName();
  if (!state_->open) return NotLoggedIn();
  ftp::BodylessRequest remove(state_->session.Url(""), {"DELE " + name});
  return ConfirmedReason(name, state_->session.Perform(remove));
}

RemoteResult FtpFolder::Rename(const std::string& from, const std::string& to) {
  state_->told = {};
  if (!ftp::IsPlainFileName(from) || !ftp::IsPlainFileName(to)) return BadName();
  if (!state_->open) return NotLoggedIn();
  ftp::BodylessRequest rename(state_->session.Url(""), {"RNFR " + from, "RNTO " + to});
  return ConfirmedReason(from, state_->session.Perform(rename));
}

void FtpFolder::Rest() {
  state_->told = {};
  state_->session.Hangup();
}

void FtpFolder::Cancel() { state_->session.Cancel(); }

void FtpFolder::ClearCancel() { state_->session.ClearCancel(); }

RemoteResult FtpFolder::Put(const std::string& localName, const std::string& name) {
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(name);
  if (url.empty()) return LocalFailure();
  ftp::UploadRequest upload(url);
  if (!upload.OpenSource(localName)) return LocalFailure();
  return state_->session.Perform(upload);
}

// A body-less request on a file asks the server for its size, which fails with the server's
// 550 for a missing name (or a folder).
RemoteResult FtpFolder::Exists(const std::string& name) {
  const std::string url = state_->session.Url(name);
  if (url.empty()) return LocalFailure();
  ftp::BodylessRequest sizeQuery(url, {});
  return state_->session.Perform(sizeQuery);
}

RemoteResult FtpFolder::ConfirmedReason(const std::string& name, const RemoteResult& failed) {
  if (failed.status != RemoteStatus::kRefused || failed.reply != ftp::kReplyNoSuchName) {
    return failed;
  }
  if (Exists(name).status != RemoteStatus::kNoSuchFile) return failed;
  RemoteResult confirmed = failed;
  confirmed.status = RemoteStatus::kNoSuchFile;
  return confirmed;
}

}  // namespace platform
