// The server's folder read over the web (HTTP or HTTPS through libcurl), for spectators:
// games.txt and the games' logs where a web server (or a cache or CDN in front of it)
// serves the folder that the hosts' FTP account writes.
//
// Rules (beside those of platform/remote_folder.h):
// - Read-only: Write, Delete and Rename are refused without a request.
// - Stat asks for a file's headers (HEAD): its size from Content-Length, its time from
//   Last-Modified (the file's own time, also when a cache answers). Once a file's ETag (or
//   else its Last-Modified) is known, Stat asks conditionally (If-None-Match, or
//   If-Modified-Since), and a 304 answers that nothing changed.
// - ReadFrom asks for the bytes from an offset (Range: bytes=N-, with If-Range
//   holding the ETag or time last seen). A 206 must start at the offset; a 200 (the server
//   gives no ranges, or the file changed since) brings the whole file, of which the bytes
//   from the offset count; a 416 whose size equals the offset means nothing follows it.
// - The status of every answer is checked: an error page is never taken for a file.
// - List reads the folder's index page (web_index.h). Where the server gives none, it
//   asks for the logs by name, from the first game on, until `probeMargin` names past
//   the counter's value and past the last log found are all missing: game numbers are
//   handed out above the count of games in progress once earlier games have ended, so the
//   count alone does not bound them.
// - Open sets the folder up and asks for it once: the server answers for the folder (2xx,
//   or 403 or 404 for a folder without an index page), and over HTTPS its certificate
//   verifies; any other answer (a redirect, 400, 401, 5xx) is said with the server's words. Once set up, the folder works whatever that first answer was
//   (a server that was away at start may come back); before, every operation fails with
//   kConnectionLost.
// - Reasons: kNoSuchFile for 404 and 410; kNotTrusted for a certificate that does not
//   verify; kConnectionLost for a server that cannot be reached, a connection that broke,
//   and 502, 503, 504; kTimedOut for a silent server; kRefused for any other status,
//   with the server's words ("403 Forbidden").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/remote_folder.h"
#include "platform/web/web_address.h"
#include "platform/web/web_session.h"

namespace platform::web {

// Where the folder is and what it holds for a folder without an index page.
struct WebSource {
  WebAddress address;
  std::string caFile;                        // an authority to trust beside the system's
  std::string counterName;                   // the counter of games, when probing
  std::function<std::string(int)> logName;   // a game's log, when probing
  int probeMargin = 10;
  int probeLimit = 1100;                     // no game number beyond this is asked for
};

class WebFolder final : public RemoteFolder {
 public:
  explicit WebFolder(WebTimeouts timeouts = {});
  ~WebFolder() override;
  WebFolder(const WebFolder&) = delete;
  WebFolder& operator=(const WebFolder&) = delete;

  RemoteResult Open(const WebSource& source);

  RemoteResult Stat(const std::string& name, RemoteFileInfo& info) override;
  RemoteResult List(RemoteListing& entries) override;
  RemoteResult ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                        std::size_t limit) override;
  RemoteResult ReadWhole(const std::string& name, const std::string& localName) override;
  RemoteResult Write(const std::string& localName, const std::string& name) override;
  RemoteResult Delete(const std::string& name) override;
  RemoteResult Rename(const std::string& from, const std::string& to) override;
  void Cancel() override;
  void ClearCancel() override;

 private:
  struct State;

  RemoteResult Probe(RemoteListing& entries);
  RemoteResult ReadCounter(int& count);

  std::unique_ptr<State> state_;
};

}  // namespace platform::web
