// Bounds-checked text helpers for the readers: every search and cut here is safe for any
// position and any length, so nothing a log holds can make a string operation throw or
// read outside its string.
#pragma once

#include <string>
#include <string_view>

namespace pbp {

// True when `word` occurs anywhere in `text` (exact, case-sensitive).
inline bool Contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The characters of `text` from `first` (inclusive) to `last` (exclusive), with both ends
// clipped to the text; empty when the range holds nothing.
inline std::string Slice(const std::string& text, long long first, long long last) {
  const long long size = static_cast<long long>(text.size());
  if (first < 0) first = 0;
  if (last > size) last = size;
  if (first >= last) return std::string();
  return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

// `text` without its first `count` characters; empty when it holds no more than that.
inline std::string DropFront(const std::string& text, long long count) {
  return Slice(text, count, static_cast<long long>(text.size()));
}

// The first `count` characters of `text`, or all of it when it is shorter.
inline std::string KeepFront(const std::string& text, long long count) {
  return Slice(text, 0, count);
}

// `text` with no more than `count` of the line feeds that end it.
inline std::string WithTrailingLineFeedsAtMost(std::string text, std::size_t count) {
  std::size_t lineFeeds = 0;
  while (lineFeeds < text.size() && text[text.size() - 1 - lineFeeds] == '\n') ++lineFeeds;
  if (lineFeeds > count) text.resize(text.size() - (lineFeeds - count));
  return text;
}

// The first line of `text`: up to its first line feed, without the blanks that end it.
inline std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// `text` cut to its first `count` characters.
inline void CutTo(std::string& text, std::size_t count) {
  if (text.size() > count) text.resize(count);
}

}  // namespace pbp
