// The failure screen: eight lines, each followed by a line break and a flush, and the
// reason below them.
#include "app/failure_screen.h"

#include <algorithm>
#include <string_view>

#include "display/cell_text.h"
#include "platform/console.h"

#include <iostream>

namespace {

// The reason stays on one row of the 80 columns.
constexpr std::size_t kLongestReason = 79;

}  // namespace

std::string LoginFailureReason(const platform::RemoteResult& login) {
  using platform::RemoteStatus;
  // A full server is told as what it is, with its own words.
  if (platform::IsServerBusy(login)) {
    return ("the server is busy: too many connections (" + login.message + ")")
        .substr(0, kLongestReason);
  }
  // A server that turned the login away for a reason of its own (one that closes) is
  // quoted: its own words say why. A refusal is the account's.
  if (!login.message.empty() && login.status != RemoteStatus::kRefused) {
    return ("The server said: " + login.message).substr(0, kLongestReason);
  }
  switch (login.status) {
    case RemoteStatus::kRefused:
      return "The server refused the user name or password.";
    case RemoteStatus::kConnectionLost:
      return "The server could not be reached.";
    case RemoteStatus::kTimedOut:
      return "The server did not answer in time.";
    case RemoteStatus::kBadName:
      return "The server in ServerInfo.dat is not a host name or address.";
    case RemoteStatus::kNotTrusted:
      return "The server's TLS certificate could not be verified: add ca=FILE, or tls=off.";
    case RemoteStatus::kNoTls:
      return "The server offers no TLS (tls=required): the password was not sent.";
    case RemoteStatus::kNoSuchFile:
    case RemoteStatus::kLocalFileError:
    case RemoteStatus::kRangeRefused:
    case RemoteStatus::kCancelled:
    case RemoteStatus::kSuccess:
      break;
  }
  return std::string("The login failed (") + platform::RemoteStatusText(login.status) + ").";
}

namespace {

// The value as the row after its label shows it: the characters that a terminal shows
// (no control bytes), shortened with "..." to the room the row has, so that no value of
// any length runs over its row.
std::string Fitted(std::string_view label, std::string_view value) {
  const int columns = platform::GetTerminalSize().columns;
  const int room = std::max(columns - 1 - static_cast<int>(label.size()), 3);
  return std::string(label) + Shortened(value, room);
}

}  // namespace

void PrintFailureScreen(const ServerInfo& account, const platform::RemoteResult& login) {
  PrintFailureScreen(account, LoginFailureReason(login));
}

void PrintFailureScreen(const ServerInfo& account, const std::string& reason) {
  std::cout << "Unable to connect to server specified in ServerInfo.dat" << std::endl;
  std::cout << std::endl;
  std::cout << Fitted("Server: ", account.server) << std::endl;
  std::cout << Fitted("Username: ", account.user) << std::endl;
  std::cout << std::endl;
  std::cout << "*Please make sure the server, username, and password are correct." << std::endl;
  std::cout << std::endl;
  std::cout << std::endl;
  const std::string fileProblem = ServerInfoFileProblem(account);
  std::cout << Fitted("", fileProblem.empty() ? reason : fileProblem) << std::endl;
}
