// The About screen, drawn from the top of a cleared screen in the normal colours.
#include "app/about.h"

#include "display/about_screen.h"
#include "display/screen_size.h"
#include "platform/console.h"

void ShowAbout() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  DrawAboutScreen(ScreenSize{size.columns, size.rows});
  platform::PauseForKey();
  platform::ClearScreen();
}
