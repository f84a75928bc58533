// The screen shown when the connection to the FTP server fails at start-up. It names the
// server and the user name; the password is never shown.
#pragma once

#include <string>

// Prints the failure screen at the cursor's position in the current colours.
void PrintFailureScreen(const std::string& server, const std::string& user);
