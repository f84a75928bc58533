// Single FTP commands on the Windows client's control connection (SIZE, MDTM, REST, TYPE)
// with the server's reply text, a download from an already sent REST, and the times of a
// listing's entries.
#pragma once

#include "platform/win/windows_api.h"

#include <wininet.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/remote_file.h"

namespace platform::win {

// Sends one command that opens no data connection (FtpCommandA) and waits for the reply.
// True for a positive reply; `reply` then holds its text. On failure the thread's last
// error says why, as for any WinINet call.
bool SendCommand(HINTERNET connection, const std::string& command, std::string& reply);

// The text of the server's last reply on this thread (InternetGetLastResponseInfoA). Wine
// resets the thread's last error there: read GetLastError before the reply.
std::string LastReplyText();

// The code at the start of the server's last reply ("550 No such file" gives 550); 0 when
// the text does not start with three digits. Resets the last error as LastReplyText does.
int LastReplyCode();

// Reads an opened remote file to its end, handing each piece to `take`, which returns
// false to stop. True when the end was reached; the count of bytes read goes to `count`.
bool ReadToEnd(HINTERNET file, const std::function<bool(const char*, DWORD)>& take,
               std::int64_t& count);

// A listing entry's size and time. The time comes from a Unix-style LIST that shows hours
// and minutes for the last half year and only the day for older files (see remote_file.h).
RemoteFileInfo InfoOf(const WIN32_FIND_DATAA& entry, std::int64_t nowSeconds);

}  // namespace platform::win
