// What an appending refresh of the spectator's local copy costs on this computer's disk:
// the real LogCopy against a real FTP server (bench/append_cost starts one), for logs of
// 10 KB and 50 MB that grow by one play of 300 bytes between refreshes.
//
// Each refresh is measured alone: before it the page cache is written out (sync), so
// that the pages it dirties are its own. Figures per log: the bytes it handed to write
// calls (the files'; its FTP commands go by send, which is not counted), the bytes of the
// pages it dirtied (what the disk will have to write: whole pages, as the file system
// takes them), and the time of the refresh; medians of the rounds.
// A measurement, not a test: it prints figures and exits 0, or 2 when it could not measure
// (a refresh that failed, or a copy that is not the server's log).
//
// Usage: bench_append_cost HOST PORT USER PASSWORD SERVER_FOLDER [ROUNDS]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ftp/ftp_folder.h"
#include "spectator/log_copy.h"

namespace {

namespace fs = std::filesystem;

constexpr char kName[] = "play1.log";
constexpr std::size_t kPlayBytes = 300;
constexpr int kDefaultRounds = 9;

// This process's counts of written bytes (/proc/self/io): handed to write calls, and of
// the pages dirtied in the page cache.
struct Written {
  std::int64_t calls = 0;
  std::int64_t pages = 0;
};

Written WrittenSoFar() {
  std::ifstream io("/proc/self/io");
  Written written;
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") written.calls = value;
    if (key == "write_bytes:") written.pages = value;
  }
  return written;
}

// One paragraph of exactly kPlayBytes bytes, a blank line included.
std::string Play(int number) {
  std::string text = "9:0" + std::to_string(number % 10) +
                     " left in the second quarter. The score is 7 to 3.\r\n\r\nPlay " +
                     std::to_string(number) + ": a pass for " + std::to_string(number % 9 + 1) +
                     " yards to the 40 yard line.";
  text.resize(kPlayBytes - 4, '.');
  return text + "\r\n\r\n";
}

std::string LogOfBytes(std::size_t size) {
  std::string log;
  log.reserve(size + kPlayBytes);
  for (int play = 1; log.size() < size; ++play) log += Play(play);
  log.resize(size);
  return log;
}

void Place(const fs::path& path, const std::string& bytes, bool append) {
  std::ofstream(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc)) << bytes;
  chmod(path.c_str(), 0644);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string Label(std::size_t size) {
  return size < 1000000 ? std::to_string(size / 1000) + " KB"
                        : std::to_string(size / 1000000) + " MB";
}

// Measures the appending refreshes of one log; false when a refresh did not do its work.
bool MeasureLog(platform::RemoteFolder& folder, const fs::path& serverLog, std::size_t size, int rounds) {
  fs::remove(kName);
  Place(serverLog, LogOfBytes(size), false);
  spectator::LogCopy copy(folder, kName);
  // The first copy, and the refresh that confirms it.
  if (!copy.Refresh().result || !copy.Refresh().result) return false;
  std::vector<std::int64_t> calls, pages;
  std::vector<double> millis;
  for (int round = 0; round < rounds; ++round) {
    Place(serverLog, Play(100000 + round), true);
    sync();
    const Written before = WrittenSoFar();
    const auto started = std::chrono::steady_clock::now();
    const spectator::CopyRefresh refresh = copy.Refresh();
    const auto ended = std::chrono::steady_clock::now();
    const Written after = WrittenSoFar();
    if (!refresh.result || !refresh.appended ||
        refresh.sizeAfter != static_cast<std::int64_t>(fs::file_size(serverLog))) {
      std::cerr << "bench_append_cost: refresh " << round + 1 << " of the " << Label(size)
                << " log did not append the new play\n";
      return false;
    }
    calls.push_back(after.calls - before.calls);
    pages.push_back(after.pages - before.pages);
    millis.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
  }
  // Compared once at the end: reading both logs after each refresh would leave the caches of
  // the processor and of the server's process cold for the next one, a cost of the
  // measuring that grows with the log.
  if (ReadAll(kName) != ReadAll(serverLog)) {
    std::cerr << "bench_append_cost: the copy of the " << Label(size)
              << " log is not the server's log\n";
    return false;
  }
  std::cout << Label(size) << " log + one play of " << kPlayBytes << " bytes: written "
            << Median(calls) << " bytes, " << Median(pages) << " bytes of pages dirtied, "
            << Median(millis) << " ms; median of " << rounds << " refreshes\n"
            << std::flush;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::cerr << "usage: bench_append_cost HOST PORT USER PASSWORD SERVER_FOLDER [ROUNDS]\n";
    return 2;
  }
  const int rounds = argc == 7 ? std::max(1, std::atoi(argv[6])) : kDefaultRounds;
  platform::FtpFolder folder;
  if (!folder.Open({argv[1], argv[3], argv[4], std::atoi(argv[2])})) {
    std::cerr << "bench_append_cost: the login failed\n";
    return 2;
  }
  const fs::path serverLog = fs::path(argv[5]) / kName;
  for (const std::size_t size : {std::size_t{10000}, std::size_t{50000000}}) {
    if (!MeasureLog(folder, serverLog, size, rounds)) return 2;
  }
  fs::remove(kName);
  return 0;
}
