// Breaking text into rows at word boundaries, for the texts that the screens wrap
// themselves: the play text below the field and the lines of the catch-up view.
//
// Rules:
// - Each line of the text (up to a line feed) starts a row of its own; an empty line is
//   an empty row.
// - A line is broken at blanks: a row takes as many whole words as fit its width, the
//   blanks between them as they stand; the blanks where a line breaks are dropped. A
//   word wider than a whole row fills the rest of the row it comes to and goes on in the
//   next rows. (As Python's textwrap breaks text with break_long_words.)
// - The rows after the first of each line start with `indent` blanks (at most half the
//   width), which count towards the width.
// - The text is read as the cells show it (cell_text.h): UTF-8 characters, each counted
//   by the columns it takes (a wide character is never split between rows), a "?" for
//   each byte that is not valid UTF-8, controls and characters of no width left out.
//   Line feeds end lines; the rows are UTF-8.
// - No more than `mostRows` rows are made, so a huge text costs no more than the rows it
//   fills.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The rows of the text at the width (at least 1).
std::vector<std::string> WrapWords(std::string_view text, int width, int indent = 0,
                                   std::size_t mostRows = 1000);
