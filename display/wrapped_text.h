// Text below the field as a terminal shows it when it is printed from column 0 of a row:
// each line (up to a line feed) starts a row, a line wider than the screen goes on at the
// start of the next row, and a line exactly as wide as the screen takes one row.
#pragma once

#include <string_view>

class Canvas;

// Puts the text from column 0 of `row` on, wrapped at the canvas's width, in the
// attribute, up to the last row (whose last cell stays free); the rest is cut. Bytes other
// than printable ASCII and line feeds are dropped. Reads no further into the text than the
// rows take. Returns the row after the text's last line, where a line end after the text
// would leave the cursor; Rows() or more when the text reached the last row.
int PutWrapped(Canvas& canvas, int row, std::string_view text, unsigned char attribute);
