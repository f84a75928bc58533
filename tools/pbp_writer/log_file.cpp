// Writing play.log with standard streams, one whole piece per opening.
#include "pbp_writer/log_file.h"

#include <fstream>
#include <vector>

namespace tools {

namespace {

// Large enough that one paragraph leaves the stream in one write at closing.
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

bool WritePiece(const std::string& path, const std::string& bytes, bool fresh) {
  std::vector<char> buffer(std::max(kBufferSize, bytes.size() + 1));
  std::ofstream file;
  file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  file.open(path, std::ios::binary | (fresh ? std::ios::trunc : std::ios::app));
  if (!file) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace tools
