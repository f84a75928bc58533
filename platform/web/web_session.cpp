// The web folder's libcurl handle: fixed options once, a request's own options each time.
#include "platform/curl_multi_run.h"
#include "platform/web/web_session.h"

#include <algorithm>
#include <climits>

namespace platform::web {
namespace {

template <typename T>
bool SetOption(CURL* handle, CURLoption option, T value) {
  return curl_easy_setopt(handle, option, value) == CURLE_OK;
}

// A transfer slower than this for the reply time-out has stalled.
constexpr long kStalledBytesPerSecond = 1;
// One connection is kept between requests.
constexpr long kCachedConnections = 1;
// The longest a wait lasts before the cancel flag is looked at again; a Cancel wakes it.
constexpr int kLongestWaitMillis = 1000;

long AtLeastASecond(int seconds) { return std::max(1L, static_cast<long>(seconds)); }

bool GlobalInit() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialised;
}

size_t NoInput(char*, size_t, size_t, void*) { return 0; }

}  // namespace

// What one request's callbacks share: the answer's headers, and where its body goes.
struct WebSession::Exchange {
  HttpReply reply;
  curl_slist* headers = nullptr;
  ~Exchange() { curl_slist_free_all(headers); }
};

namespace {

size_t TakeHeader(char* line, size_t size, size_t count, void* target) {
  NoteHeaderLine(std::string_view(line, size * count), *static_cast<HttpReply*>(target));
  return size * count;
}

// A body counts only for a 200 or 206; any other answer's page is dropped.
struct BodyTarget {
  const HttpReply* reply;
  BodySink* sink;
};

size_t TakeBody(char* data, size_t size, size_t count, void* target) {
  auto* body = static_cast<BodyTarget*>(target);
  const size_t length = size * count;
  const long status = body->reply->status;
  if (status != kHttpOk && status != kHttpPartial) return length;
  if (!body->sink) return length;
  return body->sink->Take(data, length) ? length : 0;  // 0 ends the transfer
}

}  // namespace

WebSession::WebSession(WebTimeouts timeouts) : timeouts_(timeouts) {
  if (!GlobalInit()) return;
  handle_ = curl_easy_init();
  multi_ = curl_multi_init();
  if (multi_ && curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kCachedConnections) != CURLM_OK) {
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
  }
}

WebSession::~WebSession() {
  if (multi_) curl_multi_cleanup(multi_);
  if (handle_) curl_easy_cleanup(handle_);
}

bool WebSession::Configure(const WebAddress& address, const std::string& caFile) {
  usable_ = false;
  if (!handle_ || !multi_) return false;
  folderUrl_ = FolderUrl(address);
  CURL* h = handle_;
  const long connectSeconds = AtLeastASecond(timeouts_.connectSeconds);
  const long replySeconds = AtLeastASecond(timeouts_.replySeconds);
  const char* scheme = address.secure ? "https" : "http";
  bool ok =
      // No SIGALRM for name-lookup time-outs: the program has signal handlers of its own.
      SetOption(h, CURLOPT_NOSIGNAL, 1L) &&
      // Only the address's own scheme is spoken.
      SetOption(h, CURLOPT_PROTOCOLS_STR, scheme) &&
      // A moved folder is the server's answer, not somewhere else to go.
      SetOption(h, CURLOPT_FOLLOWLOCATION, 0L) &&
      // A direct connection: proxy settings from the environment are ignored.
      SetOption(h, CURLOPT_PROXY, "") &&
      // Plain HTTP/1.1, whose keep-alive every server and cache offers.
      SetOption(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1)) &&
      // The bytes as the server holds them: no compression, so ranges count the file's bytes.
      SetOption(h, CURLOPT_ACCEPT_ENCODING, static_cast<const char*>(nullptr)) &&
      // The certificate is verified and must name the host.
      SetOption(h, CURLOPT_SSL_VERIFYPEER, 1L) && SetOption(h, CURLOPT_SSL_VERIFYHOST, 2L) &&
      // Reaching the server and the TLS handshake.
      SetOption(h, CURLOPT_CONNECTTIMEOUT, connectSeconds) &&
      // A transfer (the answer's wait included) that has stalled for the reply time-out.
      SetOption(h, CURLOPT_LOW_SPEED_LIMIT, kStalledBytesPerSecond) &&
      SetOption(h, CURLOPT_LOW_SPEED_TIME, replySeconds) &&
      SetOption(h, CURLOPT_MAXCONNECTS, kCachedConnections) &&
      // Nothing to upload: libcurl would otherwise read standard input.
      SetOption(h, CURLOPT_READFUNCTION, NoInput);
  // The user's authority beside the system's: libcurl's built-in bundle is replaced by the
  // file, and the system's folder of authorities stays (where this libcurl has one).
  if (ok && !caFile.empty()) ok = SetOption(h, CURLOPT_CAINFO, caFile.c_str());
  usable_ = ok;
  return usable_;
}

std::string WebSession::Url(const std::string& fileName) const {
  if (fileName.empty()) return folderUrl_;
  if (!handle_ || fileName.size() > INT_MAX) return "";
  char* escaped = curl_easy_escape(handle_, fileName.data(), static_cast<int>(fileName.size()));
  if (!escaped) return "";
  std::string url = folderUrl_ + escaped;
  curl_free(escaped);
  return url;
}

bool WebSession::SetRequest(const WebRequest& request, Exchange& exchange) {
  // libcurl's own "Accept: */*" says nothing: one line less on every request.
  exchange.headers = curl_slist_append(exchange.headers, "Accept:");
  const auto add = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(exchange.headers, line.c_str());
    if (grown) exchange.headers = grown;
    return grown != nullptr;
  };
  bool ok = exchange.headers != nullptr;
  if (ok && !request.ifNoneMatch.empty()) ok = add("If-None-Match: " + request.ifNoneMatch);
  if (ok && !request.ifModifiedSince.empty()) {
    ok = add("If-Modified-Since: " + request.ifModifiedSince);
  }
  if (ok && request.rangeFrom > 0 && !request.ifRange.empty()) {
    ok = add("If-Range: " + request.ifRange);
  }
  const std::string range =
      request.rangeFrom > 0 ? std::to_string(request.rangeFrom) + "-" : std::string();
  CURL* h = handle_;
  return ok && SetOption(h, CURLOPT_URL, request.url.c_str()) &&
         // HEAD for a file's facts, GET for its bytes.
         SetOption(h, CURLOPT_HTTPGET, 1L) &&
         SetOption(h, CURLOPT_NOBODY, request.headOnly ? 1L : 0L) &&
         // "Range: bytes=N-" for the bytes from N on; none for the whole file.
         SetOption(h, CURLOPT_RANGE, range.empty() ? static_cast<const char*>(nullptr)
                                                   : range.c_str()) &&
         SetOption(h, CURLOPT_HTTPHEADER, exchange.headers) &&
         SetOption(h, CURLOPT_HEADERFUNCTION, TakeHeader) &&
         SetOption(h, CURLOPT_HEADERDATA, static_cast<void*>(&exchange.reply));
}

RemoteResult WebSession::Perform(const WebRequest& request, BodySink* sink, HttpReply& reply) {
  reply = HttpReply{};
  if (cancelled_) return RemoteResult::Failure(RemoteStatus::kCancelled);
  if (!usable_) return RemoteResult::Failure(RemoteStatus::kLocalFileError);
  Exchange exchange;
  BodyTarget body{&exchange.reply, sink};
  const bool prepared = SetRequest(request, exchange) &&
                        SetOption(handle_, CURLOPT_WRITEFUNCTION, TakeBody) &&
                        SetOption(handle_, CURLOPT_WRITEDATA, static_cast<void*>(&body));
  bool cancelled = false;
  const CURLcode code = prepared ? Transfer(cancelled) : CURLE_FAILED_INIT;
  // The list of headers goes with the exchange: libcurl must not keep pointing at it.
  if (!SetOption(handle_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr))) usable_ = false;
  reply = exchange.reply;
  if (cancelled) return RemoteResult::Failure(RemoteStatus::kCancelled);
  return ResultOf(code, reply);
}

void WebSession::Cancel() {
  cancelled_ = true;
  if (multi_) static_cast<void>(curl_multi_wakeup(multi_));  // fails only without a multi
}

void WebSession::ClearCancel() { cancelled_ = false; }

CURLcode WebSession::Transfer(bool& cancelled) {
  cancelled = false;
  const MultiRunOutcome outcome = RunOnMulti(multi_, handle_, cancelled_, kLongestWaitMillis);
  cancelled = outcome.cancelled;
  // A finished request's connection stays in the multi handle's cache for the next one;
  // one under way (cancelled) is closed.
  static_cast<void>(curl_multi_remove_handle(multi_, handle_));  // fails for no added handle
  return outcome.code;
}

}  // namespace platform::web
