// The host's screens, drawn through display/: the messages, and the scoreboard of the
// published log between them.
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
  // The flag lets this happen only once per ShowGame: without it, every later message would clear
  // the ones before it.
  if (gameNumber_ && !messagesOverGame_) {
    messagesOverGame_ = true;
    area_.Clear();
    area_.Add("This is game #" + std::to_string(*gameNumber_));
    area_.Add("");
    area_.Add(kLeaveHint);
  }
  ShowMessage(area_, TerminalScreen(), line);
}

// The callback holds this view's address, so a message sent through it after ShowGame switches to
// the message screen just as a direct Say does.
CounterMessages HostView::Sink() {
  return [this](const std::string& line) { Say(line); };
}

void HostView::ShowGame(int gameNumber) {
  gameNumber_ = gameNumber;
  messagesOverGame_ = false;
  DrawHostScreen(reading_, TerminalScreen(), gameNumber, status_);
}

void HostView::ShowReading(const ScoreboardReading& reading) {
  if (reading == reading_) return;
  // Kept even while no game is shown, so that a later ShowGame draws the newest reading.
  reading_ = reading;
  if (GameShown()) DrawHostScreen(reading_, TerminalScreen(), *gameNumber_, status_);
}

namespace {

bool SameValue(const Status& a, const Status& b) {
  return a.kind == b.kind && a.ageSeconds == b.ageSeconds && a.reason == b.reason;
}

}  // namespace

void HostView::ShowStatus(const Status& status) {
  if (SameValue(status, status_)) return;  // the common case: nothing to compare as text
  // Both texts are compared before status_ is overwritten; afterwards they would be equal and the
  // row would never be drawn again.
  const bool changed = StatusText(status) != StatusText(status_);
  status_ = status;
  if (changed && GameShown()) DrawStatusRow(TerminalScreen(), status_, reading_.possession);
}

// Follows the same test as the updates, so once a message has replaced the host screen, a resize
// brings back the messages and not the scoreboard.
void HostView::Redraw() {
  if (GameShown()) {
    DrawHostScreen(reading_, TerminalScreen(), *gameNumber_, status_);
  } else {
    DrawMessageScreen(TerminalScreen(), area_);
  }
}
