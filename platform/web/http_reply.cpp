// Reading an answer's status line and headers, and sorting the answer into a result.
#include "platform/web/http_reply.h"

#include <cstddef>

namespace platform::web {
namespace {

constexpr std::size_t kMaxDigits = 18;  // within int64

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

bool IsPrintable(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) return false;
  }
  return true;
}

// Leading decimal digits as a number; -1 when there are none or too many. `text` loses them.
std::int64_t TakeNumber(std::string_view& text) {
  std::size_t digits = 0;
  std::int64_t value = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    if (digits == kMaxDigits) return -1;
    value = value * 10 + (text[digits] - '0');
    ++digits;
  }
  if (digits == 0) return -1;
  text.remove_prefix(digits);
  return value;
}

// "bytes 100-199/200" or "bytes */200".
void ReadContentRange(std::string_view value, HttpReply& reply) {
  if (value.size() < 6 || !SameNoCase(value.substr(0, 6), "bytes ")) return;
  value.remove_prefix(6);
  std::int64_t first = -1;
  if (!value.empty() && value.front() == '*') {
    value.remove_prefix(1);
  } else {
    first = TakeNumber(value);
    if (first < 0 || value.empty() || value.front() != '-') return;
    value.remove_prefix(1);
    if (TakeNumber(value) < 0) return;
  }
  if (value.empty() || value.front() != '/') return;
  value.remove_prefix(1);
  const std::int64_t total = TakeNumber(value);
  if (total < 0 || !value.empty()) return;
  reply.rangeFirst = first;
  reply.rangeTotal = total;
}

// "HTTP/1.1 206 Partial Content" or "HTTP/2 404": a new answer begins.
void ReadStatusLine(std::string_view line, HttpReply& reply) {
  reply = HttpReply{};
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return;
  std::string_view rest = Trimmed(line.substr(blank + 1));
  reply.statusWords = ServerWords(rest);
  std::string_view digits = rest.substr(0, 3);
  const std::int64_t status = digits.size() == 3 ? TakeNumber(digits) : -1;
  reply.status = status >= 100 && status <= 999 ? static_cast<long>(status) : 0;
}

RemoteResult Failure(RemoteStatus status, const HttpReply& reply) {
  return RemoteResult::Failure(status, static_cast<int>(reply.status), reply.statusWords);
}

RemoteResult ResultOfStatus(const HttpReply& reply) {
  switch (reply.status) {
    case kHttpOk:
    case kHttpPartial:
    case kHttpNotModified:
      return RemoteResult::Success();
    case 404:
    case 410:
      return Failure(RemoteStatus::kNoSuchFile, reply);
    case kHttpRangeNotSatisfiable:
      return Failure(RemoteStatus::kRangeRefused, reply);
    case 502:
    case 503:
    case 504:
      return Failure(RemoteStatus::kConnectionLost, reply);
    case 0:
      return RemoteResult::Failure(RemoteStatus::kConnectionLost);  // no answer that makes sense
    default:
      return Failure(RemoteStatus::kRefused, reply);
  }
}

}  // namespace

void NoteHeaderLine(std::string_view line, HttpReply& reply) {
  if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
    ReadStatusLine(line, reply);
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view name = Trimmed(line.substr(0, colon));
  const std::string_view value = Trimmed(line.substr(colon + 1));
  if (value.size() > kMaxHeaderValue || !IsPrintable(value)) return;
  if (SameNoCase(name, "etag")) {
    reply.etag = std::string(value);
  } else if (SameNoCase(name, "last-modified")) {
    reply.lastModified = std::string(value);
    const time_t when = curl_getdate(reply.lastModified.c_str(), nullptr);
    reply.modified = when >= 0 ? static_cast<std::int64_t>(when) : -1;
  } else if (SameNoCase(name, "content-length")) {
    std::string_view digits = value;
    const std::int64_t length = TakeNumber(digits);
    reply.contentLength = digits.empty() ? length : -1;
  } else if (SameNoCase(name, "content-range")) {
    ReadContentRange(value, reply);
  }
}

RemoteResult ResultOf(CURLcode code, const HttpReply& reply) {
  switch (code) {
    case CURLE_OK:
      return ResultOfStatus(reply);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return RemoteResult::Failure(RemoteStatus::kConnectionLost);
    case CURLE_OPERATION_TIMEDOUT:
      return RemoteResult::Failure(RemoteStatus::kTimedOut);
    // The server's certificate did not verify (its authority, its name, its dates), or the
    // authorities to check it with could not be read.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return RemoteResult::Failure(RemoteStatus::kNotTrusted);
    // The body could not be kept (a listing beyond its bound), or the client could not
    // make the request.
    case CURLE_WRITE_ERROR:
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_NOT_BUILT_IN:
    case CURLE_UNKNOWN_OPTION:
      return RemoteResult::Failure(RemoteStatus::kLocalFileError);
    default:
      // The connection broke or closed under the request, TLS could not be set up, or
      // the peer spoke no HTTP that makes sense.
      return RemoteResult::Failure(RemoteStatus::kConnectionLost);
  }
}

}  // namespace platform::web
