// The one libcurl easy handle of the run: its fixed FTP options, the address of the
// server, the rule by which a request that failed on a reused connection is tried once more
// on a new one, and the cancelling of a request from another thread.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <string>

#include "platform/remote_result.h"
#include "platform/ftp/ftp_folder.h"

namespace platform::ftp {

// curl_easy_setopt with its result as a boolean.
template <typename T>
bool SetOption(CURL* handle, CURLoption option, T value) {
  return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

// The server's last reply in a request: its code (0 while none came) and its words.
struct ServerReply {
  long code = 0;
  std::string text;
  bool passiveOffered = false;  // the server answered EPSV or PASV with a port (229, 227)
  bool tlsStarted = false;      // the server took AUTH TLS (234): the login is protected
  bool loggedIn = false;        // the server took the login (230) in this request
  std::string* lines = nullptr; // where every reply line goes, for a request that reads them
};

// One FTP request as the session runs it; an attempt is Prepare, the transfer, Finish.
class Request {
 public:
  virtual ~Request() = default;
  // Sets the request's own options and its local side up; false means a local failure
  // (the server is not contacted).
  virtual bool Prepare(CURL* handle) = 0;
  // Called after the transfer with what it came to (kLocalFileError when Prepare failed);
  // cleans the local side up and returns what the operation as a whole came to.
  virtual RemoteResult Finish(const RemoteResult& transfer) = 0;
  // Where the server's reply lines of each attempt go, for a request whose answer comes in
  // a reply (STAT); none by default.
  virtual std::string* ReplyLines() { return nullptr; }
  // Whether a transfer that ended with `code` failed because the server gave no part of
  // the file (its result is then kRangeRefused); none by default.
  virtual bool RangeRefusedBy(CURLcode) const { return false; }
};

// Owns the easy handle, and the multi handle that runs it (so that a wait can be woken up
// at once). Every request option is put back to its default after each attempt, so
// requests never see each other's settings.
class CurlSession {
 public:
  explicit CurlSession(FtpTimeouts timeouts);
  ~CurlSession();
  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // Sets the account, its settings (port, TLS, authority, data connections) and the fixed
  // options; false when the server word is not a host, the port is out of range or an
  // option cannot be set.
  bool Configure(const FtpAccount& account);

  // The address of a file in the login directory; the login directory itself for "".
  // Empty when the name cannot be encoded.
  std::string Url(const std::string& fileName) const;

  // Runs the request; the result of its last attempt. kCancelled, without a request, once
  // Cancel was called (until ClearCancel).
  RemoteResult Perform(Request& request);

  // True once a login went without TLS (tls=off, or tls=try against a server without
  // it): the data connections are in the clear.
  bool DataInTheClear() const { return loggedInPlain_; }

  // Closes the connection that the last request left open (saying goodbye to the server),
  // so that none is held while the folder rests; the next request logs in anew, reusing the
  // TLS session where the server allows. Called by the thread that uses the session.
  void Hangup();

  // Ends the request under way soon (its result is kCancelled) and makes every later one
  // fail at once, until ClearCancel. Safe to call from any thread.
  void Cancel();
  void ClearCancel();

 private:
  struct Attempt {
    bool prepared = false;
    CURLcode code = CURLE_OK;
    RemoteResult result;
  };

  Attempt RunAttempt(Request& request, bool freshConnection);
  bool ConfigureTls(const FtpAccount& account);
  bool ConfigureDataMode(DataMode mode);
  bool NewMulti();
  // After a failed attempt: whether the session changed its way (active data connections
  // where passive could not be had, plain FTP where tls=try met a server without TLS for an
  // active connection) so that the request is worth trying again that way.
  bool ChangedWayAfter(const Attempt& failed);
  // Runs the prepared request to its end, or until it is cancelled (`cancelled` says so).
  CURLcode Transfer(bool& cancelled);
  bool ResetRequestOptions();
  bool HasCachedConnection() const;
  bool WaitedForSilentServer() const;
  bool WorthRetrying(const Attempt& failed, bool connectionWasCached) const;

  FtpTimeouts timeouts_;
  CURL* handle_ = nullptr;
  CURLM* multi_ = nullptr;
  std::atomic<bool> cancelled_{false};
  bool connectionKept_ = false;  // the last request left its connection in libcurl's cache
  std::string base_;             // "ftp://host:port/"
  bool usable_ = false;
  ServerReply lastReply_;  // the server's last reply in the attempt under way (NoteReply)
  FtpAccount account_;     // the settings; the password is never shown or logged
  bool activeNow_ = false; // data connections are active (mode=active, or passive failed)
  bool plainControlOnly_ = false;  // TLS only for the login: active data connections
  bool tlsInUse_ = false;  // the server took AUTH TLS in this run
  // tls=try: after a login that the server took without TLS (it refused AUTH TLS and AUTH
  // SSL), the next logins go without asking for TLS again, unless TLS was in use earlier.
  void NoteLoginWithoutTls();
  void StartPlainLogins();
  bool plainLogins_ = false;     // tls=try met a server without TLS: no AUTH any more
  bool plainLoginsDue_ = false;  // so from the next new login on
  bool loggedInPlain_ = false;   // a login of this run went without TLS
  std::mutex multiLock_;   // Cancel's wake-up against Hangup's new multi handle
};

}  // namespace platform::ftp
