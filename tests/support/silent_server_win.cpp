// The silent server on Windows (under Wine): a Winsock socket bound and listening on
// 127.0.0.1, and nothing more.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <thread>

#include "support/silent_server.h"

namespace testsupport {
namespace {

constexpr int kBindAttempts = 50;
constexpr auto kBindPause = std::chrono::milliseconds(100);
// Room for every connection a test makes: none of them is ever accepted.
constexpr int kBacklog = 64;

bool StartWinsock() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

SOCKET Listen(int port) {
  SOCKET fd = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (fd == INVALID_SOCKET) return INVALID_SOCKET;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, kBacklog) != 0) {
    closesocket(fd);
    return INVALID_SOCKET;
  }
  return fd;
}

int PortOf(SOCKET fd) {
  sockaddr_in address{};
  int length = sizeof address;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

SilentServer::SilentServer(int port) {
  if (!StartWinsock()) return;
  for (int attempt = 0; attempt < kBindAttempts && fd_ < 0; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kBindPause);
    const SOCKET socket = Listen(port);
    if (socket != INVALID_SOCKET) fd_ = static_cast<long long>(socket);
  }
  if (fd_ >= 0) port_ = PortOf(static_cast<SOCKET>(fd_));
}

SilentServer::~SilentServer() {
  if (fd_ >= 0) closesocket(static_cast<SOCKET>(fd_));
}

}  // namespace testsupport
