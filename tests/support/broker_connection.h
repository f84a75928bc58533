// A Windows test's connection to the broker of test servers that scripts/test-windows runs
// (tests/support/ftp_server_broker.py, its port named by GRIDCASTER_WIN_FTP_BROKER): a test
// under Wine cannot start a Linux server itself, so it asks the broker, one line a request
// and one line an answer. The server lasts as long as the connection.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class BrokerConnection {
 public:
  // Connects to the broker; connected() is false when none runs.
  BrokerConnection();
  ~BrokerConnection();
  BrokerConnection(const BrokerConnection&) = delete;
  BrokerConnection& operator=(const BrokerConnection&) = delete;

  bool connected() const;
  // Sends one line and returns the broker's answer without its line end; "" when none came.
  std::string Ask(const std::string& line);

 private:
  unsigned long long socket_;  // a Winsock SOCKET
};

// `text` as a JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text);
// The JSON strings of `texts`, separated by commas (the inside of a JSON list).
std::string JsonStrings(const std::vector<std::string>& texts);

}  // namespace testsupport
