// The screen shown when the connection to the FTP server fails at start-up. It names the
// server and the user name (the password is never shown), and below its eight lines one
// more line says why: what was wrong with "ServerInfo.dat", or else why the login failed.
#pragma once

#include <string>

#include "app/server_info.h"
#include "platform/remote_result.h"

// The line that tells why the login failed, for a person, on one row: a refused account, a
// server that could not be reached or did not answer in time, a server word that is no
// host; and where the server turned the login away with words of its own (a full server's
// "421 Too many connections"), those words.
std::string LoginFailureReason(const platform::RemoteResult& login);

// Prints the failure screen at the cursor's position in the current colours.
void PrintFailureScreen(const ServerInfo& account, const platform::RemoteResult& login);
// The same screen with a reason line of the caller's (a problem with the file's settings,
// a web folder that could not be read).
void PrintFailureScreen(const ServerInfo& account, const std::string& reason);
