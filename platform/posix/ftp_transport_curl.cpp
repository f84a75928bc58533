// The FTP client over libcurl: one session (one easy handle, one cached control
// connection) for the whole run; each operation is one request on it.
#include <string>
#include <vector>

#include "platform/ftp_transport.h"
#include "platform/posix/curl_session.h"
#include "platform/ftp_words.h"
#include "platform/posix/ftp_requests.h"

namespace platform {

struct FtpTransport::State {
  ftp::CurlSession session;
  bool open = false;
};

namespace {

constexpr int kSuccess = 1;
constexpr int kFailure = 0;

int ResultOf(bool succeeded) { return succeeded ? kSuccess : kFailure; }

}  // namespace

FtpTransport::FtpTransport() : state_(std::make_unique<State>()) {}

FtpTransport::~FtpTransport() = default;

bool FtpTransport::Open(const std::string& server, const std::string& user,
                        const std::string& password, int port) {
  state_->open = false;
  if (!state_->session.Configure(server, user, password, port)) return false;
  ftp::BodylessRequest login(state_->session.Url(""), {});
  state_->open = state_->session.Perform(login);
  return state_->open;
}

int FtpTransport::Get(const std::string& remoteName, const std::string& localName) {
  if (!state_->open || !ftp::IsPlainFileName(remoteName) || !ftp::IsPlainFileName(localName)) {
    return kFailure;
  }
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return kFailure;
  ftp::DownloadRequest download(url, localName);
  return ResultOf(state_->session.Perform(download));
}

int FtpTransport::Put(const std::string& localName, const std::string& remoteName) {
  if (!state_->open || !ftp::IsPlainFileName(remoteName) || !ftp::IsPlainFileName(localName)) {
    return kFailure;
  }
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return kFailure;
  ftp::UploadRequest upload(url);
  if (!upload.OpenSource(localName)) return kFailure;
  return ResultOf(state_->session.Perform(upload));
}

int FtpTransport::Remove(const std::string& remoteName) {
  if (!state_->open || !ftp::IsPlainFileName(remoteName)) return kFailure;
  ftp::BodylessRequest remove(state_->session.Url(""), {"DELE " + remoteName});
  return ResultOf(state_->session.Perform(remove));
}

int FtpTransport::Rename(const std::string& from, const std::string& to) {
  if (!state_->open || !ftp::IsPlainFileName(from) || !ftp::IsPlainFileName(to)) return kFailure;
  ftp::BodylessRequest rename(state_->session.Url(""), {"RNFR " + from, "RNTO " + to});
  return ResultOf(state_->session.Perform(rename));
}

int FtpTransport::Exists(const std::string& remoteName) {
  if (!state_->open || !ftp::IsPlainFileName(remoteName)) return kFailure;
  const std::string url = state_->session.Url(remoteName);
  if (url.empty()) return kFailure;
  // A body-less request on a file asks the server for its size, which fails for a
  // missing name.
  ftp::BodylessRequest sizeQuery(url, {});
  return ResultOf(state_->session.Perform(sizeQuery));
}

}  // namespace platform
