// The byte classes of a log: printable ASCII and line feeds carry meaning, every other
// byte (tabs, carriage returns, other control bytes, DEL, 0x80 to 0xFF) is dropped.
//
// Runs of printable bytes are measured eight bytes at a time: most of a log is such
// runs, and the readers look at every byte of the newest paragraphs on each refresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pbp {

inline constexpr unsigned char kLineFeed = 0x0A;

inline bool IsPrintable(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }

namespace byte_words {

using Word = std::uint64_t;
inline constexpr Word kOnes = 0x0101010101010101ULL;
inline constexpr Word kHighBits = 0x8080808080808080ULL;

// True when some byte of `word` is below `limit` (at most 0x80).
inline constexpr bool HasByteBelow(Word word, unsigned limit) {
  return ((word - kOnes * limit) & ~word & kHighBits) != 0;
}

// True when all eight bytes of `word` are printable.
inline constexpr bool AllPrintable(Word word) {
  return (word & kHighBits) == 0 && !HasByteBelow(word, 0x20) &&
         !HasByteBelow(word ^ (kOnes * 0x7F), 1);
}

inline Word Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace byte_words

// The number of printable bytes that `bytes` begins with.
inline std::size_t PrintableRunAtStart(std::string_view bytes) {
  std::size_t length = 0;
  constexpr std::size_t kWord = sizeof(byte_words::Word);
  while (length + kWord <= bytes.size() &&
         byte_words::AllPrintable(byte_words::Load(bytes.data() + length))) {
    length += kWord;
  }
  while (length < bytes.size() && IsPrintable(static_cast<unsigned char>(bytes[length]))) ++length;
  return length;
}

// The number of printable bytes that `bytes` ends with.
inline std::size_t PrintableRunAtEnd(std::string_view bytes) {
  std::size_t length = 0;
  constexpr std::size_t kWord = sizeof(byte_words::Word);
  while (length + kWord <= bytes.size() &&
         byte_words::AllPrintable(byte_words::Load(bytes.data() + bytes.size() - length - kWord))) {
    length += kWord;
  }
  while (length < bytes.size() &&
         IsPrintable(static_cast<unsigned char>(bytes[bytes.size() - 1 - length]))) {
    ++length;
  }
  return length;
}

}  // namespace pbp
