// What the host sees while hosting: the messages below the field while the game is
// registered and taken off the server, and in between the host screen, the scoreboard of
// the log as it was last published, with the host's status on row 1. Everything is drawn
// for the terminal's size at that moment and can be drawn again at any time (after a
// resize, or a continue after Ctrl-Z).
#pragma once

#include <optional>
#include <string>

#include "directory/game_counter.h"
#include "display/message_area.h"
#include "display/status_row.h"
#include "pbp/scoreboard_reading.h"

class HostView {
 public:
  // A message line below the field, after the ones before it (the latest that fit). Once
  // the host screen is up, its rows below the field count as the first lines, so that the
  // messages of leaving follow the hint as they always have.
  void Say(const std::string& line);
  // Say, for the games counter's messages. The view must outlive it.
  CounterMessages Sink();

  // Clears the screen and draws the host screen of the game with the status and the
  // reading so far.
  void ShowGame(int gameNumber);
  // Draws row 1 again when the status's text differs from the one on the screen.
  void ShowStatus(const Status& status);
  // Takes the reading of the log just published and draws the host screen with it.
  void ShowReading(const ScoreboardReading& reading);
  // The reading shown (the values it holds are the next reading's held values).
  const ScoreboardReading& Reading() const { return reading_; }
  // Draws the screen again as it stands.
  void Redraw();

 private:
  bool GameShown() const { return gameNumber_ && !messagesOverGame_; }

  MessageArea area_;
  std::optional<int> gameNumber_;
  bool messagesOverGame_ = false;  // the host screen is up and messages have come since
  Status status_;
  ScoreboardReading reading_ = ReadingWithoutLog();
};
