// Setting and restoring the console's colour table.
#include "platform/win/console_palette.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/win/console_handles.h"

namespace platform::win {
namespace {

constexpr int kEntries = 16;

COLORREF savedTable[kEntries];
bool tableSaved = false;

bool ReadInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFOEX& info) {
  info = CONSOLE_SCREEN_BUFFER_INFOEX{};
  info.cbSize = sizeof info;
  return GetConsoleScreenBufferInfoEx(console, &info) != 0;
}

// Writes the table with everything else as it is now. Setting the information also sets
// the window from srWindow, which the console reads back with inclusive edges but takes
// with exclusive ones (the window would shrink by a cell each time): the window is put back
// exactly as it was afterwards.
void WriteTable(HANDLE console, const COLORREF* table) {
  CONSOLE_SCREEN_BUFFER_INFOEX info;
  if (!ReadInfo(console, info)) {
    return;
  }
  const SMALL_RECT window = info.srWindow;
  std::copy(table, table + kEntries, info.ColorTable);
  SetConsoleScreenBufferInfoEx(console, &info);
  SetConsoleWindowInfo(console, TRUE, &window);
}

}  // namespace

void UseProgramPalette() {
  HANDLE console = ConsoleOutput();
  CONSOLE_SCREEN_BUFFER_INFOEX info;
  if (tableSaved || console == nullptr || !ReadInfo(console, info)) {
    return;
  }
  std::copy(info.ColorTable, info.ColorTable + kEntries, savedTable);
  tableSaved = true;
  COLORREF table[kEntries];
  std::copy(savedTable, savedTable + kEntries, table);
  for (const Shade& shade : Shades()) {
    if (shade.colour < kEntries) table[shade.colour] = RGB(shade.red, shade.green, shade.blue);
  }
  WriteTable(console, table);
}

void RestorePalette() {
  HANDLE console = ConsoleOutput();
  if (tableSaved && console != nullptr) {
    WriteTable(console, savedTable);
  }
}

}  // namespace platform::win
