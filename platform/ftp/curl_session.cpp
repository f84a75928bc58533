// The run's libcurl easy handle: fixed FTP options, request options put back after each
// attempt, and one more attempt on a new connection when a reused one had gone stale.
#include "platform/ftp/curl_session.h"

#include <algorithm>
#include <climits>

#include "platform/ftp/ftp_words.h"
#include "platform/ftp/curl_result.h"

namespace platform::ftp {
namespace {

// A dead or silent server must not hold the program for long: every wait is bounded by the
// time-outs (platform/ftp/ftp_folder.h). A transfer slower than this for the reply time-out
// has stalled.
constexpr long kStalledBytesPerSecond = 1;
// One connection is kept: a new one replaces the old one in the cache at once.
constexpr long kCachedConnections = 1;
// A stale connection fails at once (the server's 421, a reset). A request that failed
// only after waiting two thirds of the shorter time-out (20 s in the program) met a silent
// server instead: a second attempt would only double the wait, and libcurl drops the
// timed-out connection before the next request.
constexpr curl_off_t kSilentServerShare = 2;
constexpr curl_off_t kSilentServerParts = 3;
constexpr curl_off_t kMicrosecondsPerSecond = 1000 * 1000;
constexpr long kMillisecondsPerSecond = 1000;

// The longest a request's wait lasts before the cancel flag is looked at again; a Cancel
// wakes the wait up at once.
constexpr int kLongestWaitMillis = 1000;

// A time-out of 0 would mean no limit at all to libcurl: one second is the shortest.
long AtLeastASecond(int seconds) { return std::max(1L, static_cast<long>(seconds)); }

// The server's reply to QUIT. libcurl sends QUIT when it closes a connection that a new one
// replaces, after the request on the new one: that 221 says nothing about the request.
constexpr long kReplyGoodbye = 221;

// Bodies of requests that do not collect them are dropped (libcurl would otherwise write
// them to standard output).
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The server's reply lines come here (libcurl would otherwise write them to standard
// output). The code and the words of each last line of a reply ("550 No such file") are
// noted; the lines of a reply that goes on ("230-Welcome") and everything else are dropped.
size_t NoteReply(char* line, size_t size, size_t count, void* lastReply) {
  const size_t length = size * count;
  if (length >= 4 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]) && line[3] == ' ') {
    const long code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    if (code != kReplyGoodbye) {
      auto* reply = static_cast<ServerReply*>(lastReply);
      reply->code = code;
      reply->text = ServerWords(std::string_view(line, length));
    }
  }
  return length;
}

// Requests that upload nothing give libcurl no bytes (it would otherwise read stdin).
size_t NoInput(char*, size_t, size_t, void*) { return 0; }

bool GlobalInit() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialised;
}

}  // namespace

CurlSession::CurlSession(FtpTimeouts timeouts) : timeouts_(timeouts) {
  if (!GlobalInit()) return;
  handle_ = curl_easy_init();
  multi_ = curl_multi_init();
  // One connection is cached, as for the easy handle.
  if (multi_ && curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kCachedConnections) != CURLM_OK) {
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }
}

// The multi handle holds the cached connection: it goes first (saying goodbye to the
// server), then the easy handle.
CurlSession::~CurlSession() {
  if (multi_) curl_multi_cleanup(multi_);
  if (handle_) curl_easy_cleanup(handle_);
}

bool CurlSession::Configure(const std::string& server, const std::string& user,
                            const std::string& password, int port) {
  usable_ = false;
  if (!handle_ || !multi_ || !IsHostWord(server) || port < 1 || port > 65535) return false;
  // An IPv6 address stands in brackets inside an address.
  const bool bare = IsIpv6Word(server) && server.front() != '[';
  base_ = "ftp://" + (bare ? "[" + server + "]" : server) + ":" + std::to_string(port) + "/";
  CURL* h = handle_;
  const long connectSeconds = AtLeastASecond(timeouts_.connectSeconds);
  const long replySeconds = AtLeastASecond(timeouts_.replySeconds);
  const bool ok =
      // No SIGALRM for name-lookup time-outs: the program has signal handlers of its own.
      SetOption(h, CURLOPT_NOSIGNAL, 1L) &&
      // Only FTP is ever spoken, whatever the address turns out to be.
      SetOption(h, CURLOPT_PROTOCOLS_STR, "ftp") &&
      // A direct connection: proxy settings from the environment are ignored.
      SetOption(h, CURLOPT_PROXY, "") &&
      // The account goes in as it is, never inside the address.
      SetOption(h, CURLOPT_USERNAME, user.c_str()) &&
      SetOption(h, CURLOPT_PASSWORD, password.c_str()) &&
      // Binary transfers (TYPE I): the bytes arrive as they were sent.
      SetOption(h, CURLOPT_TRANSFERTEXT, 0L) &&
      // Active mode: the server connects back to the control connection's address.
      SetOption(h, CURLOPT_FTPPORT, "-") &&
      // Reaching the server, its greeting and the login.
      SetOption(h, CURLOPT_CONNECTTIMEOUT, connectSeconds) &&
      // Every later reply of the server.
      SetOption(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, replySeconds) &&
      // How long the server may take to open the data connection of active mode.
      SetOption(h, CURLOPT_ACCEPTTIMEOUT_MS, replySeconds * kMillisecondsPerSecond) &&
      // A transfer that has stalled for the reply time-out is given up.
      SetOption(h, CURLOPT_LOW_SPEED_LIMIT, kStalledBytesPerSecond) &&
      SetOption(h, CURLOPT_LOW_SPEED_TIME, replySeconds) &&
      SetOption(h, CURLOPT_MAXCONNECTS, kCachedConnections) &&
      // The server's replies are only looked at for the code that tells why a request failed.
      SetOption(h, CURLOPT_HEADERFUNCTION, NoteReply) &&
      SetOption(h, CURLOPT_HEADERDATA, static_cast<void*>(&lastReply_));
  usable_ = ok && ResetRequestOptions();
  return usable_;
}

std::string CurlSession::Url(const std::string& fileName) const {
  if (fileName.empty()) return base_;
  if (!handle_ || fileName.size() > INT_MAX) return "";
  char* escaped = curl_easy_escape(handle_, fileName.data(), static_cast<int>(fileName.size()));
  if (!escaped) return "";
  std::string url = base_ + escaped;
  curl_free(escaped);
  return url;
}

RemoteResult CurlSession::Perform(Request& request) {
  if (cancelled_) return RemoteResult::Failure(RemoteStatus::kCancelled);
  if (!usable_) return RemoteResult::Failure(RemoteStatus::kLocalFileError);
  const bool connectionWasCached = HasCachedConnection();
  Attempt attempt = RunAttempt(request, false);
  if (WorthRetrying(attempt, connectionWasCached)) attempt = RunAttempt(request, true);
  return attempt.result;
}

// The wake-up ends a wait under way at once; without one, the next wait ends at its start.
void CurlSession::Cancel() {
  cancelled_ = true;
  if (multi_) static_cast<void>(curl_multi_wakeup(multi_));  // fails only without a multi
}

void CurlSession::ClearCancel() { cancelled_ = false; }

CurlSession::Attempt CurlSession::RunAttempt(Request& request, bool freshConnection) {
  Attempt attempt;
  // A fresh connection means a new login instead of the cached control connection.
  attempt.prepared = SetOption(handle_, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L) &&
                     request.Prepare(handle_);
  lastReply_ = {};
  bool cancelled = false;
  attempt.code = attempt.prepared ? Transfer(cancelled) : CURLE_FAILED_INIT;
  RemoteResult transfer = RemoteResult::Failure(RemoteStatus::kLocalFileError);
  if (cancelled) {
    transfer = RemoteResult::Failure(RemoteStatus::kCancelled);
  } else if (attempt.prepared) {
    transfer = ResultOf(attempt.code, lastReply_.code, lastReply_.text);
  }
  attempt.result = request.Finish(transfer);
  if (!ResetRequestOptions()) usable_ = false;
  return attempt;
}

CURLcode CurlSession::Transfer(bool& cancelled) {
  cancelled = false;
  connectionKept_ = false;
  if (curl_multi_add_handle(multi_, handle_) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode code = CURLE_FAILED_INIT;
  bool done = false;
  while (!done) {
    if (cancelled_) {
      cancelled = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
    int waiting = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &waiting)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == handle_) {
        code = message->data.result;
        done = true;
      }
    }
    if (done || running == 0) break;
    if (curl_multi_poll(multi_, nullptr, 0, kLongestWaitMillis, nullptr) != CURLM_OK) break;
  }
  // libcurl keeps the socket of a finished request's connection while it caches it; once
  // the handle leaves the multi handle, it no longer tells.
  curl_socket_t socket = CURL_SOCKET_BAD;
  connectionKept_ = done &&
                    curl_easy_getinfo(handle_, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
                    socket != CURL_SOCKET_BAD;
  // A request under way ends here: its connection is closed.
  static_cast<void>(curl_multi_remove_handle(multi_, handle_));  // fails for no added handle
  return code;
}

bool CurlSession::ResetRequestOptions() {
  CURL* h = handle_;
  // Back to a plain download of the login directory with nothing attached.
  return SetOption(h, CURLOPT_URL, base_.c_str()) && SetOption(h, CURLOPT_NOBODY, 0L) &&
         SetOption(h, CURLOPT_UPLOAD, 0L) &&
         SetOption(h, CURLOPT_QUOTE, static_cast<curl_slist*>(nullptr)) &&
         SetOption(h, CURLOPT_FRESH_CONNECT, 0L) && SetOption(h, CURLOPT_WRITEFUNCTION, Discard) &&
         SetOption(h, CURLOPT_WRITEDATA, static_cast<void*>(nullptr)) &&
         SetOption(h, CURLOPT_READFUNCTION, NoInput) &&
         SetOption(h, CURLOPT_READDATA, static_cast<void*>(nullptr)) &&
         SetOption(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1)) &&
         // Downloads start at the file's first byte, no file time is asked, a folder's
         // address lists in full.
         SetOption(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(0)) &&
         SetOption(h, CURLOPT_FILETIME, 0L) && SetOption(h, CURLOPT_DIRLISTONLY, 0L);
}

bool CurlSession::HasCachedConnection() const { return connectionKept_; }

// libcurl does not notice that the server closed a cached control connection (idle
// time-out, restart) and fails the next request on it. Such a failure is worth one more
// attempt on a new connection. Not worth it: success, a local failure, a failure on a
// connection made for this request, or a permanent refusal (5xx) that the server sent,
// which shows that the connection was alive, and so does a refused offset.
bool CurlSession::WorthRetrying(const Attempt& failed, bool connectionWasCached) const {
  if (failed.result.ok() || !failed.prepared || failed.code == CURLE_OK) return false;
  if (failed.result.status == RemoteStatus::kRangeRefused ||
      failed.result.status == RemoteStatus::kCancelled) {
    return false;
  }
  if (!connectionWasCached || WaitedForSilentServer()) return false;
  long newConnections = -1;
  if (curl_easy_getinfo(handle_, CURLINFO_NUM_CONNECTS, &newConnections) != CURLE_OK ||
      newConnections != 0) {
    return false;
  }
  long reply = 0;
  if (curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &reply) != CURLE_OK) return true;
  return reply < 500 || reply > 599;
}

bool CurlSession::WaitedForSilentServer() const {
  const curl_off_t shorter =
      AtLeastASecond(std::min(timeouts_.connectSeconds, timeouts_.replySeconds));
  const curl_off_t silentServer =
      shorter * kMicrosecondsPerSecond * kSilentServerShare / kSilentServerParts;
  curl_off_t waited = 0;
  return curl_easy_getinfo(handle_, CURLINFO_TOTAL_TIME_T, &waited) == CURLE_OK &&
         waited >= silentServer;
}

}  // namespace platform::ftp
