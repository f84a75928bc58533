// Dropped letters kept at their places, and the shown text of a piece of filtered text.
#include "pbp/shown_letters.h"

#include <algorithm>

#include "pbp/utf8.h"

namespace pbp {
namespace {

// The top two bits 10 mark a byte inside a sequence: 0xBC is one, the lead byte 0xC3 is not.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void ShownLetters::Add(std::size_t at, std::string_view letters) {
  if (letters.empty()) return;
  // Places come in rising order, so comparing with the last entry is enough to keep one entry per
  // place. The binary searches below rely on that sorted order.
  if (!insertions_.empty() && insertions_.back().at == at) {
    insertions_.back().letters.append(letters);
  } else {
    insertions_.push_back({at, std::string(letters)});
  }
  bytes_ += letters.size();
  // Trimming waits for twice the limit, so the costly erase at the front runs once in many
  // additions instead of at each one past the limit.
  if (bytes_ > 2 * kShownLetterBytes) Bound();
}

void ShownLetters::Bound() {
  std::size_t drop = 0;
  // Whole entries go, oldest first, but one must remain for front() below.
  while (bytes_ > kShownLetterBytes && insertions_.size() - drop > 1) {
    bytes_ -= insertions_[drop++].letters.size();
  }
  insertions_.erase(insertions_.begin(), insertions_.begin() + static_cast<std::ptrdiff_t>(drop));
  if (bytes_ > kShownLetterBytes) {  // one place holds them all: its newest letters stay
    std::string& letters = insertions_.front().letters;
    // The cut can fall inside a character, so it moves on to the next lead byte. With 32769 bytes
    // of three-byte letters it starts at 16385, moves to 16386 and leaves 16383 bytes.
    std::size_t cut = letters.size() - kShownLetterBytes;
    while (cut < letters.size() && IsContinuation(static_cast<unsigned char>(letters[cut]))) ++cut;
    letters.erase(0, cut);
    bytes_ = letters.size();
  }
}

std::string ShownLetters::Of(std::string_view filtered, std::size_t first, std::size_t last) const {
  last = std::min(last, filtered.size());
  if (first > last) return {};
  if (insertions_.empty()) return std::string(filtered.substr(first, last - first));
  auto insertion =
      std::lower_bound(insertions_.begin(), insertions_.end(), first,
                       [](const Insertion& entry, std::size_t place) { return entry.at < place; });
  std::string shown;
  shown.reserve(last - first);
  std::size_t at = first;
  // The bound includes `last`, so letters after the final character are shown too: "Malm" with "ö"
  // at place 4 gives "Malmö" for 0 to 4.
  for (; insertion != insertions_.end() && insertion->at <= last; ++insertion) {
    shown.append(filtered.substr(at, insertion->at - at));
    shown.append(insertion->letters);
    at = insertion->at;
  }
  shown.append(filtered.substr(at, last - at));
  return shown;
}

ShownLetters ShownLetters::TakeFrom(std::size_t at) {
  ShownLetters taken;
  auto from =
      std::lower_bound(insertions_.begin(), insertions_.end(), at,
                       [](const Insertion& entry, std::size_t place) { return entry.at < place; });
  for (auto insertion = from; insertion != insertions_.end(); ++insertion) {
    // Both byte counts are updated before the move below, which leaves the old string's size
    // unspecified.
    bytes_ -= insertion->letters.size();
    taken.bytes_ += insertion->letters.size();
    taken.insertions_.push_back({insertion->at - at, std::move(insertion->letters)});
  }
  insertions_.erase(from, insertions_.end());
  return taken;
}

void ShownLetters::DropFront(std::size_t count) {
  // Letters exactly at `count` stay and move to place 0, in front of the first character left.
  auto keep =
      std::lower_bound(insertions_.begin(), insertions_.end(), count,
                       [](const Insertion& entry, std::size_t place) { return entry.at < place; });
  for (auto insertion = insertions_.begin(); insertion != keep; ++insertion) {
    bytes_ -= insertion->letters.size();
  }
  insertions_.erase(insertions_.begin(), keep);
  for (Insertion& insertion : insertions_) insertion.at -= count;
}

void LetterReader::TakeLetterByte(unsigned char byte, std::size_t at, ShownLetters& letters) {
  if (count_ > 0) {
    if (at == at_ && Utf8Continues(pending_[0], count_, byte)) {
      pending_[count_++] = byte;
      if (count_ < length_) return;
      const std::string_view sequence(reinterpret_cast<const char*>(pending_), length_);
      count_ = 0;
      // A C1 control shows nothing, as the other control bytes.
      if (DecodeUtf8At(sequence, 0).code >= 0xA0) letters.Add(at, sequence);
      return;
    }
    Flush(letters);
  }
  if (byte < 0x80) return;  // a control byte or DEL
  length_ = Utf8SequenceLength(byte);
  if (length_ == 0) {
    letters.Add(at, "?");
    return;
  }
  pending_[0] = byte;
  count_ = 1;
  at_ = at;
}

void LetterReader::Flush(ShownLetters& letters) {
  // The marks go to the place where the sequence began, which may differ from that of the byte now
  // being read.
  letters.Add(at_, std::string(count_, '?'));
  count_ = 0;
}

void CutToCharacters(std::string& text, std::size_t count) {
  if (text.size() <= count) return;  // no more characters than bytes
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // The lead byte of the first character too many marks the cut: "aüb" cut to 2 stops at byte 3
    // and keeps "aü" whole.
    if (characters++ == count) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace pbp
