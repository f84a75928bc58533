// Greedy breaking of lines at blanks, counting the columns each character takes.
#include "display/word_wrap.h"

#include <algorithm>

#include "display/cell_text.h"

namespace {

using Line = std::vector<Glyph>;

// Breaks lines into rows and appends them, up to `mostRows` rows in all.
class LineBreaker {
 public:
  LineBreaker(int width, int indent, std::size_t mostRows)
      : width_(width), indent_(indent), mostRows_(mostRows) {}

  void Break(const Line& line) {
    StartRow(0);
    firstRow_ = true;
    bool pushed = false;
    std::size_t at = 0;
    while (!Full()) {
      std::size_t word = at;
      while (word < line.size() && line[word].code == U' ') ++word;
      if (word == line.size()) break;  // blanks at the end of a line are dropped
      std::size_t wordEnd = word;
      while (wordEnd < line.size() && line[wordEnd].code != U' ') ++wordEnd;
      // The blanks before the word stay between words and at a line's start, not where
      // the line was broken.
      const std::size_t from = HasWords() || firstRow_ ? at : word;
      if (columns_ + Columns(line, from, wordEnd) <= width_) {
        Append(line, from, wordEnd);
        at = wordEnd;
      } else if (HasWords() && Columns(line, word, wordEnd) <= width_ - (firstRow_ ? 0 : indent_)) {
        Push();  // the word starts the next row
        pushed = true;
      } else {  // a word wider than a whole row: as much as fits, the rest below
        std::size_t end = from;
        int columns = columns_;
        while (end < wordEnd && columns + line[end].columns <= width_)
          columns += line[end++].columns;
        // A wide character on a row too narrow for it still moves on (the row cuts it).
        if (end == from && !HasWords()) ++end;
        Append(line, from, end);
        at = end;
        Push();
        pushed = true;
      }
    }
    if (!Full() && (HasWords() || !pushed)) Push();
  }

  bool Full() const { return rows_.size() >= mostRows_; }
  std::vector<std::string> Rows() { return std::move(rows_); }

 private:
  static int Columns(const Line& line, std::size_t from, std::size_t to) {
    int columns = 0;
    for (std::size_t i = from; i < to; ++i) columns += line[i].columns;
    return columns;
  }

  void Append(const Line& line, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      row_ += Utf8(line[i].code);
      columns_ += line[i].columns;
    }
  }

  // The row holds more than its indent.
  bool HasWords() const { return columns_ > (firstRow_ ? 0 : indent_); }

  void StartRow(int indent) {
    row_.assign(static_cast<std::size_t>(indent), ' ');
    columns_ = indent;
  }

  void Push() {
    if (!HasWords()) row_.clear();
    rows_.push_back(row_);
    StartRow(indent_);
    firstRow_ = false;
  }

  int width_;
  int indent_;
  std::size_t mostRows_;
  std::vector<std::string> rows_;
  std::string row_;
  int columns_ = 0;  // the columns that row_ takes
  bool firstRow_ = true;
};

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, int width, int indent,
                                   std::size_t mostRows) {
  const int rowWidth = std::max(width, 1);
  const int rowIndent = std::min(std::max(indent, 0), rowWidth / 2);
  LineBreaker breaker(rowWidth, rowIndent, mostRows);
  // No more of a huge text is looked at than its rows could take (blanks included, at up
  // to four bytes a character).
  const std::size_t looked = (mostRows + 1) * (static_cast<std::size_t>(rowWidth) + 1) * 8;
  const std::string_view seen = text.substr(0, std::min(text.size(), looked));
  std::size_t start = 0;
  while (!breaker.Full()) {
    const std::size_t end = std::min(seen.find('\n', start), seen.size());
    breaker.Break(Glyphs(seen.substr(start, end - start)));
    if (end == seen.size()) break;
    start = end + 1;
  }
  return breaker.Rows();
}
