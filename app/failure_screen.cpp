// The failure screen: eight lines, each followed by a line break and a flush, and the
// reason below them.
#include "app/failure_screen.h"

#include <algorithm>
#include <string_view>

#include "display/cell_text.h"
#include "platform/console.h"

#include <iostream>

std::string LoginFailureReason(const platform::FtpResult& login) {
  using platform::FtpStatus;
  switch (login.status) {
    case FtpStatus::kRefused:
      return "The server refused the user name or password.";
    case FtpStatus::kConnectionLost:
      return "The server could not be reached.";
    case FtpStatus::kTimedOut:
      return "The server did not answer in time.";
    case FtpStatus::kBadName:
      return "The server in ServerInfo.dat is not a host name or address.";
    case FtpStatus::kNoSuchFile:
    case FtpStatus::kLocalFileError:
    case FtpStatus::kRangeRefused:
    case FtpStatus::kNotAvailable:
    case FtpStatus::kSuccess:
      break;
  }
  return std::string("The login failed (") + platform::FtpStatusText(login.status) + ").";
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

void PrintFailureScreen(const ServerInfo& account, const platform::FtpResult& login) {
  std::cout << "Unable to connect to server specified in ServerInfo.dat" << std::endl;
  std::cout << std::endl;
  std::cout << Fitted("Server: ", account.server) << std::endl;
  std::cout << Fitted("Username: ", account.user) << std::endl;
  std::cout << std::endl;
  std::cout << "*Please make sure the server, username, and password are correct." << std::endl;
  std::cout << std::endl;
  std::cout << std::endl;
  const std::string fileProblem = ServerInfoFileProblem(account);
  std::cout << Fitted("", fileProblem.empty() ? LoginFailureReason(login) : fileProblem)
            << std::endl;
}
