// Wrapping at the screen's width, cell by cell, as the terminal would.
#include "display/wrapped_text.h"

#include "display/canvas.h"
#include "pbp/byte_filter.h"

namespace {

bool IsPrintable(char c) { return pbp::IsPrintable(static_cast<unsigned char>(c)); }

}  // namespace

int PutWrapped(Canvas& canvas, int row, std::string_view text, unsigned char attribute) {
  int column = 0;
  for (const char c : text) {
    if (row >= canvas.Rows()) return row;
    if (c == '\n') {
      ++row;
      column = 0;
    } else if (IsPrintable(c)) {
      if (column == canvas.Columns()) {  // the terminal wraps before the next character
        ++row;
        column = 0;
      }
      if (row >= canvas.Rows() || canvas.Room(column, row) == 0) return canvas.Rows();
      canvas.Put(column++, row, std::string_view(&c, 1), attribute);
    }
  }
  return row + 1;
}
