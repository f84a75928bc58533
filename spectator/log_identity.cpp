// Telling a replaced log by its length and its first bytes.
#include "spectator/log_identity.h"

#include <fstream>

namespace spectator {
namespace {

// The file's first bytes, up to kLogStartBytes; empty when it cannot be read.
std::string StartOf(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::in | std::ios::binary);
  std::string start(static_cast<std::size_t>(kLogStartBytes), '\0');
  if (!file.read(start.data(), kLogStartBytes) && file.gcount() <= 0) return {};
  start.resize(static_cast<std::size_t>(file.gcount()));
  return start;
}

}  // namespace

bool LogIdentity::Replaced(const std::string& fileName, const CopyRefresh& refresh) {
  if (!refresh.result.ok()) return false;
  const std::string start = StartOf(fileName);
  const bool replaced =
      known_ && !refresh.appended &&
      ((refresh.sizeBefore != kUnknownValue && refresh.sizeAfter < refresh.sizeBefore) ||
       start.compare(0, start_.size(), start_) != 0);
  known_ = true;
  start_ = start;
  return replaced;
}

}  // namespace spectator
