// A matrix server on Windows (under Wine): asked for from the broker that
// scripts/test-windows runs, which runs tests/servers/servers.py for as long as the
// connection lasts. It answers "READY <port> <folder> <user>" once the server answers a
// login; STOP ends the server (and removes its folder), START starts it again on its port.
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/broker_connection.h"
#include "support/matrix_server.h"

namespace testsupport {
namespace {

constexpr char kPassword[] = "touch down!";

}  // namespace

struct MatrixServer::Process {
  BrokerConnection broker;
  bool asked = false;  // the server's kind went to the broker
};

MatrixServer::MatrixServer(std::string kind, int idleTimeoutSeconds, bool renames)
    : kind_(std::move(kind)),
      idleTimeoutSeconds_(idleTimeoutSeconds),
      renames_(renames),
      password_(kPassword),
      process_(std::make_unique<Process>()) {
  if (process_->broker.connected()) Start(0);
}

MatrixServer::~MatrixServer() = default;

bool MatrixServer::Start(int) {
  std::string request = "START";
  if (!process_->asked) {
    request = "{\"kind\": " + JsonString(kind_) + ", \"password\": " + JsonString(password_) +
              ", \"idle_timeout\": " + std::to_string(idleTimeoutSeconds_) +
              ", \"renames\": " + (renames_ ? "true" : "false") + "}";
    process_->asked = true;
  }
  std::istringstream words(process_->broker.Ask(request));
  std::string ready, root;
  int port = 0;
  words >> ready >> port >> root >> user_;
  if (ready != "READY") return false;
  port_ = port;
  root_ = std::filesystem::path("Z:" + root);
  running_ = true;
  return true;
}

void MatrixServer::Stop() {
  if (!running_) return;
  static_cast<void>(process_->broker.Ask("STOP"));  // "STOPPED" once it has ended
  running_ = false;
}

// Wine makes files readable by everyone (its own mode of 0644).
void MatrixServer::LetServerRead(const std::filesystem::path&) const {}

}  // namespace testsupport
