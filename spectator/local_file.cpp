// Local stamps, byte comparisons over a range, and replacing a file in one step.
#include "spectator/local_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace spectator {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCompareChunk = 4096;

// Opens the file for reading at `offset`; false when it cannot be.
bool OpenAt(std::ifstream& stream, const std::string& name, std::int64_t offset) {
  // Binary mode keeps `offset` a true byte position; text mode on Windows would translate line
  // ends and shift it.
  stream.open(fs::path(name), std::ios::binary);
  if (!stream) return false;
  stream.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(stream);
}

// Reads exactly `count` bytes into `buffer`.
bool ReadExactly(std::ifstream& stream, std::vector<char>& buffer, std::size_t count) {
  stream.read(buffer.data(), static_cast<std::streamsize>(count));
  // A file that ends inside the range gives a short count, which makes the comparison fail rather
  // than pass on stale buffer bytes.
  return static_cast<std::size_t>(stream.gcount()) == count;
}

}  // namespace

FileStamp LocalStamp(const std::string& name) {
  std::error_code error;
  const fs::path path(name);
  if (!fs::is_regular_file(path, error) || error) return FileStamp{};
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return FileStamp{};
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return FileStamp{};
  // The write time is a raw tick count, fit for equality with another local stamp, as PlanRefresh
  // uses it, not for comparison with a server time.
  return FileStamp{static_cast<std::int64_t>(size),
                   static_cast<std::int64_t>(written.time_since_epoch().count())};
}

bool SameBytes(const std::string& oneName, const std::string& otherName, std::int64_t first,
               std::int64_t last) {
  // An empty range passes here and yields true once both files open.
  if (first < 0 || last < first) return false;
  std::ifstream one;
  std::ifstream other;
  if (!OpenAt(one, oneName, first) || !OpenAt(other, otherName, first)) return false;
  std::vector<char> a(kCompareChunk);
  std::vector<char> b(kCompareChunk);
  for (std::int64_t left = last - first; left > 0;) {
    // The last round takes the remainder: a range of 5000 bytes is read as 4096, then 904.
    const std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(left, kCompareChunk));
    if (!ReadExactly(one, a, count) || !ReadExactly(other, b, count)) return false;
    if (!std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin())) {
      return false;
    }
    left -= static_cast<std::int64_t>(count);
  }
  return true;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(fs::path(from), fs::path(to), error);
  if (!error) return true;
  // The outcome of this removal is dropped; the caller still gets false, on which LogCopy::Append
  // turns to a whole download.
  fs::remove(fs::path(from), error);
  return false;
}

void RemoveIfThere(const std::string& name) {
  // The error code keeps remove from throwing; a missing file is no error.
  std::error_code error;
  fs::remove(fs::path(name), error);
}

}  // namespace spectator
