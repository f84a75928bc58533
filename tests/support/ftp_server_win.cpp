// The test FTP server on Windows (under Wine): asked for from the broker that
// scripts/test-windows runs, over one loopback connection that lasts as long as the
// server. The broker answers "READY <port> <folder>" once the server listens, "STOPPED"
// once it has ended; when the connection closes it ends the server and removes its
// folder (tests/support/ftp_server_broker.py).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ftp_server.h"

namespace testsupport {
namespace {

constexpr const char* kBrokerVariable = "GRIDCASTER_WIN_FTP_BROKER";
constexpr DWORD kReplyTimeoutMs = 30000;

// A JSON string of `text`: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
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

// The JSON strings of a list, separated by commas.
std::string QuotedList(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + Quoted(text);
  return list;
}

// Sockets need the Winsock library started once per process.
bool StartWinsock() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

// A connection to the broker on the loopback, or INVALID_SOCKET.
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
  while (sent < data.size()) {
    const int now = send(broker, data.data() + sent, static_cast<int>(data.size() - sent), 0);
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

// One line of the broker's answer without its line end; empty when none came.
std::string ReceiveLine(SOCKET broker) {
  std::string line;
  char c = 0;
  while (recv(broker, &c, 1, 0) == 1) {
    if (c == '\n') return line;
    line += c;
  }
  return "";
}

}  // namespace

// The connection to the broker that holds the server.
struct FtpServer::Process {
  SOCKET broker = INVALID_SOCKET;
  bool asked = false;  // the server's options went to the broker
};

FtpServer::FtpServer(Options options)
    : options_(std::move(options)), process_(std::make_unique<Process>()) {
  process_->broker = ConnectToBroker();
  if (process_->broker != INVALID_SOCKET) Start(0);
}

FtpServer::~FtpServer() {
  if (process_->broker != INVALID_SOCKET) closesocket(process_->broker);
}

// The first start sends the server's options; a later one starts it again on its port.
bool FtpServer::Start(int) {
  SOCKET broker = process_->broker;
  if (broker == INVALID_SOCKET) return false;
  std::string request = "START";
  if (!process_->asked) {
    request = "{\"user\": " + Quoted(options_.user) + ", \"password\": " +
              Quoted(options_.password) + ", \"host\": " + Quoted(options_.host) +
              ", \"read_only\": " + (options_.readOnly ? "true" : "false") +
              ", \"restart\": " + (options_.restart ? "true" : "false") +
              ", \"record_commands\": " + (options_.recordCommands ? "true" : "false") +
              ", \"break_on\": [" + QuotedList(options_.breakOn) + "]" +
              ", \"idle_timeout\": " + std::to_string(options_.idleTimeoutSeconds) + "}";
    process_->asked = true;
  }
  if (!SendLine(broker, request)) return false;
  const std::string reply = ReceiveLine(broker);
  if (reply.rfind("READY ", 0) != 0) return false;
  const std::size_t split = reply.find(' ', 6);
  if (split == std::string::npos) return false;
  port_ = std::atoi(reply.substr(6, split - 6).c_str());
  root_ = std::filesystem::path("Z:" + reply.substr(split + 1));
  running_ = true;
  return true;
}

void FtpServer::Stop() {
  if (!running_) return;
  if (SendLine(process_->broker, "STOP")) ReceiveLine(process_->broker);
  running_ = false;
}

}  // namespace testsupport
