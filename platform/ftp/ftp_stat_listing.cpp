// Reads the regular files out of the long listing inside a STAT reply.
#include "platform/ftp/ftp_stat_listing.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/ftp/ftp_words.h"

namespace platform::ftp {
namespace {

// The reply lines of the whole request come in order; the listing is the last reply that
// goes on over several lines ("211-", "212-" or "213-" first, as servers use).
constexpr std::size_t kCodeLength = 3;
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A long listing's line: type and permissions, links, owner, [group,] size, month, day,
// time or year, name. The fewest words before the size.
constexpr std::size_t kWordsBeforeSize = 3;

bool IsDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsMonth(std::string_view word) {
  for (std::string_view month : kMonths) {
    if (word == month) return true;
  }
  return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The next word of `line`, which loses it and the blanks before it.
std::string_view TakeWord(std::string_view& line) {
  std::size_t start = 0;
  while (start < line.size() && IsSpace(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsSpace(line[end])) ++end;
  const std::string_view word = line.substr(start, end - start);
  line.remove_prefix(end);
  return word;
}

bool OpensStatReply(std::string_view line) {
  return line.size() > kCodeLength && line[0] == '2' && line[1] == '1' &&
         (line[2] == '1' || line[2] == '2' || line[2] == '3') && line[kCodeLength] == '-';
}

// The name of a regular file's line, or "" for any other line (a folder, a link, the
// reply's last line, words that are no listing).
std::string_view FileNameOf(std::string_view line) {
  std::string_view rest = line;
  const std::string_view mode = TakeWord(rest);
  if (mode.size() < 10 || mode[0] != '-') return {};
  std::vector<std::string_view> words;
  // Up to the month, which follows the size (and the group, where there is one).
  while (!rest.empty() && words.size() <= kWordsBeforeSize + 1) {
    const std::string_view word = TakeWord(rest);
    if (word.empty()) return {};
    if (words.size() >= kWordsBeforeSize && IsMonth(word) && IsDigits(words.back())) {
      const std::string_view day = TakeWord(rest);
      const std::string_view timeOrYear = TakeWord(rest);
      if (!IsDigits(day) || timeOrYear.empty()) return {};
      // One blank between the time and the name; blanks inside the name stay.
      if (rest.empty() || !IsSpace(rest.front())) return {};
      rest.remove_prefix(1);
      return rest;
    }
    words.push_back(word);
  }
  return {};
}

}  // namespace

RemoteListing FilesOfStatReply(std::string_view replies, bool& answered) {
  std::vector<std::string_view> lines;
  while (!replies.empty()) {
    const std::size_t end = replies.find('\n');
    std::string_view line = replies.substr(0, end);
    replies.remove_prefix(end == std::string_view::npos ? replies.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (OpensStatReply(line)) lines.clear();
    lines.push_back(line);
  }
  answered = !lines.empty() && OpensStatReply(lines.front());
  RemoteListing entries;
  if (!answered) return entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view name = FileNameOf(lines[i]);
    if (IsPlainFileName(name)) entries.push_back({std::string(name), {}});
  }
  return entries;
}

StatListingRequest::StatListingRequest(std::string url, RemoteListing& entries, bool& answered)
    : BodylessRequest(std::move(url), {"STAT ."}), entries_(entries), answered_(answered) {}

bool StatListingRequest::Prepare(CURL* handle) {
  lines_.clear();  // an attempt again hears the whole login anew
  return BodylessRequest::Prepare(handle);
}

RemoteResult StatListingRequest::Finish(const RemoteResult& transfer) {
  entries_.clear();
  answered_ = false;
  if (transfer.ok()) entries_ = FilesOfStatReply(lines_, answered_);
  lines_.clear();
  return transfer;
}

}  // namespace platform::ftp
