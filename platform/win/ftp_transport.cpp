// The FTP client on Windows: the Windows internet functions (WinINet) in synchronous
// mode, one logged-in FTP connection for the whole run, active mode, binary transfers.
#include "platform/ftp_transport.h"

#include "platform/win/windows_api.h"

#include <wininet.h>

#include <cstring>
#include <string>

#include "platform/win/host_name.h"

namespace platform {
namespace {

// The agent text that the internet handle announces.
inline constexpr char kAgent[] = "FTP";
// A dead or silent server must not freeze the program forever; a minute is what the
// Windows client gives by default.
inline constexpr DWORD kTimeoutMillis = 60'000;
// The server's reply when it closes the control connection (idle time-out, shutdown).
inline constexpr char kReplyClosing[] = "421";
// Prefix of the temporary download files in the current directory.
inline constexpr char kDownloadPrefix[] = "gcd";
// Socket errors that some WinINet implementations (Wine's) pass on as they are when the
// peer reset or dropped the connection: WSAECONNRESET and WSAECONNABORTED.
inline constexpr DWORD kSocketReset = 10054;
inline constexpr DWORD kSocketAborted = 10053;

void CloseInternetHandle(HINTERNET& handle) {
  if (handle != nullptr) {
    InternetCloseHandle(handle);
    handle = nullptr;
  }
}

// Time-outs of the internet handle; every connection made through it inherits them.
bool SetTimeouts(HINTERNET internet) {
  const DWORD options[] = {
      INTERNET_OPTION_CONNECT_TIMEOUT,       // reaching the server and logging in
      INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT,  // waiting for a reply on the control line
      INTERNET_OPTION_CONTROL_SEND_TIMEOUT,  // sending a command
      INTERNET_OPTION_DATA_RECEIVE_TIMEOUT,  // a download that stalls
      INTERNET_OPTION_DATA_SEND_TIMEOUT,     // an upload that stalls
  };
  for (DWORD option : options) {
    DWORD value = kTimeoutMillis;
    if (!InternetSetOptionA(internet, option, &value, sizeof value)) {
      return false;
    }
  }
  return true;
}

// Whether a failure came from a control connection that the server had closed, so that
// the same request on a new login can work. A refusal that the server answered (a
// missing file, no permission) is not such a failure.
bool ConnectionWasClosed(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
    case ERROR_FTP_DROPPED:
    case kSocketReset:
    case kSocketAborted:
      return true;
    case ERROR_INTERNET_EXTENDED_ERROR: {
      char reply[512] = {};
      DWORD code = 0;
      DWORD length = sizeof reply;
      InternetGetLastResponseInfoA(&code, reply, &length);
      return std::strncmp(reply, kReplyClosing, std::strlen(kReplyClosing)) == 0;
    }
    default:
      return false;
  }
}

// A fresh, empty file of a unique name in the current directory; empty text on failure.
std::string NewDownloadFile() {
  char name[MAX_PATH] = {};
  if (GetTempFileNameA(".", kDownloadPrefix, 0, name) == 0) {
    return {};
  }
  return name;
}

// FindFirstFileA on the plain name: a file or directory of that name exists here.
bool LocalFileFound(const std::string& name) {
  WIN32_FIND_DATAA data;
  HANDLE search = FindFirstFileA(name.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return true;
}

}  // namespace

// The handles of one run and what a new login needs.
struct FtpTransport::State {
  HINTERNET internet = nullptr;
  HINTERNET connection = nullptr;
  bool loggedInOnce = false;    // Open succeeded: the account is known to work
  bool usedSinceLogin = false;  // a request went over the current connection
  bool outOfStep = false;       // a request timed out: a late reply may still arrive
  std::string server;
  std::string user;
  std::string password;
  INTERNET_PORT port = kFtpPort;

  ~State() {
    CloseInternetHandle(connection);
    CloseInternetHandle(internet);
  }

  // InternetConnectA for FTP logs in before it returns.
  bool LogIn() {
    CloseInternetHandle(connection);
    connection = InternetConnectA(internet, server.c_str(), port, user.c_str(), password.c_str(),
                                  INTERNET_SERVICE_FTP, 0 /* active mode */, 0);
    usedSinceLogin = false;
    outOfStep = false;
    return connection != nullptr;
  }

  // A connection fit for the next request: the current one, or a new login when the
  // last one was lost or fell out of step with the server.
  bool Ready() {
    if (connection != nullptr && !outOfStep) {
      return true;
    }
    return loggedInOnce && LogIn();
  }

  // One try of a request; a time-out leaves the connection out of step, since the
  // server's answer may still come and would be taken for the answer to the next request.
  template <typename Request>
  bool Try(Request& request) {
    usedSinceLogin = true;
    if (request(connection)) {
      return true;
    }
    outOfStep = GetLastError() == ERROR_INTERNET_TIMEOUT;
    return false;
  }

  // Runs one request; when it failed on a reused connection that the server had closed,
  // runs it once more on a new login. A request that timed out is not repeated: the
  // server is silent, and a second wait would only double the freeze.
  template <typename Request>
  int Run(Request request) {
    if (!Ready()) {
      return 0;
    }
    const bool reused = usedSinceLogin;
    if (Try(request)) {
      return 1;
    }
    if (!reused || !ConnectionWasClosed(GetLastError()) || !LogIn()) {
      return 0;
    }
    return Try(request) ? 1 : 0;
  }
};

FtpTransport::FtpTransport() : state_(std::make_unique<State>()) {}

FtpTransport::~FtpTransport() = default;

bool FtpTransport::Open(const std::string& server, const std::string& user,
                        const std::string& password, int port) {
  CloseInternetHandle(state_->connection);
  state_->loggedInOnce = false;
  if (!win::IsHostName(server) || port <= 0 || port > 65535) {
    return false;
  }
  if (state_->internet == nullptr) {
    state_->internet = InternetOpenA(kAgent, INTERNET_OPEN_TYPE_DIRECT, "", nullptr, 0);
    if (state_->internet == nullptr || !SetTimeouts(state_->internet)) {
      CloseInternetHandle(state_->internet);
      return false;
    }
  }
  state_->server = server;
  state_->user = user;
  state_->password = password;
  state_->port = static_cast<INTERNET_PORT>(port);
  state_->loggedInOnce = state_->LogIn();
  return state_->loggedInOnce;
}

// The download goes to a new temporary file that replaces the local file only once the
// transfer is complete.
int FtpTransport::Get(const std::string& remoteName, const std::string& localName) {
  const std::string partial = NewDownloadFile();
  if (partial.empty()) {
    return 0;
  }
  const int result = state_->Run([&](HINTERNET connection) {
    return FtpGetFileA(connection, remoteName.c_str(), partial.c_str(), FALSE,
                       FILE_ATTRIBUTE_NORMAL, FTP_TRANSFER_TYPE_BINARY, 0);
  });
  if (result != 0 &&
      MoveFileExA(partial.c_str(), localName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return result;
  }
  DeleteFileA(partial.c_str());
  return 0;
}

int FtpTransport::Put(const std::string& localName, const std::string& remoteName) {
  if (!LocalFileFound(localName)) {
    return 0;
  }
  return state_->Run([&](HINTERNET connection) {
    return FtpPutFileA(connection, localName.c_str(), remoteName.c_str(),
                       FTP_TRANSFER_TYPE_BINARY, 0);
  });
}

int FtpTransport::Remove(const std::string& remoteName) {
  return state_->Run([&](HINTERNET connection) {
    return FtpDeleteFileA(connection, remoteName.c_str());
  });
}

int FtpTransport::Rename(const std::string& from, const std::string& to) {
  return state_->Run([&](HINTERNET connection) {
    return FtpRenameFileA(connection, from.c_str(), to.c_str());
  });
}

// A listing of the name itself: the server lists a file of that name as one entry of the
// same name, and answers with an error when there is none.
int FtpTransport::Exists(const std::string& remoteName) {
  return state_->Run([&](HINTERNET connection) {
    WIN32_FIND_DATAA entry;
    HINTERNET search = FtpFindFirstFileA(connection, remoteName.c_str(), &entry,
                                         INTERNET_FLAG_RELOAD, 0);
    if (search == nullptr) {
      return FALSE;
    }
    const bool isFile = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                        remoteName == entry.cFileName;
    InternetCloseHandle(search);
    if (!isFile) {
      SetLastError(ERROR_NO_MORE_FILES);
    }
    return isFile ? TRUE : FALSE;
  });
}

}  // namespace platform
