// The connection to the broker of test servers, over a Winsock socket on the loopback.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>

#include "support/broker_connection.h"

namespace testsupport {
namespace {

// Opens one TCP connection to the broker on the loopback, at the port given in the environment,
// and exchanges lines over it. Ask sends a request and then waits for its answer. Failures are not
// told apart: without a port, Winsock or a listening broker the socket is INVALID_SOCKET, and Ask
// returns an empty string. The Json functions escape line ends, so their text fits into a one-line
// request.
constexpr const char* kBrokerVariable = "GRIDCASTER_WIN_FTP_BROKER";
// A matrix server takes a few seconds to come up; an answer takes no longer than this.
constexpr DWORD kReplyTimeoutMs = 60000;

// Sockets need the Winsock library started once per process.
bool StartWinsock() {
  // The result is kept, a failure too, so later calls do not try again.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

SOCKET ConnectToBroker() {
  const char* port = std::getenv(kBrokerVariable);
  if (port == nullptr || !StartWinsock()) return INVALID_SOCKET;
  SOCKET broker = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (broker == INVALID_SOCKET) return INVALID_SOCKET;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const DWORD timeout = kReplyTimeoutMs;
  setsockopt(broker, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout),
             sizeof timeout);
  if (connect(broker, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    closesocket(broker);
    return INVALID_SOCKET;
  }
  return broker;
}

bool SendLine(SOCKET broker, const std::string& line) {
  const std::string data = line + "\n";
  std::size_t sent = 0;
  // send may take only part of the data; the loop goes on from the first unsent byte.
  while (sent < data.size()) {
    const int now = send(broker, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

std::string ReceiveLine(SOCKET broker) {
  std::string line;
  char c = 0;
  // Reading a byte at a time takes nothing beyond the line end from the socket. A close, an error
  // or a time-out before the line end drops what has come so far.
  while (recv(broker, &c, 1, 0) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

}  // namespace

BrokerConnection::BrokerConnection() : socket_(ConnectToBroker()) {}

BrokerConnection::~BrokerConnection() {
  if (connected()) closesocket(static_cast<SOCKET>(socket_));
}

bool BrokerConnection::connected() const { return socket_ != INVALID_SOCKET; }

std::string BrokerConnection::Ask(const std::string& line) {
  if (!connected() || !SendLine(static_cast<SOCKET>(socket_), line)) return "";
  return ReceiveLine(static_cast<SOCKET>(socket_));
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string list;
  // JsonString returns at least its two quotes, so the list is empty only before the first text.
  for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + JsonString(text);
  return list;
}

}  // namespace testsupport
