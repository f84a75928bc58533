// The silent server on POSIX: socket, bind and listen on 127.0.0.1, and nothing more.
#include "support/silent_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {
namespace {

constexpr int kBindAttempts = 50;
constexpr auto kBindPause = std::chrono::milliseconds(100);
// Room for every connection a test makes: none of them is ever accepted.
constexpr int kBacklog = 64;

int Listen(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, kBacklog) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int PortOf(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

SilentServer::SilentServer(int port) {
  for (int attempt = 0; attempt < kBindAttempts && fd_ < 0; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kBindPause);
    fd_ = Listen(port);
  }
  if (fd_ >= 0) port_ = PortOf(static_cast<int>(fd_));
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) close(static_cast<int>(fd_));
}

}  // namespace testsupport
