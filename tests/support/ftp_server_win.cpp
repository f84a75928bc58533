// The test FTP server on Windows (under Wine): asked for from the broker that
// scripts/test-windows runs, over one loopback connection that lasts as long as the
// server. The broker answers "READY <port> <folder>" once the server listens, "STOPPED"
// once it has ended; when the connection closes it ends the server and removes its
// folder (tests/support/ftp_server_broker.py).
#include <cstdlib>
#include <string>

#include "support/broker_connection.h"
#include "support/ftp_server.h"

namespace testsupport {

bool NoServerBroker() { return std::getenv("GRIDCASTER_WIN_FTP_BROKER") == nullptr; }

// The connection to the broker that holds the server.
struct FtpServer::Process {
  BrokerConnection broker;
  bool asked = false;  // the server's options went to the broker
};

FtpServer::FtpServer(Options options)
    : options_(std::move(options)), process_(std::make_unique<Process>()) {
  if (process_->broker.connected()) Start(0);
}

FtpServer::~FtpServer() = default;

// The first start sends the server's options; a later one starts it again on its port.
bool FtpServer::Start(int) {
  std::string request = "START";
  if (!process_->asked) {
    request = "{\"user\": " + JsonString(options_.user) +
              ", \"password\": " + JsonString(options_.password) +
              ", \"host\": " + JsonString(options_.host) +
              ", \"read_only\": " + (options_.readOnly ? "true" : "false") +
              ", \"restart\": " + (options_.restart ? "true" : "false") +
              ", \"stat\": " + (options_.stat ? "true" : "false") +
              ", \"passive\": " + (options_.passive ? "true" : "false") +
              ", \"record_commands\": " + (options_.recordCommands ? "true" : "false") +
              ", \"break_on\": [" + JsonStrings(options_.breakOn) + "]" +
              ", \"max_cons\": " + std::to_string(options_.maxConnections) +
              ", \"idle_timeout\": " + std::to_string(options_.idleTimeoutSeconds) + "}";
    process_->asked = true;
  }
  const std::string reply = process_->broker.Ask(request);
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
  static_cast<void>(process_->broker.Ask("STOP"));  // "STOPPED" once it has ended
  running_ = false;
}

}  // namespace testsupport
