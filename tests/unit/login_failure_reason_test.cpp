// The reason line of the failure screen where the server turned the login away with words of
// its own: the line says what the server said, on one row, and nothing a server sends can
// put a control byte on the screen; a refused account keeps its line.
#include <gtest/gtest.h>

#include <string>

#include "app/failure_screen.h"
#include "platform/remote_result.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

TEST(LoginFailureReasonTest, TheServersOwnWordsSayWhyItTurnedTheLoginAway) {
  struct Case {
    const char* label;
    RemoteResult login;
    std::string line;
  };
  const std::string longWords = "421 " + std::string(200, 'x');
  const Case cases[] = {
      {"a full server",
       RemoteResult::Failure(RemoteStatus::kConnectionLost, 421,
                             "421 Too many connections. Service temporarily unavailable."),
       "the server is busy: too many connections (421 Too many connections. Service tem"},
      {"a full server that answers 530",
       RemoteResult::Failure(RemoteStatus::kRefused, 530,
                             "530 Sorry, the maximum number of clients (4) for this user are "
                             "already connected."),
       "the server is busy: too many connections (530 Sorry, the maximum number of clie"},
      {"a certificate that cannot be verified", RemoteResult::Failure(RemoteStatus::kNotTrusted),
       "The server's TLS certificate could not be verified: add ca=FILE, or tls=off."},
      {"tls=required and a server without TLS", RemoteResult::Failure(RemoteStatus::kNoTls),
       "The server offers no TLS (tls=required): the password was not sent."},
      {"a server that closes",
       RemoteResult::Failure(RemoteStatus::kConnectionLost, 421, "421 Service not available"),
       "The server said: 421 Service not available"},
      {"words longer than a row",
       RemoteResult::Failure(RemoteStatus::kConnectionLost, 421, platform::ServerWords(longWords)),
       ("The server said: " + longWords).substr(0, 79)},
      {"the account refused, in the server's words",
       RemoteResult::Failure(RemoteStatus::kRefused, 530, "530 Login incorrect."),
       "The server refused the user name or password."},
      {"no server there", RemoteResult::Failure(RemoteStatus::kConnectionLost),
       "The server could not be reached."},
      {"a server that never answers", RemoteResult::Failure(RemoteStatus::kTimedOut),
       "The server did not answer in time."},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(LoginFailureReason(row.login), row.line);
    EXPECT_LE(LoginFailureReason(row.login).size(), 79u);
  }
}

TEST(LoginFailureReasonTest, WhatAServerSendsBecomesOnePrintableLine) {
  struct Case {
    std::string sent;
    std::string words;
  };
  const Case cases[] = {
      {"421 Too many connections.\r\n", "421 Too many connections."},
      {"421 first line\r\n421 second line\r\n", "421 first line"},
      {"421 \x1b[2Jcleared\x07 \xc3\xa9t\xc3\xa9  \r\n", "421 ?[2Jcleared? ??t??"},
      {std::string("421 a\0b", 7), "421 a?b"},
      {"", ""},
      {"\r\n", ""},
      {std::string(500, 'y'), std::string(platform::kMaxServerWords, 'y')},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(platform::ServerWords(row.sent), row.words) << row.sent;
  }
}

}  // namespace
