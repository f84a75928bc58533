// The host's screens, drawn through display/.
#include "host/host_view.h"

#include "display/host_screen.h"
#include "display/leave_keys.h"
#include "display/screen_size.h"
#include "platform/console.h"

namespace {

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
}

}  // namespace

void HostView::Say(const std::string& line) {
  // True only for the first message after ShowGame. The area still holds the messages from before
  // the game, so it is refilled with what the host screen shows: for game 7, "This is game #7", an
  // empty line and the hint, then the new line.
  if (gameNumber_ && !messagesOverGame_) {
    messagesOverGame_ = true;
    area_.Clear();
    area_.Add("This is game #" + std::to_string(*gameNumber_));
    area_.Add("");
    area_.Add(kLeaveHint);
  }
  ShowMessage(area_, TerminalScreen(), line);
}

CounterMessages HostView::Sink() {
  return [this](const std::string& line) { Say(line); };
}

void HostView::ShowGame(int gameNumber) {
  gameNumber_ = gameNumber;
  // The next Say starts the area afresh for this game.
  messagesOverGame_ = false;
  DrawHostScreen(TerminalScreen(), gameNumber, status_);
}

namespace {

bool SameValue(const Status& a, const Status& b) {
  return a.kind == b.kind && a.ageSeconds == b.ageSeconds && a.reason == b.reason;
}

}  // namespace

void HostView::ShowStatus(const Status& status) {
  if (SameValue(status, status_)) return;  // the common case: nothing to compare as text
  // Compared before status_ is overwritten. A new age can leave the text as it was, as with
  // kGameEnded, and then nothing is drawn.
  const bool changed = StatusText(status) != StatusText(status_);
  // Kept even when nothing is drawn, so that a later ShowGame or Redraw shows the latest status.
  status_ = status;
  if (changed && gameNumber_ && !messagesOverGame_) DrawStatusRow(TerminalScreen(), status_);
}

void HostView::Redraw() {
  if (gameNumber_ && !messagesOverGame_) {
    DrawHostScreen(TerminalScreen(), *gameNumber_, status_);
  } else {
    DrawMessageScreen(TerminalScreen(), area_);
  }
}
