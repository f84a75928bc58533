// Moving the highlight of a list and keeping it in view.
#include "display/list_scroll.h"

#include <algorithm>

void ListScroll::PageUp(int rows) {
  const int page = std::max(rows, 1);
  // The window and the highlight move by the same page, so the highlight keeps its row away from
  // the list's ends.
  first_ = std::max(0, first_ - page);
  MoveTo(highlighted_ - page, rows);
}

void ListScroll::PageDown(int rows) {
  if (count_ <= 0) return;
  const int page = std::max(rows, 1);
  // May pass the end until Fit pulls it back: with 20 lines and 5 rows, 19 becomes 15.
  first_ += page;
  MoveTo(highlighted_ + page, rows);
}

void ListScroll::MoveTo(int index, int rows) {
  // On an empty list clamp's upper bound would be below its lower one.
  if (count_ <= 0) return;
  highlighted_ = std::clamp(index, 0, count_ - 1);
  Fit(rows);
}

void ListScroll::Fit(int rows) {
  if (count_ <= 0) return;
  const int shown = std::max(rows, 1);
  first_ = std::min(first_, std::max(0, count_ - shown));
  if (highlighted_ < first_) first_ = highlighted_;
  if (highlighted_ >= first_ + shown) first_ = highlighted_ - shown + 1;
  first_ = std::max(first_, 0);
}
