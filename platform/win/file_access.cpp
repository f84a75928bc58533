// Opening local files on Windows: the C runtime's _open with _O_EXCL for new files and
// _fstat64 for a regular file's size; no handle is inherited by a started program.
#include "platform/file_access.h"

#include "platform/win/windows_api.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace platform {
namespace {

// The characters that Windows file names cannot hold, beside the control characters.
constexpr std::string_view kNotInWindowsFileNames = "\\/:*?\"<>|";

}  // namespace

std::FILE* CreateNewFile(const std::string& name) {
  const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    _close(fd);
    _unlink(name.c_str());
  }
  return file;
}

std::FILE* OpenRegularFile(const std::string& name, std::int64_t& size) {
  size = 0;
  const int fd = _open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return nullptr;
  struct _stat64 status {};
  std::FILE* file = nullptr;
  if (_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG) {
    file = _fdopen(fd, "rb");
  }
  if (file == nullptr) {
    _close(fd);
    return nullptr;
  }
  size = static_cast<std::int64_t>(status.st_size);
  return file;
}

bool FitsLocalFileNames(std::string_view name) {
  return name.find_first_of(kNotInWindowsFileNames) == std::string_view::npos;
}

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace platform
