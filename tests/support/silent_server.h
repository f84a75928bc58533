// A server that has gone silent: a listening socket on a loopback port that never accepts.
// The system completes every connection to it, so a client gets connected and then waits
// for a greeting that never comes.
#pragma once

namespace testsupport {

class SilentServer {
 public:
  // Listens on the port (0 picks a free one), retrying for a moment while a server that
  // just ended there still holds it.
  explicit SilentServer(int port = 0);
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool listening() const { return fd_ >= 0; }
  int port() const { return port_; }

 private:
  long long fd_ = -1;  // the listening socket (a descriptor, or a Winsock SOCKET)
  int port_ = 0;
};

}  // namespace testsupport
