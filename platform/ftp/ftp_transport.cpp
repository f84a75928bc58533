// The FTP client over libcurl: one session (one easy handle, one cached control
// connection) for the whole run; each operation is one request on it.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ftp/ftp_transport.h"

#include "platform/file_access.h"
#include "platform/ftp/ftp_replies.h"
#include "platform/ftp/ftp_words.h"
#include "platform/ftp/curl_session.h"
#include "platform/ftp/ftp_ranged_requests.h"
#include "platform/ftp/ftp_requests.h"
#include "platform/ftp/ftp_stat_request.h"

namespace platform {

struct FtpTransport::State {
  explicit State(FtpTimeouts timeouts) : session(timeouts) {}

  ftp::CurlSession session;
  bool open = false;
};

namespace {

RemoteResult BadName() { return RemoteResult::Failure(RemoteStatus::kBadName); }

// A name for a file in the current directory: a plain name that this system's file names
// can hold.
bool IsLocalFileName(const std::string& name) {
  return ftp::IsPlainFileName(name) && FitsLocalFileNames(name);
}
RemoteResult NotLoggedIn() { return RemoteResult::Failure(RemoteStatus::kConnectionLost); }
RemoteResult LocalFailure() { return RemoteResult::Failure(RemoteStatus::kLocalFileError); }

// A listing longer than this is no folder of games: the request fails instead of filling
// memory (about 150,000 names of games).
constexpr std::size_t kMaxListingBytes = 4u << 20;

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

// Servers answer a delete or rename of a name they do not hold with 550, and one that the
// account may not make with the same 550. Asking for the name tells the two apart.
RemoteResult ConfirmedReason(FtpTransport& transport, const std::string& name,
                             const RemoteResult& failed) {
  if (failed.status != RemoteStatus::kRefused || failed.reply != ftp::kReplyNoSuchName)
    return failed;
  if (transport.Exists(name).status != RemoteStatus::kNoSuchFile) return failed;
  return RemoteResult::Failure(RemoteStatus::kNoSuchFile, ftp::kReplyNoSuchName);
}

// Where a download from `offset` would start, asked of the server (SIZE) before the
// download itself: libcurl 7.88 on Windows never ends an active-mode download whose own size
// check finds nothing left to fetch (the data connection it waits for never comes), so the
// client makes that check itself. kRangeRefused past the end; `atTheEnd` when nothing
// follows the offset. A server that tells no size leaves the check to the download.
RemoteResult CheckOffset(ftp::CurlSession& session, const std::string& url, std::int64_t offset,
                         bool& atTheEnd) {
  atTheEnd = false;
  if (offset == 0) return RemoteResult::Success();
  RemoteFileInfo info;
  ftp::StatRequest size(url, info, ftp::StatRequest::Asks::kSizeOnly);
  const RemoteResult asked = session.Perform(size);
  if (!asked || info.size == kUnknown) return asked;
  if (offset > info.size) return RemoteResult::Failure(RemoteStatus::kRangeRefused);
  atTheEnd = offset == info.size;
  return asked;
}

}  // namespace

FtpTransport::FtpTransport(FtpTimeouts timeouts) : state_(std::make_unique<State>(timeouts)) {}

FtpTransport::~FtpTransport() = default;

RemoteResult FtpTransport::Open(const std::string& server, const std::string& user,
                                const std::string& password, int port) {
  state_->open = false;
  if (!ftp::IsHostWord(server) || port < 1 || port > 65535) return BadName();
  if (!state_->session.Configure(server, user, password, port)) return LocalFailure();
  ftp::BodylessRequest login(state_->session.Url(""), {});
  const RemoteResult result = state_->session.Perform(login);
  state_->open = result.ok();
  return result;
}

RemoteResult FtpTransport::Get(const std::string& remoteName, const std::string& localName) {
  if (!ftp::IsPlainFileName(remoteName) || !IsLocalFileName(localName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return LocalFailure();
  ftp::DownloadRequest download(url, localName);
  return state_->session.Perform(download);
}

RemoteResult FtpTransport::Put(const std::string& localName, const std::string& remoteName) {
  if (!ftp::IsPlainFileName(remoteName) || !IsLocalFileName(localName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return LocalFailure();
  ftp::UploadRequest upload(url);
  if (!upload.OpenSource(localName)) return LocalFailure();
  return state_->session.Perform(upload);
}

RemoteResult FtpTransport::Remove(const std::string& remoteName) {
  if (!ftp::IsPlainFileName(remoteName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  ftp::BodylessRequest remove(state_->session.Url(""), {"DELE " + remoteName});
  return ConfirmedReason(*this, remoteName, state_->session.Perform(remove));
}

RemoteResult FtpTransport::Rename(const std::string& from, const std::string& to) {
  if (!ftp::IsPlainFileName(from) || !ftp::IsPlainFileName(to)) return BadName();
  if (!state_->open) return NotLoggedIn();
  ftp::BodylessRequest rename(state_->session.Url(""), {"RNFR " + from, "RNTO " + to});
  return ConfirmedReason(*this, from, state_->session.Perform(rename));
}

RemoteResult FtpTransport::Exists(const std::string& remoteName) {
  if (!ftp::IsPlainFileName(remoteName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return LocalFailure();
  // A body-less request on a file asks the server for its size, which fails with the
  // server's 550 for a missing name (or a directory).
  ftp::BodylessRequest sizeQuery(url, {});
  return state_->session.Perform(sizeQuery);
}

RemoteResult FtpTransport::Stat(const std::string& remoteName, RemoteFileInfo& info) {
  info = {};
  if (!ftp::IsPlainFileName(remoteName)) return BadName();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return LocalFailure();
  ftp::StatRequest stat(url, info);
  return state_->session.Perform(stat);
}

RemoteResult FtpTransport::List(RemoteListing& entries) {
  entries.clear();
  if (!state_->open) return NotLoggedIn();
  ftp::MemorySink sink;
  sink.limit = kMaxListingBytes;
  sink.keepLast = false;
  ftp::MemoryDownloadRequest listing(state_->session.Url(""),
                                     ftp::MemoryDownloadRequest::Kind::kNameListing, 0, sink);
  const RemoteResult result = state_->session.Perform(listing);
  if (result) entries = NamesOf(sink.bytes);
  return result;
}

RemoteResult FtpTransport::GetFrom(const std::string& remoteName, std::int64_t offset,
                                   std::string& bytes, std::size_t limit) {
  bytes.clear();
  if (!ftp::IsPlainFileName(remoteName)) return BadName();
  if (offset < 0) return LocalFailure();
  if (!state_->open) return NotLoggedIn();
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return LocalFailure();
  bool atTheEnd = false;
  const RemoteResult checked = CheckOffset(state_->session, url, offset, atTheEnd);
  if (!checked || atTheEnd) return checked;
  ftp::MemorySink sink;
  sink.limit = limit;
  ftp::MemoryDownloadRequest download(url, ftp::MemoryDownloadRequest::Kind::kFile, offset, sink);
  const RemoteResult result = state_->session.Perform(download);
  if (result) bytes = std::move(sink.bytes);
  return result;
}

RemoteResult FtpTransport::GetFromInto(const std::string& remoteName, std::int64_t offset,
                                       const std::string& localName,
                                       const std::string& stagingName) {
  if (!ftp::IsPlainFileName(remoteName) || !IsLocalFileName(localName) ||
      !IsLocalFileName(stagingName) || stagingName == localName) {
    return BadName();
  }
  // Whatever fails from here on leaves no staging file.
  const auto failed = [&](const RemoteResult& result) {
    std::remove(stagingName.c_str());
    return result;
  };
  if (offset < 0) return failed(LocalFailure());
  if (!state_->open) return failed(NotLoggedIn());
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return failed(LocalFailure());
  std::int64_t localSize = 0;
  std::FILE* local = OpenRegularFile(localName, localSize);
  if (local) std::fclose(local);
  if (!local || localSize < offset) return failed(LocalFailure());
  bool atTheEnd = false;
  const RemoteResult checked = CheckOffset(state_->session, url, offset, atTheEnd);
  if (!checked) return failed(checked);
  if (atTheEnd) {
    return ftp::WriteStagingHead(localName, offset, stagingName) ? checked : failed(LocalFailure());
  }
  ftp::StagedDownloadRequest download(url, offset, localName, stagingName);
  return state_->session.Perform(download);
}

}  // namespace platform
