// A libvterm-backed terminal screen for tests.
#include "support/screen.h"

#include <vterm.h>

namespace testsupport {
namespace {

// Counts a row pushed off the top; `user` is the counter.
int CountPushedRow(int /*columns*/, const VTermScreenCell* /*cells*/, void* user) {
  // The counter is the Screen's own scrolledRows_, passed as the callback's user data, so each
  // Screen counts separately.
  ++*static_cast<int*>(user);
  return 1;
}

// libvterm keeps the pointer to this table rather than a copy, so the table has static storage.
// Only sb_pushline is set; a null entry is simply not called.
const VTermScreenCallbacks kScrollCounter = {.damage = nullptr,
                                             .moverect = nullptr,
                                             .movecursor = nullptr,
                                             .settermprop = nullptr,
                                             .bell = nullptr,
                                             .resize = nullptr,
                                             .sb_pushline = CountPushedRow,
                                             .sb_popline = nullptr};

// A direct RGB colour has no palette index, so it comes back as kDefaultColour, just like the
// terminal's default.
int PaletteIndex(const VTermColor& colour, bool isDefault) {
  if (isDefault || !VTERM_COLOR_IS_INDEXED(&colour)) return kDefaultColour;
  return colour.indexed.idx;
}

}  // namespace

Screen::Screen(int rows, int columns)
    : rows_(rows), columns_(columns), terminal_(vterm_new(rows, columns)) {
  // With UTF-8 decoding off, each byte is taken by itself, so a high byte cannot swallow the ones
  // after it.
  vterm_set_utf8(terminal_, 0);
  // The screen layer belongs to the terminal: vterm_free in the destructor releases both, and
  // screen_ must not be freed separately.
  screen_ = vterm_obtain_screen(terminal_);
  // libvterm holds the address of scrolledRows_ from here on, so this object must stay where it
  // is; copying is deleted.
  vterm_screen_set_callbacks(screen_, &kScrollCounter, &scrolledRows_);
  vterm_screen_reset(screen_, 1);
}

Screen::~Screen() { vterm_free(terminal_); }

void Screen::Feed(const std::string& bytes) {
  std::string translated;
  translated.reserve(bytes.size() + bytes.size() / 16);
  for (char c : bytes) {
    // "a\nb" goes in as "a\r\nb". A line feed that already follows a carriage return gets a second
    // one, which leaves the cursor in column 0 all the same.
    if (c == '\n') translated.push_back('\r');
    translated.push_back(c);
  }
  vterm_input_write(terminal_, translated.data(), translated.size());
  vterm_screen_flush_damage(screen_);
}

char Screen::Char(int column, int row) const {
  VTermScreenCell cell{};
  // A position outside the grid gives '\0', which differs from the blank of an empty cell.
  if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell)) return '\0';
  const uint32_t c = cell.chars[0];
  if (c == 0) return ' ';
  return c < 0x100 ? static_cast<char>(c) : '?';
}

std::string Screen::Text(int column, int row, int length) const {
  std::string text;
  // Stops at the right edge, so the result can be shorter than asked: Text(75, 0, 10) on 80
  // columns gives 5 characters.
  for (int c = column; c < column + length && c < columns_; ++c) text.push_back(Char(c, row));
  return text;
}

std::string Screen::Row(int row) const { return Text(0, row, columns_); }

std::string Screen::TrimmedRow(int row) const {
  std::string text = Row(row);
  // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

CellColour Screen::Colour(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  CellColour colour;
  colour.fg = PaletteIndex(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  colour.bg = PaletteIndex(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  colour.bold = cell.attrs.bold != 0;
  return colour;
}

int Screen::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col;
}

int Screen::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row;
}

}  // namespace testsupport
