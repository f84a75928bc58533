// The login at start-up, patient with a full server: a server that turns the login away as
// busy (too many connections) is tried again, with spread waits, for up to 20 s, and the
// user is told meanwhile; any other outcome is the login's at once.
#pragma once

#include "net/game_session.h"
#include "platform/ftp/ftp_folder.h"

// What the user is told while the program tries again.
inline constexpr const char* kBusyTryingAgain =
    "The server is busy (too many connections); trying again...";

// Logs the session in; true on success. The session's ConnectResult tells why not.
bool LogInPatiently(GameSession& session, const platform::FtpAccount& account);
