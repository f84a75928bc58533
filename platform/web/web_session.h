// The one libcurl handle of a web folder: its fixed HTTP options (keep-alive, the
// certificate checks, the time-outs), one request at a time with the headers that make it
// conditional or ranged, and a cancel that any thread may call.
//
// Rules:
// - One connection is kept open between requests where the server allows it (HTTP
//   keep-alive), so that a refresh costs no new connection or TLS handshake; libcurl opens
//   a new one by itself when the server has closed it.
// - Only the scheme of the address is spoken; redirects are not followed (a moved folder is
//   said as the server's words); proxies from the environment are not used, as for FTP.
// - HTTPS certificates are always verified, and their name checked: against the system's
//   authorities, and an authority file of the user's where one is given.
// - The body of an answer reaches the sink only when the status is 200 or 206: an error
//   page never passes for a file's bytes.
// - Nothing is printed; libcurl's verbose output is never switched on.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/remote_result.h"
#include "platform/web/http_reply.h"
#include "platform/web/web_address.h"

namespace platform::web {

// How long the client waits on a dead or silent server (as for FTP).
struct WebTimeouts {
  int connectSeconds = 30;  // reaching the server and the TLS handshake
  int replySeconds = 60;    // a transfer that has stalled, the answer included
};

// Where the body of a 200 or 206 goes. Returns false to end the transfer (a bound passed,
// a local write that failed).
class BodySink {
 public:
  virtual ~BodySink() = default;
  virtual bool Take(const char* data, std::size_t length) = 0;
};

// One request: HEAD or GET of an address, and what makes it conditional or ranged.
struct WebRequest {
  std::string url;
  bool headOnly = false;
  std::int64_t rangeFrom = 0;  // above 0: "Range: bytes=N-"
  std::string ifRange;         // with a range: the ETag or date it holds for
  std::string ifNoneMatch;     // an ETag: 304 while the file still has it
  std::string ifModifiedSince; // an HTTP date: 304 while the file is no newer
};

class WebSession {
 public:
  explicit WebSession(WebTimeouts timeouts);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // Sets the fixed options for the address's scheme; `caFile` (may be "") is an authority
  // to trust beside the system's. False when an option cannot be set.
  bool Configure(const WebAddress& address, const std::string& caFile);

  // The address of a file of the folder; the folder itself for "". Empty when the name
  // cannot be escaped.
  std::string Url(const std::string& fileName) const;

  // Runs one request; `reply` holds the answer's status and headers. The result is the
  // transfer's and the status's (http_reply.h); kCancelled once Cancel was called.
  RemoteResult Perform(const WebRequest& request, BodySink* sink, HttpReply& reply);

  void Cancel();
  void ClearCancel();

 private:
  struct Exchange;

  bool SetRequest(const WebRequest& request, Exchange& exchange);
  CURLcode Transfer(bool& cancelled);

  WebTimeouts timeouts_;
  CURL* handle_ = nullptr;
  CURLM* multi_ = nullptr;
  std::atomic<bool> cancelled_{false};
  std::string folderUrl_;
  bool usable_ = false;
};

}  // namespace platform::web
