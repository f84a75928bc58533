// The FTP client on Windows: the Windows internet functions (WinINet) in synchronous
// mode, one logged-in FTP connection for the whole run, active mode, binary transfers.
#include "platform/ftp_transport.h"

#include "platform/win/windows_api.h"

#include <wininet.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ftp_words.h"

namespace platform {
namespace {

// Path separators, the drive colon, the wildcards and the other characters that Windows
// file names cannot hold.
inline constexpr std::string_view kNotInWindowsFileNames = "\\:*?\"<>|";

// A plain file name (ftp_words.h) that is also a valid Windows file name.
bool IsPlainFileName(const std::string& name) {
  return ftp::IsPlainFileName(name) &&
         name.find_first_of(kNotInWindowsFileNames) == std::string::npos;
}

// The agent text that the internet handle announces.
inline constexpr char kAgent[] = "FTP";
// A dead or silent server must not freeze the program forever: half a minute to reach
// the server and log in, a minute for a reply or a stalled transfer.
inline constexpr DWORD kConnectTimeoutMillis = 30'000;
inline constexpr DWORD kTimeoutMillis = 60'000;
// The server's reply when it closes the control connection (idle time-out, shutdown).
inline constexpr char kReplyClosing[] = "421";
// Prefix of the temporary download files in the current directory.
inline constexpr char kDownloadPrefix[] = "gcd";
// The ranges of error codes that come from the network: WinINet's own, and the socket's
// (WSAE...) that some implementations (Wine's) pass on as they are.
inline constexpr DWORD kFirstInternetError = INTERNET_ERROR_BASE;
inline constexpr DWORD kLastInternetError = INTERNET_ERROR_LAST;
inline constexpr DWORD kFirstSocketError = 10000;
inline constexpr DWORD kLastSocketError = 11999;

// What a failed request says about its connection.
enum class Failure {
  kRefused,    // the server said no (a missing file, no permission): the connection is fine
  kLost,       // the connection broke or the server closed it: a new login can do it
  kOutOfStep,  // no answer in time, or an unforeseen failure: the connection cannot be
               // trusted for the next request, but repeating this one would not help
};

void CloseInternetHandle(HINTERNET& handle) {
  if (handle != nullptr) {
    InternetCloseHandle(handle);
    handle = nullptr;
  }
}

// Time-outs of the internet handle; every connection made through it inherits them.
bool SetTimeouts(HINTERNET internet) {
  struct Timeout {
    DWORD option;
    DWORD millis;
  };
  const Timeout timeouts[] = {
      {INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMillis},  // reaching the server
      {INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, kTimeoutMillis},  // a reply on the control line
      {INTERNET_OPTION_CONTROL_SEND_TIMEOUT, kTimeoutMillis},     // sending a command
      {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, kTimeoutMillis},     // a download that stalls
      {INTERNET_OPTION_DATA_SEND_TIMEOUT, kTimeoutMillis},        // an upload that stalls
  };
  for (const Timeout& timeout : timeouts) {
    DWORD value = timeout.millis;
    if (!InternetSetOptionA(internet, timeout.option, &value, sizeof value)) {
      return false;
    }
  }
  return true;
}

// Whether the server's last reply announced that it closes the connection.
bool ServerIsClosing() {
  char reply[512] = {};
  DWORD code = 0;
  DWORD length = sizeof reply;
  InternetGetLastResponseInfoA(&code, reply, &length);
  return std::strncmp(reply, kReplyClosing, std::strlen(kReplyClosing)) == 0;
}

// Sorts the error of a failed request. A reply of the server is a refusal unless it
// announced the end of the connection; a time-out leaves the connection out of step, since
// the late answer would be taken for the answer to the next request; every other network
// error means the connection is gone.
Failure Classify(DWORD error) {
  if (error == ERROR_NO_MORE_FILES) {
    return Failure::kRefused;  // a listing without the name looked for
  }
  if (error == ERROR_INTERNET_EXTENDED_ERROR) {
    return ServerIsClosing() ? Failure::kLost : Failure::kRefused;
  }
  if (error == ERROR_INTERNET_TIMEOUT) {
    return Failure::kOutOfStep;
  }
  const bool network = (error >= kFirstInternetError && error <= kLastInternetError) ||
                       (error >= kFirstSocketError && error <= kLastSocketError);
  return network ? Failure::kLost : Failure::kOutOfStep;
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
  bool outOfStep = false;       // the connection cannot be trusted for another request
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
    usedSinceLogin = false;
    outOfStep = false;
    connection = InternetConnectA(internet, server.c_str(), port, user.c_str(), password.c_str(),
                                  INTERNET_SERVICE_FTP, 0 /* active mode */, 0);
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

  // One try of a request over the current connection: success, or what the failure says.
  template <typename Request>
  std::optional<Failure> Try(Request& request) {
    usedSinceLogin = true;
    if (request(connection)) {
      return std::nullopt;
    }
    return Classify(GetLastError());
  }

  // Runs one request; when it failed on a reused connection that had been lost (the
  // server closed it, or restarted), runs it once more on a new login. A request that
  // timed out is not repeated: the server is silent, and a second wait would only double
  // the freeze. After any failure but a refusal the next request logs in anew.
  template <typename Request>
  int Run(Request request) {
    if (!Ready()) {
      return 0;
    }
    const bool reused = usedSinceLogin;
    std::optional<Failure> failure = Try(request);
    if (failure == Failure::kLost && reused && LogIn()) {
      failure = Try(request);
    }
    if (!failure) {
      return 1;
    }
    outOfStep = *failure != Failure::kRefused;
    return 0;
  }
};

FtpTransport::FtpTransport() : state_(std::make_unique<State>()) {}

FtpTransport::~FtpTransport() = default;

bool FtpTransport::Open(const std::string& server, const std::string& user,
                        const std::string& password, int port) {
  CloseInternetHandle(state_->connection);
  state_->loggedInOnce = false;
  if (!ftp::IsHostWord(server) || port <= 0 || port > 65535) {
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
  if (!IsPlainFileName(remoteName) || !IsPlainFileName(localName)) {
    return 0;
  }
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
  if (!IsPlainFileName(remoteName) || !IsPlainFileName(localName) ||
      !LocalFileFound(localName)) {
    return 0;
  }
  return state_->Run([&](HINTERNET connection) {
    return FtpPutFileA(connection, localName.c_str(), remoteName.c_str(),
                       FTP_TRANSFER_TYPE_BINARY, 0);
  });
}

int FtpTransport::Remove(const std::string& remoteName) {
  if (!IsPlainFileName(remoteName)) {
    return 0;
  }
  return state_->Run([&](HINTERNET connection) {
    return FtpDeleteFileA(connection, remoteName.c_str());
  });
}

int FtpTransport::Rename(const std::string& from, const std::string& to) {
  if (!IsPlainFileName(from) || !IsPlainFileName(to)) {
    return 0;
  }
  return state_->Run([&](HINTERNET connection) {
    return FtpRenameFileA(connection, from.c_str(), to.c_str());
  });
}

// A listing of the name itself: the server lists a file of that name as one entry of the
// same name, and answers with an error when there is none.
int FtpTransport::Exists(const std::string& remoteName) {
  if (!IsPlainFileName(remoteName)) {
    return 0;
  }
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
