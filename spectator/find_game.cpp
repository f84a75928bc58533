// Choosing a game to watch: the count, the list of games, the prompt, and the game.
#include "spectator/find_game.h"

#include <deque>
#include <string>
#include <vector>

#include "directory/game_counter.h"
#include "directory/game_list.h"
#include "display/game_choice_screen.h"
#include "display/game_list.h"
#include "display/message_area.h"
#include "display/screen_size.h"
#include "net/game_session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/remote_result.h"
#include "spectator/game_number_entry.h"
#include "spectator/watch_game.h"

namespace {

constexpr int kNothingToWatchPauseMillis = 2000;

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
}

// Reads lines until one holds more than blanks; a resize or a continue meanwhile draws the
// screen again. At the end of input the program ends (ReadLine does that).
std::string ReadEntry(const MessageArea& messages, const std::vector<GameLine>& games) {
  const auto redraw = [&] {
    platform::BeginFrame();
    DrawGameChoiceScreen(TerminalScreen(), messages, games);
    platform::EndFrame();
  };
  std::string line = platform::ReadLine(redraw);
  while (IsBlankEntry(line)) line = platform::ReadLine(redraw);
  return line;
}

// The list's games as the screen shows them.
std::vector<GameLine> GameLinesOf(const std::vector<ListedGame>& listed) {
  std::vector<GameLine> lines;
  for (const ListedGame& game : listed) {
    GameLine line;
    line.number = game.number;
    line.ageSeconds = game.ageSeconds;
    if (game.situation) {
      line.score = game.situation->score;
      line.quarter = game.situation->quarter;
      line.clock = game.situation->clock;
      line.final = game.situation->final;
      line.known = true;
    }
    lines.push_back(line);
  }
  return lines;
}

// The games whose logs are on the server; when the folder cannot be listed, none, and the
// reason in one line.
std::vector<GameLine> ListedGames(platform::RemoteFolder& folder, const CounterMessages& say) {
  std::vector<ListedGame> listed;
  const platform::RemoteResult result = ListGames(folder, listed);
  if (!result) {
    say(std::string("The list of games could not be read (") +
        platform::ReasonText(result) + ").");
  }
  return GameLinesOf(listed);
}

// Reads entries at the prompt until one is a game number, which it returns; an entry that
// is none is told back above the prompt, which asks again. 0 when the entry leaves for the
// menu.
int ReadGameNumber(MessageArea& messages, const std::vector<GameLine>& games) {
  for (;;) {
    const std::string entry = ReadEntry(messages, games);
    if (IsLeaveEntry(entry)) return 0;
    const int number = GameNumberFromEntry(entry);
    if (number > 0) {
      messages.Add(kGameNumberPrompt + EntryShown(entry));
      return number;
    }
    messages.Add("Not a game number: " + EntryShown(entry));
    // The whole screen: the line's end at the last row may have scrolled it.
    platform::BeginFrame();
    DrawGameChoiceScreen(TerminalScreen(), messages, games);
    platform::EndFrame();
  }
}

// The count line (the latest message) told again from the listing: the counter was
// missing or damaged, or said no game, while games are listed, and the count and the list
// must agree.
void CountFromTheListing(MessageArea& messages, std::size_t listed) {
  std::deque<std::string> lines = messages.Lines();
  if (!lines.empty()) lines.pop_back();
  messages.Clear();
  for (const std::string& line : lines) messages.Add(line);
  messages.Add(listed == 1 ? std::string("There is 1 game in progress.")
                           : "There are " + std::to_string(listed) + " games in progress.");
}

// Nothing to watch: the messages stay a moment, then the menu comes back.
void PauseBeforeTheMenu() {
  platform::SleepMillis(kNothingToWatchPauseMillis);
  platform::ClearScreen();
}

}  // namespace

void FindGame(GameSession& session) {
  MessageArea messages;
  const CounterMessages say = MessageSink(messages, TerminalScreen);
  int count = 0;
  const platform::RemoteResult counted = GameCounter(session.SpectatorFolder(), say).CountGames(count);
  if (!counted && counted.status != platform::RemoteStatus::kNoSuchFile) {
    PauseBeforeTheMenu();  // "Unable to reach the server."
    return;
  }
  // Every game whose log is on the server can be watched, whatever the counter says.
  const std::vector<GameLine> games = ListedGames(session.SpectatorFolder(), say);
  // No connection is held while the user chooses.
  session.SpectatorFolder().Rest();
  if (count < 1 && games.empty()) {
    PauseBeforeTheMenu();
    return;
  }
  if (count < 1) CountFromTheListing(messages, games.size());
  // Over the menu's frame and the messages, which are on the screen already.
  platform::BeginFrame();
  DrawGameChoiceRows(TerminalScreen(), messages, games);
  platform::EndFrame();
  const int gameNumber = ReadGameNumber(messages, games);
  if (gameNumber == 0) return;  // back to the menu, which draws itself anew
  say("Joining game #" + std::to_string(gameNumber) + " to start...");
  say("");
  session.SetGameNumber(gameNumber);
  WatchGame(session, gameNumber);
}
