// What the host sees while hosting: the messages below the field while the game is
// registered and taken off the server, the host screen with its status row in between.
// Everything is drawn for the terminal's size at that moment and can be drawn again at any
// time (after a resize, or a continue after Ctrl-Z).
#pragma once

#include <optional>
#include <string>

#include "directory/game_counter.h"
#include "display/message_area.h"
#include "display/status_row.h"

class HostView {
 public:
  // A message line below the field, after the ones before it (the latest that fit). Once
  // the host screen is up, its rows below the field count as the first lines, so that the
  // messages of leaving follow the hint as they always have.
  void Say(const std::string& line);
  // Say, for the games counter's messages. The view must outlive it.
  CounterMessages Sink();

  // Clears the screen and draws the host screen of the game with the status so far.
  void ShowGame(int gameNumber);
  // Draws row 1 again when the status's text differs from the one on the screen.
  void ShowStatus(const Status& status);
  // Draws the screen again as it stands.
  void Redraw();

 private:
  MessageArea area_;
  std::optional<int> gameNumber_;
  bool messagesOverGame_ = false;  // the host screen is up and messages have come since
  Status status_;
};
