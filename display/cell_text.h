// Text as a terminal's cells show it: UTF-8 read into characters, each taking the columns
// that a terminal gives it.
//
// Rules:
// - Valid UTF-8 gives its characters. Each byte that is not part of a valid sequence (a
//   stray continuation byte, a lead byte without its continuation, an overlong form, a
//   surrogate, a code point above U+10FFFF) gives one "?", so text in another encoding
//   ("D\xfcsseldorf" in Latin-1) keeps its length and its other letters.
// - Characters that would act on the terminal instead of showing (C0 and C1 controls, DEL)
//   and those that take no column of their own (combining marks, zero-width and direction
//   formatting, variation selectors) are left out: nothing in a text can move the cursor,
//   change colours or reorder a row, and every character kept takes its columns.
// - A character takes one column, or two for the East Asian wide and fullwidth characters
//   and the emoji that terminals draw two columns wide.
// - Reading never looks outside the text and never throws, whatever its bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One character of a text as it is shown: its code point and its columns (1 or 2).
struct Glyph {
  char32_t code;
  int columns;
};

// The characters of a text as they are shown, in order, by the rules above.
std::vector<Glyph> Glyphs(std::string_view text);

// The columns a character takes: 1 or 2, or 0 for one that is left out.
int ColumnsOf(char32_t code);

// The columns that the text takes when it is shown.
int ColumnsOf(std::string_view text);

// The UTF-8 bytes of a code point.
std::string Utf8(char32_t code);

// The text's shown characters, as UTF-8, as many as fit `columns` columns: a text that
// shows nothing that would not be seen, and never a wide character cut in half.
std::string ShownText(std::string_view text, int columns);

// The text fitted to `columns`: as it is when it fits; else cut so that it ends in "..."
// within the columns (only as much of "..." as fits when fewer than 3 columns are there).
std::string Shortened(std::string_view text, int columns);
