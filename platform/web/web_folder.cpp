// The server's folder over the web: the name guards, the validators remembered per file,
// and the reading of each answer (304, 206, 200, 416) stand here once; web_session.h makes
// the requests.
#include "platform/web/web_folder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "platform/file_access.h"
#include "platform/files.h"
#include "platform/ftp/ftp_words.h"
#include "platform/web/web_index.h"

namespace platform::web {
namespace {

// An index page longer than this is no folder of games (about 150,000 names).
constexpr std::size_t kMaxIndexBytes = 4u << 20;
// A counter longer than this is no count.
constexpr std::size_t kMaxCounterBytes = 64;
constexpr int kMaxCount = 1000;
// Files whose validators are kept; past that the oldest knowledge is dropped.
constexpr std::size_t kMaxKnownFiles = 4096;
// Keeps the temporary name within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxNameInPartName = 200;
constexpr long kFirstRedirect = 300;
constexpr long kHttpForbidden = 403;
constexpr long kHttpNotFound = 404;

RemoteResult BadName() { return RemoteResult::Failure(RemoteStatus::kBadName); }
RemoteResult NotOpen() { return RemoteResult::Failure(RemoteStatus::kConnectionLost); }
RemoteResult LocalFailure() { return RemoteResult::Failure(RemoteStatus::kLocalFileError); }
RemoteResult ReadOnly() {
  return RemoteResult::Failure(RemoteStatus::kRefused, 0, "a web address is for reading only");
}

bool IsLocalFileName(const std::string& name) {
  return ftp::IsPlainFileName(name) && FitsLocalFileNames(name);
}

// The bytes of a body in memory: beyond the limit, the last ones kept, or the transfer ended.
class MemoryBody final : public BodySink {
 public:
  MemoryBody(std::size_t limit, bool keepLast) : limit_(limit), keepLast_(keepLast) {}
  bool Take(const char* data, std::size_t length) override {
    total_ += length;
    if (!keepLast_ && total_ > limit_) return false;
    bytes_.append(data, length);
    // Now and then, so that the dropping costs no more than the appending.
    if (bytes_.size() > 2 * limit_ + length) bytes_.erase(0, bytes_.size() - limit_);
    return true;
  }
  // The last `count` bytes at most, and never more than the limit.
  std::string Last(std::size_t count) {
    count = std::min(count, limit_);
    if (bytes_.size() > count) bytes_.erase(0, bytes_.size() - count);
    return std::move(bytes_);
  }
  std::size_t Total() const { return total_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::size_t limit_;
  bool keepLast_;
  std::size_t total_ = 0;
  std::string bytes_;
};

class FileBody final : public BodySink {
 public:
  explicit FileBody(std::FILE* file) : file_(file) {}
  bool Take(const char* data, std::size_t length) override {
    return std::fwrite(data, 1, length, file_) == length;
  }

 private:
  std::FILE* file_;
};

// The size and time that an answer tells of its file.
RemoteFileInfo InfoOf(const HttpReply& reply) {
  RemoteFileInfo info;
  if (reply.status == kHttpPartial) {
    info.size = reply.rangeTotal;
  } else if (reply.status == kHttpOk) {
    info.size = reply.contentLength;
  }
  if (reply.modified >= 0) {
    info.modified = reply.modified;
    info.modifiedResolution = kExactTime;
  }
  return info;
}

std::string PartNameFor(const std::string& localName) {
  return "." + localName.substr(0, kMaxNameInPartName) + ".part-" +
         std::to_string(platform::ProcessId());
}

// The count that a counter's text gives: its leading number, 0 for anything else.
int CountOf(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string::npos) return 0;
  long long value = 0;
  std::size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9; ++at, ++digits) {
    value = value * 10 + (text[at] - '0');
  }
  return digits > 0 && value <= kMaxCount ? static_cast<int>(value) : 0;
}

}  // namespace

// What the folder remembers of a file from the last answer about it.
struct Known {
  RemoteFileInfo info;
  std::string etag;
  std::string lastModified;
};

struct WebFolder::State {
  explicit State(WebTimeouts timeouts) : session(timeouts) {}

  WebSession session;
  WebSource source;
  bool open = false;  // set up: Open configured the session
  std::map<std::string, Known> known;

  const Known* Find(const std::string& name) const {
    const auto found = known.find(name);
    return found == known.end() ? nullptr : &found->second;
  }

  // Remembers what an answer of 200 or 206 told of the file.
  void Remember(const std::string& name, const HttpReply& reply, const RemoteFileInfo& info) {
    if (reply.etag.empty() && reply.lastModified.empty()) {
      known.erase(name);
      return;
    }
    if (known.size() >= kMaxKnownFiles && !known.count(name)) known.clear();
    known[name] = Known{info, reply.etag, reply.lastModified};
  }

  // The validator that an If-Range holds: a strong ETag, or else the time.
  std::string RangeValidator(const std::string& name) const {
    const Known* file = Find(name);
    if (!file) return "";
    if (!file->etag.empty() && file->etag.rfind("W/", 0) != 0) return file->etag;
    return file->lastModified;
  }
};

WebFolder::WebFolder(WebTimeouts timeouts) : state_(std::make_unique<State>(timeouts)) {}

WebFolder::~WebFolder() = default;

// The server answered for the folder: with its index page, or without one (403, or 404
// where a server or CDN lists no folder). Anything else (a folder moved elsewhere, a
// request for a password, a plain request on a TLS port, a server out of service) is said
// at once, with the server's words.
RemoteResult WebFolder::Open(const WebSource& source) {
  state_->open = false;
  state_->known.clear();
  state_->source = source;
  if (!state_->session.Configure(source.address, source.caFile)) return LocalFailure();
  state_->open = true;
  WebRequest request;
  request.url = state_->session.Url("");
  request.headOnly = true;
  HttpReply reply;
  const RemoteResult result = state_->session.Perform(request, nullptr, reply);
  const bool answered = reply.status != 0 && result.status != RemoteStatus::kConnectionLost &&
                        result.status != RemoteStatus::kTimedOut &&
                        result.status != RemoteStatus::kNotTrusted &&
                        result.status != RemoteStatus::kCancelled &&
                        result.status != RemoteStatus::kLocalFileError;
  if (!answered) return result;
  const bool folderThere = (reply.status >= kHttpOk && reply.status < kFirstRedirect) ||
                           reply.status == kHttpForbidden || reply.status == kHttpNotFound;
  if (folderThere) return RemoteResult::Success();
  return result.ok() ? RemoteResult::Failure(RemoteStatus::kRefused,
                                             static_cast<int>(reply.status), reply.statusWords)
                     : result;
}

RemoteResult WebFolder::Stat(const std::string& name, RemoteFileInfo& info) {
  info = {};
  if (!ftp::IsPlainFileName(name)) return BadName();
  if (!state_->open) return NotOpen();
  WebRequest request;
  request.url = state_->session.Url(name);
  if (request.url.empty()) return LocalFailure();
  request.headOnly = true;
  const Known* known = state_->Find(name);
  if (known && !known->etag.empty()) {
    request.ifNoneMatch = known->etag;
  } else if (known) {
    request.ifModifiedSince = known->lastModified;
  }
  HttpReply reply;
  const RemoteResult result = state_->session.Perform(request, nullptr, reply);
  if (!result) {
    if (result.status == RemoteStatus::kNoSuchFile) state_->known.erase(name);
    return result;
  }
  if (reply.status == kHttpNotModified) {
    if (!known) return RemoteResult::Failure(RemoteStatus::kRefused, 304, reply.statusWords);
    info = known->info;
    return result;
  }
  info = InfoOf(reply);
  state_->Remember(name, reply, info);
  return result;
}

RemoteResult WebFolder::List(RemoteListing& entries) {
  entries.clear();
  if (!state_->open) return NotOpen();
  WebRequest request;
  request.url = state_->session.Url("");
  MemoryBody page(kMaxIndexBytes, false);
  HttpReply reply;
  const RemoteResult result = state_->session.Perform(request, &page, reply);
  if (result && reply.status == kHttpOk && ReadIndexPage(page.Bytes(), entries)) return result;
  entries.clear();
  // No index page: a folder that the server will not list (403), or a page of another kind.
  if (result || result.status == RemoteStatus::kRefused ||
      result.status == RemoteStatus::kNoSuchFile) {
    return Probe(entries);
  }
  return result;
}

RemoteResult WebFolder::ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                                 std::size_t limit) {
  bytes.clear();
  if (!ftp::IsPlainFileName(name)) return BadName();
  if (offset < 0) return LocalFailure();
  if (!state_->open) return NotOpen();
  WebRequest request;
  request.url = state_->session.Url(name);
  if (request.url.empty()) return LocalFailure();
  request.rangeFrom = offset;
  request.ifRange = state_->RangeValidator(name);
  MemoryBody body(limit, true);
  HttpReply reply;
  const RemoteResult result = state_->session.Perform(request, &body, reply);
  if (!result) {
    // Nothing follows the offset: the file ends there.
    if (result.status == RemoteStatus::kRangeRefused && reply.rangeTotal == offset) {
      return RemoteResult::Success();
    }
    if (result.status == RemoteStatus::kNoSuchFile) state_->known.erase(name);
    return result;
  }
  const auto from = static_cast<std::size_t>(offset);
  if (reply.status == kHttpPartial && reply.rangeFirst == offset) {
    bytes = body.Last(body.Total());
  } else if (reply.status == kHttpOk && offset == 0) {
    bytes = body.Last(body.Total());
  } else if (reply.status == kHttpOk && body.Total() >= from) {
    bytes = body.Last(body.Total() - from);  // the whole file came: its bytes from the offset
  } else {
    return RemoteResult::Failure(RemoteStatus::kRangeRefused, static_cast<int>(reply.status),
                                 reply.statusWords);
  }
  state_->Remember(name, reply, InfoOf(reply));
  return result;
}

RemoteResult WebFolder::ReadWhole(const std::string& name, const std::string& localName) {
  if (!ftp::IsPlainFileName(name) || !IsLocalFileName(localName)) return BadName();
  if (!state_->open) return NotOpen();
  WebRequest request;
  request.url = state_->session.Url(name);
  if (request.url.empty()) return LocalFailure();
  const std::string partName = PartNameFor(localName);
  std::remove(partName.c_str());  // a leftover of an earlier run under the same process id
  std::FILE* part = CreateNewFile(partName);
  if (!part) return LocalFailure();
  FileBody body(part);
  HttpReply reply;
  RemoteResult result = state_->session.Perform(request, &body, reply);
  const bool closed = std::fclose(part) == 0;
  if (result && reply.status != kHttpOk) {
    result = RemoteResult::Failure(RemoteStatus::kRefused, static_cast<int>(reply.status),
                                   reply.statusWords);
  }
  if (result && closed && ReplaceLocalFile(partName, localName)) {
    state_->Remember(name, reply, InfoOf(reply));
    return result;
  }
  std::remove(partName.c_str());
  if (result.status == RemoteStatus::kNoSuchFile) state_->known.erase(name);
  return result.ok() ? LocalFailure() : result;
}

RemoteResult WebFolder::Write(const std::string& localName, const std::string& name) {
  if (!ftp::IsPlainFileName(name) || !IsLocalFileName(localName)) return BadName();
  return ReadOnly();
}

RemoteResult WebFolder::Delete(const std::string& name) {
  if (!ftp::IsPlainFileName(name)) return BadName();
  return ReadOnly();
}

RemoteResult WebFolder::Rename(const std::string& from, const std::string& to) {
  if (!ftp::IsPlainFileName(from) || !ftp::IsPlainFileName(to)) return BadName();
  return ReadOnly();
}

void WebFolder::Cancel() { state_->session.Cancel(); }

void WebFolder::ClearCancel() { state_->session.ClearCancel(); }

RemoteResult WebFolder::Probe(RemoteListing& entries) {
  entries.clear();
  const WebSource& source = state_->source;
  if (!source.logName) return RemoteResult::Success();
  int count = 0;
  const RemoteResult counted = ReadCounter(count);
  if (!counted) return counted;
  int lastFound = 0;
  for (int number = 1;
       number <= source.probeLimit && number <= std::max(count, lastFound) + source.probeMargin;
       ++number) {
    const std::string name = source.logName(number);
    RemoteFileInfo info;
    const RemoteResult asked = Stat(name, info);
    if (asked) {
      entries.push_back({name, info});
      lastFound = number;
    } else if (asked.status != RemoteStatus::kNoSuchFile) {
      entries.clear();
      return asked;
    }
  }
  return RemoteResult::Success();
}

// The counter's value; 0 when there is none or it holds no count.
RemoteResult WebFolder::ReadCounter(int& count) {
  count = 0;
  if (state_->source.counterName.empty()) return RemoteResult::Success();
  std::string text;
  const RemoteResult read = ReadFrom(state_->source.counterName, 0, text, kMaxCounterBytes);
  if (read) count = CountOf(text);
  if (read || read.status == RemoteStatus::kNoSuchFile) return RemoteResult::Success();
  return read;
}

}  // namespace platform::web
