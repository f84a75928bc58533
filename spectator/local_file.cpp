// Local stamps, a comparison of a file's bytes at an offset, and appending in place.
#include "spectator/local_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace spectator {
namespace {

namespace fs = std::filesystem;

// The file's size when it is a regular file; kUnknownValue otherwise.
std::int64_t RegularFileSize(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || error) return kUnknownValue;
  // The file can vanish after the check above, so the size call has its own error test; the
  // `error_code` overloads report a failure instead of throwing it.
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? kUnknownValue : static_cast<std::int64_t>(size);
}

// Cuts the file back to `size` bytes; false when that failed.
bool CutBack(const fs::path& path, std::int64_t size) {
  std::error_code error;
  fs::resize_file(path, static_cast<std::uintmax_t>(size), error);
  return !error;
}

}  // namespace

FileStamp LocalStamp(const std::string& name) {
  const fs::path path(name);
  const std::int64_t size = RegularFileSize(path);
  if (size == kUnknownValue) return FileStamp{};
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return FileStamp{};
  // The time is in the file system clock's own ticks, so it is fit for comparison with another
  // local stamp, not with a server's time.
  return FileStamp{size, static_cast<std::int64_t>(written.time_since_epoch().count())};
}

bool HoldsAt(const std::string& name, std::int64_t offset, std::string_view bytes) {
  if (offset < 0) return false;
  std::ifstream in(fs::path(name), std::ios::binary);
  if (!in) return false;
  in.seekg(static_cast<std::streamoff>(offset));
  std::vector<char> read(bytes.size());
  in.read(read.data(), static_cast<std::streamsize>(read.size()));
  // A read that meets the end of the file early sets the fail state: 4 bytes asked for at offset 8
  // of a 10-byte file give 2, hence false.
  return in && static_cast<std::size_t>(in.gcount()) == bytes.size() &&
         std::string_view(read.data(), read.size()) == bytes;
}

bool AppendAt(const std::string& name, std::int64_t size, std::string_view bytes) {
  const fs::path path(name);
  if (size < 0 || RegularFileSize(path) != size) return false;
  if (bytes.empty()) return true;
  // Append mode keeps the old bytes; an output stream opened with `binary` alone would empty the
  // file.
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so a write error may first show here; the state and the
  // size on disk are therefore tested afterwards. 20 bytes added to 100 must give 120.
  out.close();
  if (!out.fail() && RegularFileSize(path) == size + static_cast<std::int64_t>(bytes.size())) {
    return true;
  }
  // Part of the bytes may have reached the file. The answer is false whether or not the cut works,
  // and `LogCopy::Append` then asks for a whole download.
  CutBack(path, size);
  return false;
}

}  // namespace spectator
