// Greedy breaking of lines at blanks.
#include "display/word_wrap.h"

#include <algorithm>

#include "pbp/byte_filter.h"

namespace {

// Breaks lines into rows and appends them, up to `mostRows` rows in all.
class LineBreaker {
 public:
  LineBreaker(std::size_t width, std::size_t indent, std::size_t mostRows)
      : width_(width), indent_(indent), mostRows_(mostRows) {}

  void Break(std::string_view line) {
    row_.clear();
    firstRow_ = true;
    bool pushed = false;
    std::size_t at = 0;
    while (!Full()) {
      const std::size_t word = std::min(line.find_first_not_of(' ', at), line.size());
      if (word == line.size()) break;  // blanks at the end of a line are dropped
      const std::size_t wordEnd = std::min(line.find(' ', word), line.size());
      // The blanks before the word stay between words and at a line's start, not where
      // the line was broken.
      const std::size_t from = HasWords() || firstRow_ ? at : word;
      if (row_.size() + (wordEnd - from) <= width_) {
        row_.append(line.substr(from, wordEnd - from));
        at = wordEnd;
      } else if (HasWords() && wordEnd - word <= width_ - (firstRow_ ? 0 : indent_)) {
        Push();  // the word starts the next row
        pushed = true;
      } else {  // a word wider than a whole row: as much as fits, the rest below
        const std::size_t room = width_ - row_.size();
        row_.append(line.substr(from, room));
        at = from + room;
        Push();
        pushed = true;
      }
    }
    if (!Full() && (HasWords() || !pushed)) Push();
  }

  bool Full() const { return rows_.size() >= mostRows_; }
  std::vector<std::string> Rows() { return std::move(rows_); }

 private:
  // The row holds more than its indent.
  bool HasWords() const { return row_.size() > (firstRow_ ? 0 : indent_); }

  void Push() {
    if (!HasWords()) row_.clear();
    rows_.push_back(row_);
    row_.assign(indent_, ' ');
    firstRow_ = false;
  }

  std::size_t width_;
  std::size_t indent_;
  std::size_t mostRows_;
  std::vector<std::string> rows_;
  std::string row_;
  bool firstRow_ = true;
};

// The kept bytes of the text: printable ASCII and line feeds.
std::string Kept(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c == '\n' || pbp::IsPrintable(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  return kept;
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int width, int indent,
                                   std::size_t mostRows) {
  const std::size_t rowWidth = static_cast<std::size_t>(std::max(width, 1));
  const std::size_t rowIndent =
      std::min(static_cast<std::size_t>(std::max(indent, 0)), rowWidth / 2);
  LineBreaker breaker(rowWidth, rowIndent, mostRows);
  // No more of a huge text is looked at than its rows could take (blanks included).
  const std::size_t looked = (mostRows + 1) * (rowWidth + 1) * 2;
  const std::string kept = Kept(text.substr(0, std::min(text.size(), looked)));
  std::size_t start = 0;
  while (!breaker.Full()) {
    const std::size_t end = std::min(kept.find('\n', start), kept.size());
    breaker.Break(std::string_view(kept).substr(start, end - start));
    if (end == kept.size()) break;
    start = end + 1;
  }
  return breaker.Rows();
}
