// The run's libcurl easy handle: fixed FTP options, request options put back after each
// attempt, and one more attempt on a new connection when a reused one had gone stale.
#include "platform/curl_multi_run.h"
#include "platform/ftp/curl_session.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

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

// The longest a request's wait lasts before libcurl is driven again and the cancel flag is
// looked at (a Cancel wakes the wait up at once). Short: libcurl 7.88's multi handle does
// not always wait on the socket that a passive data connection or a TLS handshake is
// about to use, and would sleep out the whole wait at each such step (a register and
// leave of five hosts took 18 s with one second, under one with ten milliseconds).
constexpr int kLongestWaitMillis = 10;

// A time-out of 0 would mean no limit at all to libcurl: one second is the shortest.
long AtLeastASecond(int seconds) { return std::max(1L, static_cast<long>(seconds)); }

// The server's reply to QUIT. libcurl sends QUIT when it closes a connection that a new one
// replaces, after the request on the new one: that 221 says nothing about the request.
constexpr long kReplyGoodbye = 221;
// The server's replies that give a passive data connection's port (PASV, EPSV), and the one
// that takes AUTH TLS.
constexpr long kReplyPassive = 227;
constexpr long kReplyExtendedPassive = 229;
constexpr long kReplyTlsStarts = 234;
constexpr long kReplySecurityData = 334;  // the other reply that takes AUTH
constexpr long kReplyLoggedIn = 230;

// Reply lines kept for a request that reads them: a folder's listing inside a reply is
// no longer than this (about 50,000 names of games).
constexpr std::size_t kMaxReplyLineBytes = 4u << 20;

// Bodies of requests that do not collect them are dropped (libcurl would otherwise write
// them to standard output).
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The server's reply lines come here (libcurl would otherwise write them to standard
// output); a request that reads them gets every line. The code and the words of each last line of a reply ("550 No such file") are
// noted; the lines of a reply that goes on ("230-Welcome") and everything else are dropped.
size_t NoteReply(char* line, size_t size, size_t count, void* lastReply) {
  const size_t length = size * count;
  auto* noted = static_cast<ServerReply*>(lastReply);
  if (noted->lines) {
    // Replies longer than a folder's listing fail the request (libcurl ends it).
    if (noted->lines->size() + length > kMaxReplyLineBytes) return 0;
    noted->lines->append(line, length);
  }
  if (length >= 4 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]) && line[3] == ' ') {
    const long code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    if (code != kReplyGoodbye) {
      ServerReply* reply = noted;
      reply->code = code;
      reply->text = ServerWords(std::string_view(line, length));
      if (code == kReplyPassive || code == kReplyExtendedPassive) reply->passiveOffered = true;
      if (code == kReplyTlsStarts || code == kReplySecurityData) reply->tlsStarted = true;
      if (code == kReplyLoggedIn) reply->loggedIn = true;
    }
  }
  return length;
}

// libcurl's codes for a passive data connection that could not be had: the server refused
// EPSV and PASV, or gave an address that makes no sense. (One that it gave but that could
// not be reached is a failed connection after a 227 or 229.)
bool PassiveRefused(CURLcode code, const ServerReply& reply) {
  switch (code) {
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
      return true;
    case CURLE_COULDNT_CONNECT:
      return reply.passiveOffered;
    default:
      return false;
  }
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
  if (!NewMulti()) multi_ = nullptr;
}

// The multi handle holds the cached connection: it goes first (saying goodbye to the
// server), then the easy handle.
CurlSession::~CurlSession() {
  if (multi_) curl_multi_cleanup(multi_);
  if (handle_) curl_easy_cleanup(handle_);
}

// A multi handle that caches one connection, as the easy handle does.
bool CurlSession::NewMulti() {
  CURLM* multi = curl_multi_init();
  if (multi && curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, kCachedConnections) != CURLM_OK) {
    curl_multi_cleanup(multi);
    multi = nullptr;
  }
  const std::lock_guard<std::mutex> hold(multiLock_);
  multi_ = multi;
  return multi_ != nullptr;
}

bool CurlSession::Configure(const FtpAccount& account) {
  usable_ = false;
  plainLogins_ = false;
  plainLoginsDue_ = false;
  loggedInPlain_ = false;
  const std::string& server = account.server;
  if (!handle_ || !multi_ || !IsHostWord(server) || account.port < 1 || account.port > 65535) {
    return false;
  }
  account_ = account;
  // An IPv6 address stands in brackets inside an address.
  const bool bare = IsIpv6Word(server) && server.front() != '[';
  base_ = "ftp://" + (bare ? "[" + server + "]" : server) + ":" + std::to_string(account.port) + "/";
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
      SetOption(h, CURLOPT_USERNAME, account.user.c_str()) &&
      SetOption(h, CURLOPT_PASSWORD, account.password.c_str()) &&
      // Binary transfers (TYPE I): the bytes arrive as they were sent.
      SetOption(h, CURLOPT_TRANSFERTEXT, 0L) &&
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
      SetOption(h, CURLOPT_HEADERDATA, static_cast<void*>(&lastReply_)) &&
      ConfigureTls(account) && ConfigureDataMode(account.mode);
  usable_ = ok && ResetRequestOptions();
  return usable_;
}

// TLS by AUTH TLS, for the login and the data connections, with the server's certificate
// verified and its name checked.
bool CurlSession::ConfigureTls(const FtpAccount& account) {
  CURL* h = handle_;
  long use = CURLUSESSL_NONE;
  if (account.tls == TlsUse::kTry) use = CURLUSESSL_TRY;
  if (account.tls == TlsUse::kRequired) use = CURLUSESSL_ALL;
  // libcurl 7.88 cannot start TLS on an active data connection (the transfer would wait
  // for its time-out): with active data connections, TLS protects the login only.
  plainControlOnly_ = account.tls != TlsUse::kOff && account.mode == DataMode::kActive;
  if (plainControlOnly_) use = CURLUSESSL_CONTROL;
  return SetOption(h, CURLOPT_USE_SSL, use) &&
         // AUTH TLS first: servers of today answer it; the older AUTH SSL is not tried first.
         SetOption(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS)) &&
         // The certificate must chain to a trusted authority and name the server.
         SetOption(h, CURLOPT_SSL_VERIFYPEER, 1L) && SetOption(h, CURLOPT_SSL_VERIFYHOST, 2L) &&
         // TLS sessions are kept for the data connections and the next logins.
         SetOption(h, CURLOPT_SSL_SESSIONID_CACHE, 1L) &&
         // TLS 1.2: its session is known when the login's handshake ends, so each data
         // connection resumes the session of its own login, as servers that require
         // reuse check. (TLS 1.3 hands the session over later, and a data connection
         // opened first would resume the previous login's session and be refused.)
         SetOption(h, CURLOPT_SSLVERSION,
                   static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2)) &&
         // The authority of ca= beside the system's (where the TLS library adds them).
         (account.caFile.empty() || SetOption(h, CURLOPT_CAINFO, account.caFile.c_str()));
}

// Passive first (EPSV, then PASV as libcurl's own fallback); active on demand.
bool CurlSession::ConfigureDataMode(DataMode mode) {
  activeNow_ = mode == DataMode::kActive;
  return SetOption(handle_, CURLOPT_FTP_USE_EPSV, 1L) &&
         // PASV's answer: the data connection goes to the control connection's address, not
         // to the one the server names (behind NAT, often one that cannot be reached).
         SetOption(handle_, CURLOPT_FTP_SKIP_PASV_IP, 1L) &&
         // Active: the server connects back to the control connection's address. Passive:
         // no address of the client's is given, so the client opens the data connection.
         SetOption(handle_, CURLOPT_FTPPORT, activeNow_ ? "-" : static_cast<const char*>(nullptr));
}

void CurlSession::Hangup() {
  if (!multi_ || !connectionKept_) return;
  CURLM* old = multi_;
  if (!NewMulti()) usable_ = false;
  curl_multi_cleanup(old);
  connectionKept_ = false;
  StartPlainLogins();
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
  if (ChangedWayAfter(attempt)) attempt = RunAttempt(request, true);
  return attempt.result;
}

bool CurlSession::ChangedWayAfter(const Attempt& failed) {
  if (failed.result.ok() || !failed.prepared || failed.result.status == RemoteStatus::kCancelled) {
    return false;
  }
  // mode=auto: active data connections for the rest of the run, where passive could not be
  // had and no TLS is in use (TLS cannot run on active data connections here).
  if (account_.mode == DataMode::kAuto && !activeNow_ && !tlsInUse_ &&
      PassiveRefused(failed.code, lastReply_)) {
    activeNow_ = SetOption(handle_, CURLOPT_FTPPORT, "-");
    return activeNow_;
  }
  // tls=try with TLS for the login only: a server without TLS is spoken to in plain FTP.
  if (plainControlOnly_ && account_.tls == TlsUse::kTry && failed.code == CURLE_USE_SSL_FAILED) {
    plainControlOnly_ = false;
    return SetOption(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
  }
  return false;
}

// Asking again at each login would cost two commands and their replies at every refresh, to
// be told the same; a server that starts to offer TLS is heard at the next run. The change
// waits for the next new login: libcurl reuses no connection made with another TLS setting.
void CurlSession::NoteLoginWithoutTls() {
  if (account_.tls != TlsUse::kTry || plainControlOnly_ || tlsInUse_ || plainLogins_) return;
  plainLoginsDue_ = true;
}

// Called where the next request logs in anew.
void CurlSession::StartPlainLogins() {
  if (!plainLoginsDue_) return;
  plainLoginsDue_ = false;
  plainLogins_ = SetOption(handle_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
  if (!plainLogins_) usable_ = false;
}

// The wake-up ends a wait under way at once; without one, the next wait ends at its start.
void CurlSession::Cancel() {
  cancelled_ = true;
  const std::lock_guard<std::mutex> hold(multiLock_);
  if (multi_) static_cast<void>(curl_multi_wakeup(multi_));  // fails only without a multi
}

void CurlSession::ClearCancel() { cancelled_ = false; }

CurlSession::Attempt CurlSession::RunAttempt(Request& request, bool freshConnection) {
  Attempt attempt;
  if (freshConnection || !connectionKept_) StartPlainLogins();
  // A fresh connection means a new login instead of the cached control connection.
  attempt.prepared = SetOption(handle_, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L) &&
                     request.Prepare(handle_);
  lastReply_ = {};
  lastReply_.lines = request.ReplyLines();
  bool cancelled = false;
  attempt.code = attempt.prepared ? Transfer(cancelled) : CURLE_FAILED_INIT;
  RemoteResult transfer = RemoteResult::Failure(RemoteStatus::kLocalFileError);
  if (cancelled) {
    transfer = RemoteResult::Failure(RemoteStatus::kCancelled);
  } else if (attempt.prepared) {
    transfer = ResultOf(attempt.code, lastReply_.code, lastReply_.text);
    if (request.RangeRefusedBy(attempt.code)) transfer.status = RemoteStatus::kRangeRefused;
  }
  if (lastReply_.tlsStarted) tlsInUse_ = true;
  if (lastReply_.loggedIn && !lastReply_.tlsStarted) {
    loggedInPlain_ = !tlsInUse_;
    NoteLoginWithoutTls();
  }
  attempt.result = request.Finish(transfer);
  if (!ResetRequestOptions()) usable_ = false;
  return attempt;
}

CURLcode CurlSession::Transfer(bool& cancelled) {
  cancelled = false;
  connectionKept_ = false;
  const MultiRunOutcome outcome = RunOnMulti(multi_, handle_, cancelled_, kLongestWaitMillis);
  cancelled = outcome.cancelled;
  const bool done = outcome.done;
  // libcurl keeps the socket of a finished request's connection while it caches it; once
  // the handle leaves the multi handle, it no longer tells.
  curl_socket_t socket = CURL_SOCKET_BAD;
  connectionKept_ = done &&
                    curl_easy_getinfo(handle_, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
                    socket != CURL_SOCKET_BAD;
  // A request under way ends here: its connection is closed.
  static_cast<void>(curl_multi_remove_handle(multi_, handle_));  // fails for no added handle
  return outcome.code;
}

bool CurlSession::ResetRequestOptions() {
  CURL* h = handle_;
  // Back to a plain download of the login directory with nothing attached.
  return SetOption(h, CURLOPT_URL, base_.c_str()) && SetOption(h, CURLOPT_NOBODY, 0L) &&
         SetOption(h, CURLOPT_UPLOAD, 0L) &&
         SetOption(h, CURLOPT_QUOTE, static_cast<curl_slist*>(nullptr)) &&
         SetOption(h, CURLOPT_PREQUOTE, static_cast<curl_slist*>(nullptr)) &&
         SetOption(h, CURLOPT_IGNORE_CONTENT_LENGTH, 0L) &&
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
