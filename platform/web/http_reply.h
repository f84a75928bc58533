// What a web server's answer to one request tells: its status, the headers that the web
// folder uses, and the answer sorted into the folder's reasons.
//
// Rules:
// - Headers are collected for the last answer only (a new status line starts over) and
//   read without regard to case. A header value that is not printable ASCII, or longer
//   than kMaxHeaderValue, is dropped: nothing of it is ever sent back to a server.
// - Success is 200, 206 and 304 only: every other status is a failure, whatever body came
//   with it. 404 and 410 say the file is not there; 416 that the range lies past the end;
//   502, 503 and 504 (a cache whose server is away, a server out of service) that the
//   server cannot be reached; any other status that the server refused.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/remote_result.h"

namespace platform::web {

inline constexpr std::size_t kMaxHeaderValue = 256;

inline constexpr long kHttpOk = 200;
inline constexpr long kHttpPartial = 206;
inline constexpr long kHttpNotModified = 304;
inline constexpr long kHttpRangeNotSatisfiable = 416;

// The headers of one answer that matter here.
struct HttpReply {
  long status = 0;            // 0 while no status line came
  std::string statusWords;    // "404 Not Found", as one printable line
  std::string etag;           // as sent, quotes and W/ included
  std::string lastModified;   // as sent
  std::int64_t modified = -1;       // Last-Modified in seconds since 1970; -1 without one
  std::int64_t contentLength = -1;  // -1 without one
  // Content-Range: "bytes FIRST-LAST/TOTAL" or "bytes */TOTAL"; -1 where not given.
  std::int64_t rangeFirst = -1;
  std::int64_t rangeTotal = -1;
};

// Takes one header line as libcurl hands it over (line end included).
void NoteHeaderLine(std::string_view line, HttpReply& reply);

// The folder's result for a transfer that ended with `code` and the answer `reply`.
RemoteResult ResultOf(CURLcode code, const HttpReply& reply);

}  // namespace platform::web
