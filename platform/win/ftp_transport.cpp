// The FTP client on Windows: the Windows internet functions (WinINet) in synchronous
// mode, one logged-in FTP connection for the whole run, active mode, binary transfers.
#include "platform/ftp_transport.h"

#include "platform/win/windows_api.h"

#include <wininet.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ftp_replies.h"
#include "platform/ftp_words.h"
#include "platform/win/ftp_commands.h"
#include "platform/win/ftp_failure.h"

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
inline constexpr DWORD kMillisPerSecond = 1000;
inline constexpr DWORD kLongestPromptFailureMillis = 5000;
// Prefix of the temporary download files in the current directory.
inline constexpr char kDownloadPrefix[] = "gcd";

void CloseInternetHandle(HINTERNET& handle) {
  if (handle != nullptr) {
    InternetCloseHandle(handle);
    handle = nullptr;
  }
}

// A time-out in milliseconds; at least a second, since 0 would mean no limit.
DWORD MillisOf(int seconds) { return static_cast<DWORD>(std::max(1, seconds)) * kMillisPerSecond; }

// Time-outs of the internet handle; every connection made through it inherits them.
bool SetTimeouts(HINTERNET internet, const FtpTimeouts& limits) {
  struct Timeout {
    DWORD option;
    DWORD millis;
  };
  const DWORD connect = MillisOf(limits.connectSeconds);
  const DWORD reply = MillisOf(limits.replySeconds);
  const Timeout timeouts[] = {
      {INTERNET_OPTION_CONNECT_TIMEOUT, connect},        // reaching the server
      {INTERNET_OPTION_CONTROL_RECEIVE_TIMEOUT, reply},  // a reply on the control line
      {INTERNET_OPTION_CONTROL_SEND_TIMEOUT, reply},     // sending a command
      {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, reply},     // a download that stalls
      {INTERNET_OPTION_DATA_SEND_TIMEOUT, reply},        // an upload that stalls
  };
  for (const Timeout& timeout : timeouts) {
    DWORD value = timeout.millis;
    if (!InternetSetOptionA(internet, timeout.option, &value, sizeof value)) {
      return false;
    }
  }
  return true;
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

// A failure that the server's reply explains: the connection stays fit for the next request.
BOOL RefusedByReply() {
  SetLastError(win::kRefusedByReply);
  return FALSE;
}

// SIZE on the control connection, in binary mode (some servers give no size in ASCII mode).
BOOL AskSize(HINTERNET connection, const std::string& name, std::int64_t& size) {
  std::string reply;
  if (!win::SendCommand(connection, "TYPE I", reply) ||
      !win::SendCommand(connection, "SIZE " + name, reply)) {
    return FALSE;
  }
  return ftp::ParseSizeReply(reply, size) ? TRUE : RefusedByReply();
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Where the bytes of a download from an offset go.
struct RangedSink {
  std::function<void()> restart;                 // before each attempt
  std::function<bool(const char*, DWORD)> take;  // false stops the transfer
};

// Copies the first `count` bytes of the local file `from` into a new `staging` file of the
// name `to`; false when the local file is missing or shorter, or a write fails.
bool CopyLocalHead(const std::string& from, std::int64_t count, const std::string& to,
                   std::ofstream& staging) {
  std::ifstream local(from, std::ios::binary);
  staging.open(to, std::ios::binary | std::ios::trunc);
  if (!local || !staging) {
    return false;
  }
  std::string buffer(64 * 1024, '\0');
  std::int64_t left = count;
  while (left > 0 && local && staging) {
    const auto wanted = static_cast<std::streamsize>(
        std::min<std::int64_t>(left, static_cast<std::int64_t>(buffer.size())));
    local.read(buffer.data(), wanted);
    const std::streamsize got = local.gcount();
    if (got <= 0) {
      return false;
    }
    staging.write(buffer.data(), got);
    left -= got;
  }
  return left == 0 && static_cast<bool>(staging);
}

// Whether a command that failed with `error` was refused by the server (not a closing of
// the connection), by the last reply, which must be the command's own or no refusal.
bool ServerRefused(DWORD error) {
  if (error != ERROR_INTERNET_EXTENDED_ERROR) {
    return false;
  }
  const int code = win::LastReplyCode();
  return ftp::IsRefusalReply(code) && code != ftp::kReplyClosing;
}

// Asks the server to start the next transfer at `offset` (REST). A transfer from the start
// needs none, so a server without REST still gives a whole file. `rangeRefused` tells
// whether the server refused the restart; where REST got no reply, the last one is that to
// the SIZE just before, which is no refusal.
BOOL StartAt(HINTERNET connection, std::int64_t offset, bool& rangeRefused) {
  std::string reply;
  if (offset == 0 || win::SendCommand(connection, "REST " + std::to_string(offset), reply)) {
    return TRUE;
  }
  const DWORD error = GetLastError();
  rangeRefused = ServerRefused(error);
  SetLastError(error);
  return FALSE;
}

}  // namespace

// The handles of one run and what a new login needs.
struct FtpTransport::State {
  explicit State(FtpTimeouts limits) : timeouts(limits) {}

  FtpTimeouts timeouts;
  HINTERNET internet = nullptr;
  HINTERNET connection = nullptr;
  bool loggedInOnce = false;  // Open succeeded: the account is known to work
  bool outOfStep = false;     // the connection cannot be trusted for another request
  std::string server;
  std::string user;
  std::string password;
  INTERNET_PORT port = kFtpPort;

  ~State() {
    CloseInternetHandle(connection);
    CloseInternetHandle(internet);
  }

  // InternetConnectA for FTP logs in before it returns.
  FtpResult LogIn() {
    CloseInternetHandle(connection);
    outOfStep = false;
    connection = InternetConnectA(internet, server.c_str(), port, user.c_str(), password.c_str(),
                                  INTERNET_SERVICE_FTP, 0 /* active mode */, 0);
    return connection != nullptr ? FtpResult::Success() : win::ResultOf(GetLastError());
  }

  // A connection fit for the next request: the current one, or a new login when the
  // last one was lost or fell out of step with the server. Without a login that ever
  // worked there is no connection.
  FtpResult Ready() {
    if (connection != nullptr && !outOfStep) {
      return FtpResult::Success();
    }
    if (!loggedInOnce) {
      return FtpResult::Failure(FtpStatus::kConnectionLost);
    }
    return LogIn();
  }

  // The longest a failure without the server's answer may take and still have come
  // without a wait for a reply: a connection that the server closed or reset fails within
  // a round trip, a silent one only once the wait for its reply ran out (Wine's after a
  // fixed 30 s, whatever time-out is set). Half the reply time-out, at most 5 s.
  std::chrono::milliseconds PromptLimit() const {
    const std::chrono::milliseconds half(MillisOf(timeouts.replySeconds) / 2);
    return std::min(half, std::chrono::milliseconds(kLongestPromptFailureMillis));
  }

  // One try of a request over the current connection: success, or what the failure says.
  template <typename Request>
  std::optional<win::FailedRequest> Try(Request& request) {
    const win::RequestStart start = win::StartOfRequest();
    if (request(connection)) {
      return std::nullopt;
    }
    return win::JudgeFailure(connection, GetLastError(), start, PromptLimit());
  }

  // Runs one request; when it failed on a connection that was there before it and had
  // been lost (the server closed it, or restarted; ftp_failure.h says how that is told
  // from a refusal and from a silent server), runs it once more on a new login. That
  // holds for the login of Open too: the server may have closed it while the program
  // waited at its menu. A request that timed out is not repeated: the server is silent,
  // and a second wait would only double the freeze. After any failure but a refusal the
  // next request logs in anew.
  template <typename Request>
  FtpResult Run(Request request) {
    const bool reused = connection != nullptr && !outOfStep;
    const FtpResult ready = Ready();
    if (!ready) {
      return ready;
    }
    std::optional<win::FailedRequest> failed = Try(request);
    if (failed && failed->connection == win::Failure::kLost && reused) {
      const FtpResult login = LogIn();
      if (!login) {
        outOfStep = true;
        return login;
      }
      failed = Try(request);
    }
    if (!failed) {
      return FtpResult::Success();
    }
    // The request itself may have found the connection out of step (a restart it could
    // not clear).
    outOfStep = outOfStep || failed->connection != win::Failure::kRefused;
    return failed->result;
  }

  FtpResult RangedDownload(const std::string& name, std::int64_t offset, RangedSink& sink,
                           bool& rangeRefused);
  BOOL ReadRemoteFile(HINTERNET connection, const std::string& name, std::int64_t offset,
                      RangedSink& sink, std::int64_t& count);
};

namespace {

// Servers answer a request on a name they do not hold with 550, and a delete or rename
// that the account may not make with the same 550. Asking for the name tells the two apart.
FtpResult ConfirmedReason(FtpTransport& transport, const std::string& name,
                          const FtpResult& failed) {
  if (failed.status != FtpStatus::kRefused || failed.reply != ftp::kReplyNoSuchName) {
    return failed;
  }
  if (transport.Exists(name).status != FtpStatus::kNoSuchFile) {
    return failed;
  }
  return FtpResult::Failure(FtpStatus::kNoSuchFile, ftp::kReplyNoSuchName);
}

FtpResult BadName() { return FtpResult::Failure(FtpStatus::kBadName); }
FtpResult LocalFailure() { return FtpResult::Failure(FtpStatus::kLocalFileError); }

}  // namespace

FtpTransport::FtpTransport(FtpTimeouts timeouts) : state_(std::make_unique<State>(timeouts)) {}

FtpTransport::~FtpTransport() = default;

FtpResult FtpTransport::Open(const std::string& server, const std::string& user,
                             const std::string& password, int port) {
  CloseInternetHandle(state_->connection);
  state_->loggedInOnce = false;
  if (!ftp::IsHostWord(server) || port <= 0 || port > 65535) {
    return BadName();
  }
  if (state_->internet == nullptr) {
    state_->internet = InternetOpenA(kAgent, INTERNET_OPEN_TYPE_DIRECT, "", nullptr, 0);
    if (state_->internet == nullptr || !SetTimeouts(state_->internet, state_->timeouts)) {
      CloseInternetHandle(state_->internet);
      return LocalFailure();
    }
  }
  state_->server = server;
  state_->user = user;
  state_->password = password;
  state_->port = static_cast<INTERNET_PORT>(port);
  const FtpResult login = state_->LogIn();
  state_->loggedInOnce = login.ok();
  return login;
}

// The download goes to a new temporary file that replaces the local file only once the
// transfer is complete.
FtpResult FtpTransport::Get(const std::string& remoteName, const std::string& localName) {
  if (!IsPlainFileName(remoteName) || !IsPlainFileName(localName)) {
    return BadName();
  }
  const std::string partial = NewDownloadFile();
  if (partial.empty()) {
    return LocalFailure();
  }
  const FtpResult result = state_->Run([&](HINTERNET connection) {
    return FtpGetFileA(connection, remoteName.c_str(), partial.c_str(), FALSE,
                       FILE_ATTRIBUTE_NORMAL, FTP_TRANSFER_TYPE_BINARY, 0);
  });
  if (result && MoveFileExA(partial.c_str(), localName.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return result;
  }
  DeleteFileA(partial.c_str());
  return result ? LocalFailure() : ConfirmedReason(*this, remoteName, result);
}

FtpResult FtpTransport::Put(const std::string& localName, const std::string& remoteName) {
  if (!IsPlainFileName(remoteName) || !IsPlainFileName(localName)) {
    return BadName();
  }
  if (!LocalFileFound(localName)) {
    return LocalFailure();
  }
  return state_->Run([&](HINTERNET connection) {
    return FtpPutFileA(connection, localName.c_str(), remoteName.c_str(), FTP_TRANSFER_TYPE_BINARY,
                       0);
  });
}

FtpResult FtpTransport::Remove(const std::string& remoteName) {
  if (!IsPlainFileName(remoteName)) {
    return BadName();
  }
  const FtpResult result = state_->Run(
      [&](HINTERNET connection) { return FtpDeleteFileA(connection, remoteName.c_str()); });
  return ConfirmedReason(*this, remoteName, result);
}

FtpResult FtpTransport::Rename(const std::string& from, const std::string& to) {
  if (!IsPlainFileName(from) || !IsPlainFileName(to)) {
    return BadName();
  }
  const FtpResult result = state_->Run(
      [&](HINTERNET connection) { return FtpRenameFileA(connection, from.c_str(), to.c_str()); });
  return ConfirmedReason(*this, from, result);
}

// A listing of the name itself: the server lists a file of that name as one entry of the
// same name, and answers with an error when there is none. Wine's client reports a listing
// without entries as a failure with no error code: that is no such file too.
FtpResult FtpTransport::Exists(const std::string& remoteName) {
  if (!IsPlainFileName(remoteName)) {
    return BadName();
  }
  return state_->Run([&](HINTERNET connection) {
    WIN32_FIND_DATAA entry;
    HINTERNET search =
        FtpFindFirstFileA(connection, remoteName.c_str(), &entry, INTERNET_FLAG_RELOAD, 0);
    if (search == nullptr) {
      if (GetLastError() == ERROR_SUCCESS) {
        SetLastError(ERROR_NO_MORE_FILES);
      }
      return FALSE;
    }
    const bool isFile =
        (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && remoteName == entry.cFileName;
    InternetCloseHandle(search);
    if (!isFile) {
      SetLastError(ERROR_NO_MORE_FILES);
    }
    return isFile ? TRUE : FALSE;
  });
}

// SIZE and MDTM through FtpCommandA. A server without MDTM leaves the time unknown.
FtpResult FtpTransport::Stat(const std::string& remoteName, RemoteFileInfo& info) {
  info = {};
  if (!IsPlainFileName(remoteName)) {
    return BadName();
  }
  RemoteFileInfo asked;
  const FtpResult result = state_->Run([&](HINTERNET connection) {
    asked = {};
    if (!AskSize(connection, remoteName, asked.size)) {
      return FALSE;
    }
    std::string reply;
    std::int64_t modified = kUnknown;
    if (win::SendCommand(connection, "MDTM " + remoteName, reply) &&
        ftp::ParseMdtmReply(reply, modified)) {
      asked.modified = modified;
      asked.modifiedResolution = kExactTime;
    }
    return TRUE;
  });
  if (!result) {
    return ConfirmedReason(*this, remoteName, result);
  }
  info = asked;
  return result;
}

// The listing that FtpFindFirstFileA / InternetFindNextFileA give (from LIST): files only,
// with size and time. A folder without files ends the listing at once (Wine reports an
// empty listing with error 0).
FtpResult FtpTransport::List(RemoteListing& entries) {
  entries.clear();
  RemoteListing found;
  const std::int64_t now = SecondsNow();
  const FtpResult result = state_->Run([&](HINTERNET connection) {
    found.clear();
    WIN32_FIND_DATAA entry;
    HINTERNET search = FtpFindFirstFileA(connection, nullptr, &entry, INTERNET_FLAG_RELOAD, 0);
    if (search == nullptr) {
      const DWORD error = GetLastError();
      return error == ERROR_SUCCESS || error == ERROR_NO_MORE_FILES ? TRUE : FALSE;
    }
    BOOL more = TRUE;
    while (more) {
      const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      if (!folder && IsPlainFileName(entry.cFileName)) {
        found.push_back({entry.cFileName, win::InfoOf(entry, now)});
      }
      more = InternetFindNextFileA(search, &entry);
    }
    const DWORD error = GetLastError();
    InternetCloseHandle(search);
    SetLastError(error);
    return error == ERROR_NO_MORE_FILES || error == ERROR_SUCCESS ? TRUE : FALSE;
  });
  if (result) {
    entries = std::move(found);
  }
  return result;
}

// REST offset through FtpCommandA (none from offset 0), then FtpOpenFileA and
// InternetReadFile. WinINet sends TYPE and PORT between REST and RETR, which servers may take
// as the end of the restart: the file's size is asked before and after, and the transfer
// counts only when exactly the bytes from the offset to the end came.
FtpResult FtpTransport::State::RangedDownload(const std::string& name, std::int64_t offset,
                                              RangedSink& sink, bool& rangeRefused) {
  return Run([&](HINTERNET connection) {
    sink.restart();
    rangeRefused = false;
    std::int64_t size = 0;
    if (!AskSize(connection, name, size)) {
      return FALSE;
    }
    if (offset > size) {
      rangeRefused = true;
      return RefusedByReply();
    }
    if (offset == size) {
      return TRUE;
    }
    std::int64_t count = 0;
    std::int64_t sizeAfter = 0;
    if (!StartAt(connection, offset, rangeRefused) ||
        !ReadRemoteFile(connection, name, offset, sink, count) ||
        !AskSize(connection, name, sizeAfter)) {
      return FALSE;
    }
    if (count != sizeAfter - offset) {
      rangeRefused = true;
      return RefusedByReply();
    }
    return TRUE;
  });
}

// Opens the remote file and reads it into the sink, `count` bytes. A restart left pending
// by a failure is cleared (REST 0), so that it cannot shift the next whole download; where
// that fails too, the connection is out of step.
BOOL FtpTransport::State::ReadRemoteFile(HINTERNET connection, const std::string& name,
                                         std::int64_t offset, RangedSink& sink,
                                         std::int64_t& count) {
  HINTERNET file = FtpOpenFileA(connection, name.c_str(), GENERIC_READ,
                                FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD, 0);
  bool complete = false;
  if (file != nullptr) {
    complete = win::ReadToEnd(file, sink.take, count);
    const DWORD error = GetLastError();
    InternetCloseHandle(file);
    SetLastError(error);
  }
  if (complete) {
    return TRUE;
  }
  const DWORD error = GetLastError();
  std::string ignored;
  if (offset != 0 && !win::SendCommand(connection, "REST 0", ignored)) {
    outOfStep = true;
  }
  SetLastError(error);
  return FALSE;
}

FtpResult FtpTransport::GetFrom(const std::string& remoteName, std::int64_t offset,
                                std::string& bytes, std::size_t limit) {
  bytes.clear();
  if (!IsPlainFileName(remoteName)) {
    return BadName();
  }
  if (offset < 0) {
    return LocalFailure();
  }
  std::string kept;
  RangedSink sink;
  sink.restart = [&] { kept.clear(); };
  sink.take = [&](const char* data, DWORD length) {
    kept.append(data, length);
    if (kept.size() > 2 * limit + length) {
      kept.erase(0, kept.size() - limit);
    }
    return true;
  };
  bool rangeRefused = false;
  const FtpResult result = state_->RangedDownload(remoteName, offset, sink, rangeRefused);
  if (!result) {
    return rangeRefused ? FtpResult::Failure(FtpStatus::kRangeRefused)
                        : ConfirmedReason(*this, remoteName, result);
  }
  if (kept.size() > limit) {
    kept.erase(0, kept.size() - limit);
  }
  bytes = std::move(kept);
  return result;
}

FtpResult FtpTransport::GetFromInto(const std::string& remoteName, std::int64_t offset,
                                    const std::string& localName, const std::string& stagingName) {
  if (!IsPlainFileName(remoteName) || !IsPlainFileName(localName) ||
      !IsPlainFileName(stagingName) || stagingName == localName) {
    return BadName();
  }
  const auto failed = [&](const FtpResult& result) {
    DeleteFileA(stagingName.c_str());
    return result;
  };
  if (offset < 0) {
    return failed(LocalFailure());
  }
  std::ofstream staging;
  bool localHeadCopied = false;
  RangedSink sink;
  sink.restart = [&] {
    staging.close();
    localHeadCopied = CopyLocalHead(localName, offset, stagingName, staging);
  };
  sink.take = [&](const char* data, DWORD length) {
    staging.write(data, length);
    return static_cast<bool>(staging);
  };
  // The local copy must hold the offset's bytes before the server is asked anything.
  sink.restart();
  if (!localHeadCopied) {
    staging.close();
    return failed(LocalFailure());
  }
  bool rangeRefused = false;
  const FtpResult result = state_->RangedDownload(remoteName, offset, sink, rangeRefused);
  const bool written = localHeadCopied && static_cast<bool>(staging);
  staging.close();
  if (!written || !staging) {
    return failed(LocalFailure());
  }
  if (!result) {
    return failed(rangeRefused ? FtpResult::Failure(FtpStatus::kRangeRefused)
                               : ConfirmedReason(*this, remoteName, result));
  }
  return result;
}

}  // namespace platform
