// Counts the bytes that each FTP operation of the client moves: a Stat, a List of a folder
// of 20 games, a download of the last 300 bytes of a 1 MB log into memory and a whole
// download of it. Run inside a private network namespace
// (bench/ftp_bytes does that), where the loopback's counters see nothing but the client
// and the server: every packet of both directions and of every connection, control and
// data, is counted once with its headers. Each figure is the median of five runs.
//
// Usage: bench_ftp_bytes HOST PORT USER PASSWORD SERVER_FOLDER
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ftp/ftp_folder.h"
#include "platform/remote_file.h"

namespace {

constexpr int kRepeats = 5;
constexpr std::size_t kLogBytes = 1000 * 1000;
constexpr std::int64_t kTailBytes = 300;
constexpr int kGames = 20;

struct Counters {
  std::int64_t bytes = 0;
  std::int64_t packets = 0;
};

// The loopback's received bytes and packets: on the loopback every sent packet is also
// received, so this counts each packet once.
Counters Loopback() {
  std::ifstream dev("/proc/net/dev");
  std::string line;
  while (std::getline(dev, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    name.erase(0, name.find_first_not_of(' '));
    if (name != "lo") continue;
    std::istringstream fields(line.substr(colon + 1));
    Counters counters;
    fields >> counters.bytes >> counters.packets;
    return counters;
  }
  return {};
}

void Place(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), 0644);
}

std::string LogOfBytes(std::size_t size) {
  std::string log;
  for (int play = 1; log.size() < size; ++play) {
    log += "Play " + std::to_string(play) + ": a run for " + std::to_string(play % 9 + 1) +
           " yards.\r\n\r\n";
  }
  log.resize(size);
  return log;
}

struct Operation {
  std::string label;
  std::function<bool()> run;
};

void Measure(const Operation& operation) {
  std::vector<Counters> moved;
  for (int i = 0; i < kRepeats; ++i) {
    const Counters before = Loopback();
    const bool ok = operation.run();
    const Counters after = Loopback();
    if (!ok) {
      std::cout << operation.label << ": FAILED\n";
      return;
    }
    moved.push_back({after.bytes - before.bytes, after.packets - before.packets});
  }
  std::sort(moved.begin(), moved.end(),
            [](const Counters& a, const Counters& b) { return a.bytes < b.bytes; });
  const Counters median = moved[moved.size() / 2];
  std::cout << operation.label << ": " << median.bytes << " bytes in " << median.packets
            << " packets\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: bench_ftp_bytes HOST PORT USER PASSWORD SERVER_FOLDER\n";
    return 2;
  }
  const std::string folder = argv[5];
  const std::string log = LogOfBytes(kLogBytes);
  for (int game = 1; game <= kGames; ++game) {
    Place(folder, "play" + std::to_string(game) + ".log", game == 1 ? log : LogOfBytes(14000));
  }
  Place(folder, "games.txt", "20\n");

  platform::FtpFolder transport;
  const Counters beforeLogin = Loopback();
  if (!transport.Open({argv[1], argv[3], argv[4], std::atoi(argv[2])})) {
    std::cerr << "bench_ftp_bytes: the login failed\n";
    return 2;
  }
  const Counters afterLogin = Loopback();
  std::cout << "login (once per run): " << afterLogin.bytes - beforeLogin.bytes << " bytes in "
            << afterLogin.packets - beforeLogin.packets << " packets\n";

  const auto size = static_cast<std::int64_t>(log.size());
  const std::vector<Operation> operations = {
      {"Stat of a 1 MB log",
       [&] {
         platform::RemoteFileInfo info;
         return transport.Stat("play1.log", info).ok() && info.size == size;
       }},
      {"List of a folder of 20 games",
       [&] {
         platform::RemoteListing listing;
         return transport.List(listing).ok() && listing.size() == kGames + 1;
       }},
      {"last 300 bytes of a 1 MB log, into memory",
       [&] {
         std::string tail;
         return transport.ReadFrom("play1.log", size - kTailBytes, tail, 4096).ok() &&
                tail == log.substr(log.size() - kTailBytes);
       }},
      {"whole download of a 1 MB log",
       [&] { return transport.ReadWhole("play1.log", "whole.log").ok(); }},
  };
  for (const Operation& operation : operations) Measure(operation);
  std::remove("whole.log");
  return 0;
}
