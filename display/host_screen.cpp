// The host's screen: the scoreboard with the game number on the hint's row.
#include "display/host_screen.h"

#include "display/canvas.h"
#include "display/leave_keys.h"
#include "display/scoreboard.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"

namespace {

// The columns from the hint's start to the row's end, the same width PutScoreboard cuts the hint
// to.
constexpr int kHintRowWidth = screen::kRowWidth - screen::kHintColumn;

}  // namespace

std::string HostHintText(int gameNumber) {
  const std::string number = "This is game #" + std::to_string(gameNumber);
  const std::string both = number + "   " + kLeaveHint;
  // A one-digit game number makes 54 characters (14 + 1 + 3 + 36). When they do not fit, the leave
  // hint goes whole rather than cut mid-sentence.
  return both.size() <= static_cast<std::size_t>(kHintRowWidth) ? both : number;
}

void DrawHostScreen(const ScoreboardReading& reading, ScreenSize size, int gameNumber,
                    const Status& status) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutScoreboard(canvas, reading, status, HostHintText(gameNumber));
  DrawCanvas(canvas);
}
