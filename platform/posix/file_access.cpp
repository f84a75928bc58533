// Opening local files on POSIX: open(2) with O_EXCL for new files, fstat(2) for a regular
// file's size; every descriptor is closed on exec.
#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::FILE* CreateNewFile(const std::string& name) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(name.c_str());
  }
  return file;
}

std::FILE* OpenRegularFile(const std::string& name, std::int64_t& size) {
  size = 0;
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  std::FILE* file = nullptr;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    return nullptr;
  }
  size = static_cast<std::int64_t>(status.st_size);
  return file;
}

// A POSIX file name holds any byte but '/' and NUL, which the plain-name check refuses.
bool FitsLocalFileNames(std::string_view) { return true; }

long ProcessId() { return static_cast<long>(getpid()); }

}  // namespace platform
