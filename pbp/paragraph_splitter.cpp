// The forward split of a log into paragraphs, run by run: a run of printable characters
// is kept in one step, line feeds and dropped bytes one by one.
#include "pbp/paragraph_splitter.h"

#include <utility>

#include "pbp/byte_filter.h"

namespace pbp {
namespace {

// The paragraph without its first `count` characters and the letters before them.
void DropFront(Paragraph& paragraph, std::size_t count) {
  paragraph.text.erase(0, count);
  paragraph.letters.DropFront(count);
}

}  // namespace

ParagraphSplitter::ParagraphSplitter(std::uint64_t offset, std::size_t limit)
    : limit_(limit == 0 ? kParagraphLimit : limit), atLogStart_(offset == 0), position_(offset) {
  current_.offset = offset;
  current_.fromStart = atLogStart_;
}

void ParagraphSplitter::Feed(std::string_view bytes, const std::function<void(Paragraph&&)>& done) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (IsPrintable(byte)) {
      reader_.End(current_.letters);
      if (lineFeeds_ == 2 && (atLogStart_ || sawPrintable_)) {
        // The letters after the blank line begin the next paragraph.
        ShownLetters leading = current_.letters.TakeFrom(current_.text.size());
        Paragraph finished = TakeCurrent();
        current_.offset = position_ + i;
        current_.letters = std::move(leading);
        if (done) done(std::move(finished));
      }
      lineFeeds_ = 0;
      sawPrintable_ = true;
      const std::size_t run = PrintableRunAtStart(bytes.substr(i));
      Keep(bytes.substr(i, run));
      i += run;
      continue;
    }
    if (byte == kLineFeed) {
      reader_.End(current_.letters);
      ++lineFeeds_;
      Keep(bytes.substr(i, 1));
    } else {
      reader_.TakeDropped(byte, current_.text.size(), current_.letters);
    }
    ++i;
  }
  position_ += bytes.size();
}

Paragraph ParagraphSplitter::Finish() {
  reader_.End(current_.letters);
  return TakeCurrent();
}

// Appends to the paragraph being read, dropping its front once it holds twice the limit,
// so that the work per byte stays constant.
void ParagraphSplitter::Keep(std::string_view run) {
  current_.text.append(run);
  if (current_.text.size() >= 2 * limit_) DropFront(current_, current_.text.size() - limit_);
}

Paragraph ParagraphSplitter::TakeCurrent() {
  Paragraph taken = std::move(current_);
  if (taken.text.size() > limit_) DropFront(taken, taken.text.size() - limit_);
  current_ = Paragraph{};
  return taken;
}

}  // namespace pbp
