// Reading and writing the local copy of the games counter.
#include "directory/counter_file.h"

#include <fstream>
#include <istream>

namespace counter {
namespace {

// Formatted extraction of one int: no digits, or a value outside the range, read nothing.
std::optional<int> ExtractCount(std::istream& in) {
  int value = 0;
  if (in >> value) return value;
  return std::nullopt;
}

}  // namespace

CounterRead ReadForUpdate(const std::string& name) {
  CounterRead read;
  std::fstream file(name, std::ios::in | std::ios::out);
  read.opened = file.is_open();
  if (read.opened) read.count = ExtractCount(file);
  return read;
}

CounterRead ReadOnly(const std::string& name) {
  CounterRead read;
  std::ifstream file(name);
  read.opened = file.is_open();
  if (read.opened) read.count = ExtractCount(file);
  return read;
}

bool Write(const std::string& name, int count) {
  std::ofstream file(name, std::ios::out | std::ios::trunc);
  if (!file.is_open()) return false;
  file << count << '\n';
  return true;
}

}  // namespace counter
