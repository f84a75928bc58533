// Reading a number of yards out of a block's text: either the yard line the ball stands
// on, or the result of the play just run.
#pragma once

#include <string_view>

// What the number phase is for: a yard line ("their" makes it negative) or a play's
// result (kicks are told apart first; "loss" makes the yards negative).
enum class YardageMode { YardLine = 1, PlayResult = 2 };

// The outcome of a reading. The three kicks are their own kinds, distinct from every
// number of yards; `yards` counts only for kind Yards.
struct Yardage {
  enum class Kind { Yards, ExtraPoint, FieldGoal, Kickoff };
  Kind kind = Kind::Yards;
  int yards = 0;

  static Yardage Of(int count) { return {Kind::Yards, count}; }
  friend bool operator==(const Yardage&, const Yardage&) = default;
};

// In YardLine mode the result is always of kind Yards and holds the signed yard line.
Yardage ParseYardage(std::string_view text, YardageMode mode);
