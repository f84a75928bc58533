// A real web server for the tests (tests/servers/web.py): nginx serving a folder of this
// test's at /gridiron/ over HTTP and HTTPS, its index page as HTML, JSON or none, and a
// cache in front of it where asked. The addresses name "localhost", which the test
// authority's certificate names too. It runs while this object lives; Stop and Start end it
// and bring it back on the same ports with the same folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

struct WebServerSetup {
  std::string listing = "json";   // "html", "json" or "none"
  int cacheSeconds = 0;           // above 0: a cache in front with this lifetime
  std::string certificate = "server";  // "server", "foreign" or "wrong_name"
};

class WebServer {
 public:
  WebServer(std::filesystem::path root, WebServerSetup setup = {});
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  bool running() const { return running_; }
  // "http://localhost:PORT/gridiron/" or the https one (the cache's where there is one).
  const std::string& httpUrl() const { return httpUrl_; }
  const std::string& httpsUrl() const { return httpsUrl_; }
  const std::string& caFile() const { return caFile_; }
  const std::filesystem::path& root() const { return root_; }

  bool Start();
  void Stop();

  // A served file, readable by the server.
  void Put(const std::string& name, const std::string& bytes) const;
  void Remove(const std::string& name) const;
  // Sets a served file's modification time (seconds since 1970).
  bool SetTime(const std::string& name, long long secondsSince1970) const;

 private:
  struct Process;

  std::filesystem::path root_;
  WebServerSetup setup_;
  std::string authority_;
  std::unique_ptr<Process> process_;
  bool running_ = false;
  int httpPort_ = 0;
  int httpsPort_ = 0;
  std::string httpUrl_;
  std::string httpsUrl_;
  std::string caFile_;
};

}  // namespace testsupport
