// The plays of a log's end, newest first.
#include "pbp/earlier_plays.h"

#include <algorithm>

#include "pbp/keywords.h"
#include "pbp/paragraph_splitter.h"
#include "pbp/situation.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace pbp {

std::vector<std::string> PlaysInTail(std::string_view tail, std::uint64_t tailOffset) {
  std::vector<std::string> plays;
  const auto take = [&plays](Paragraph&& paragraph) {
    if (!paragraph.fromStart || !IsPlay(paragraph.text)) return;
    std::string& text = paragraph.text;
    // Without the word, find gives npos and the minimum is the whole length; the loop below then
    // stops at 0 if nothing but line feeds is left.
    std::size_t end = std::min(text.find(keywords::kThat), text.size());
    while (end > 0 && text[end - 1] == '\n') --end;
    std::string shown;
    if (paragraph.letters.Empty()) {  // the text as it stands
      text.resize(end);
      shown = std::move(text);
    } else {
      shown = paragraph.letters.Of(text, 0, end);
    }
    // The cut comes after the dropped letters are put back, so the limit applies to the text as
    // shown.
    CutToCharacters(shown, kPlayTextLimit);
    plays.push_back(std::move(shown));
  };
  try {
    ParagraphSplitter splitter(tailOffset);
    splitter.Feed(tail, take);
    // The last paragraph has no successor to close it, so Feed alone would not hand over the
    // newest play.
    take(splitter.Finish());
  } catch (...) {
    // Out of memory: the plays found so far.
  }
  // Paragraphs arrive oldest first; a list cut short by an exception is reversed too.
  std::reverse(plays.begin(), plays.end());
  return plays;
}

std::string ReadTail(std::istream& stream, std::size_t bytes, std::uint64_t& offset) {
  offset = 0;
  std::streambuf* source = stream.rdbuf();
  if (source == nullptr) return {};
  try {
    const std::streamoff size = source->pubseekoff(0, std::ios::end, std::ios::in);
    if (size < 0) return {};
    // A log of 1000 bytes asked for 65536 starts at 0, not at a negative position.
    const std::streamoff start =
        std::max<std::streamoff>(0, size - static_cast<std::streamoff>(bytes));
    if (source->pubseekpos(start, std::ios::in) != std::streampos(start)) return {};
    std::string tail(static_cast<std::size_t>(size - start), '\0');
    // sgetn may deliver fewer bytes than asked; shrinking to its count removes the zero filler.
    tail.resize(static_cast<std::size_t>(std::max<std::streamsize>(
        0, source->sgetn(tail.data(), static_cast<std::streamsize>(tail.size())))));
    offset = static_cast<std::uint64_t>(start);
    return tail;
  } catch (...) {
    return {};
  }
}

}  // namespace pbp
