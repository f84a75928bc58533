// The letters that the readers' filter drops and the screens show: the UTF-8 of a log's
// team and player names ("Düsseldorf"), kept beside the filtered text that every keyword
// rule reads ("Dsseldorf").
//
// Rules:
// - The filtered text keeps printable ASCII and line feeds only. The shown text of a piece
//   of it is that piece with the letters the filter dropped put back at their places:
//   each valid UTF-8 sequence (pbp/utf8.h) as it stands, and a "?" for each byte 0x80 to
//   0xFF that is no part of one. Control bytes (tabs, carriage returns, C1 controls, DEL)
//   show nothing, as in the filtered text; line feeds are the filtered text's own.
// - A piece shows the letters between its characters and those just before its first
//   and just after its last: "Ürdingen" and "Malmö" keep their first and last letters.
// - The letters that stand after the blank line closing a paragraph belong to the
//   paragraph that follows it ("Ünal runs" starts with its "Ü").
// - A filtered text keeps no more than twice kShownLetterBytes bytes of letters: past
//   that, the newest kShownLetterBytes of them stay, so a paragraph of megabytes of other
//   bytes costs no more than that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pbp {

// The most bytes of letters that one filtered text keeps: four times what a block's
// limit of 4 KiB of characters could hold between them in UTF-8.
inline constexpr std::size_t kShownLetterBytes = 16 * 1024;

// The dropped letters of one filtered text, each at its place: before the filtered
// character with that index, or at the text's end for its length.
class ShownLetters {
 public:
  // Adds `letters` at place `at`, after any letters there; `at` is never below the place
  // of the letters added last.
  void Add(std::size_t at, std::string_view letters);

  bool Empty() const { return insertions_.empty(); }

  // The shown text of the filtered characters `first` to `last` (exclusive), with the
  // letters at every place from `first` to `last` (so an empty range shows the letters
  // at its place). `last` is clipped to the text; empty when `first` lies beyond it.
  std::string Of(std::string_view filtered, std::size_t first, std::size_t last) const;
  std::string Of(std::string_view filtered) const { return Of(filtered, 0, filtered.size()); }

  // Takes out the letters at place `at` and after; in the letters given back their
  // places count from `at`.
  ShownLetters TakeFrom(std::size_t at);

  // The filtered text lost its first `count` characters: the letters before them go, the
  // places of the others move down.
  void DropFront(std::size_t count);

  friend bool operator==(const ShownLetters&, const ShownLetters&) = default;

 private:
  struct Insertion {
    std::size_t at;
    std::string letters;
    friend bool operator==(const Insertion&, const Insertion&) = default;
  };

  // Drops the oldest letters until no more than kShownLetterBytes are kept.
  void Bound();

  std::vector<Insertion> insertions_;
  std::size_t bytes_ = 0;
};

// Turns the bytes that the filter drops into shown letters, as a log is read forward.
class LetterReader {
 public:
  // A byte the filter drops, standing at place `at` of the filtered text. A control byte
  // between letters is the common case (a carriage return), and is passed by here.
  void TakeDropped(unsigned char byte, std::size_t at, ShownLetters& letters) {
    if (byte >= 0x80 || count_ > 0) TakeLetterByte(byte, at, letters);
  }

  // A byte the filter keeps comes next, or the text ends: a sequence begun and not
  // finished shows a "?" for each of its bytes.
  void End(ShownLetters& letters) {
    if (count_ > 0) Flush(letters);
  }

 private:
  void TakeLetterByte(unsigned char byte, std::size_t at, ShownLetters& letters);
  void Flush(ShownLetters& letters);

  unsigned char pending_[4] = {};
  std::size_t count_ = 0;   // bytes of the sequence read so far
  std::size_t length_ = 0;  // bytes the sequence takes
  std::size_t at_ = 0;      // its place in the filtered text
};

// The shown text (valid UTF-8) cut to its first `count` characters.
void CutToCharacters(std::string& text, std::size_t count);

}  // namespace pbp
