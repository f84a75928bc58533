// Which line of a list is highlighted and which line is on the list's first row, as Up,
// Down, Page Up and Page Down move them: the highlighted line always shows.
#pragma once

class ListScroll {
 public:
  explicit ListScroll(int count) : count_(count), highlighted_(count > 0 ? 0 : -1) {}

  // Each takes the rows the list has on the screen now.
  void Up(int rows) { MoveTo(highlighted_ - 1, rows); }
  void Down(int rows) { MoveTo(highlighted_ + 1, rows); }
  void PageUp(int rows);
  void PageDown(int rows);
  // After a resize: the first line shown keeps the highlighted one on the screen and
  // leaves no rows unused below the list's end that lines above could fill.
  void Fit(int rows);

  int highlighted() const { return highlighted_; }  // -1 for an empty list
  int first() const { return first_; }

 private:
  void MoveTo(int index, int rows);

  int count_;
  int highlighted_;
  int first_ = 0;
};
