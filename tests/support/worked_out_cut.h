// The bounded cut of a log worked out the plain way, from the whole log in memory: the
// definition that the backward cut (pbp/block_extractor.h) is checked against by the
// unit tests and the fuzz target.
//
// Every block of the plain forward cut is noted with where it begins and the byte that
// shows it begins there: the printable character before its two line feeds, or the start
// of the file. Newest first, a block is whole when that byte lies within `limit` bytes of
// the block's end; otherwise it is read from those bytes only and nothing older is read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pbp/block_extractor.h"

namespace testsupport {

inline bool KeptByTheCut(unsigned char c) { return c == '\n' || (c >= 0x20 && c <= 0x7E); }

inline std::string FilteredPart(const std::string& log, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (KeptByTheCut(static_cast<unsigned char>(log[i]))) text += log[i];
  }
  return text;
}

inline LogBlocks WorkedOutCut(const std::string& log, std::size_t limit) {
  struct Start {
    long long at;
    long long shownBy;
  };
  std::vector<Start> starts = {{0, 0}};
  int lineFeeds = 0;
  long long lastPrintable = 0;  // the start of the file when there is none
  for (std::size_t i = 0; i < log.size(); ++i) {
    const auto c = static_cast<unsigned char>(log[i]);
    if (c == '\n') {
      ++lineFeeds;
    } else if (KeptByTheCut(c)) {
      if (lineFeeds == 2) starts.push_back({static_cast<long long>(i), lastPrintable});
      lineFeeds = 0;
      lastPrintable = static_cast<long long>(i);
    }
  }
  std::vector<std::string> newestFirst;
  long long end = static_cast<long long>(log.size());
  for (std::size_t k = starts.size(); k-- > 0 && newestFirst.size() < 3;) {
    const long long floor = end - static_cast<long long>(limit);
    if (starts[k].shownBy < floor) {
      newestFirst.push_back(
          FilteredPart(log, static_cast<std::size_t>(floor), static_cast<std::size_t>(end)));
      break;
    }
    newestFirst.push_back(
        FilteredPart(log, static_cast<std::size_t>(starts[k].at), static_cast<std::size_t>(end)));
    end = starts[k].at;
  }
  newestFirst.resize(3);
  return LogBlocks{newestFirst[0], newestFirst[1], newestFirst[2]};
}

}  // namespace testsupport
