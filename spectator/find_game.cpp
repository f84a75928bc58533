// Choosing a game to watch: the count, the list of games, the prompt, and the game.
#include "spectator/find_game.h"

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

// Reads lines until one holds more than blanks. At the end of input the program ends
// (ReadLine does that).
std::string ReadEntry() {
  std::string line = platform::ReadLine();
  while (IsBlankEntry(line)) line = platform::ReadLine();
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
  // Over the menu's frame and the messages, which are on the screen already.
  platform::BeginFrame();
  DrawGameChoiceRows(TerminalScreen(), messages, games);
  platform::EndFrame();
  const std::string entry = ReadEntry();
  messages.Add(kGameNumberPrompt + entry);
  const int gameNumber = GameNumberFromEntry(entry);
  say("Joining game #" + std::to_string(gameNumber) + " to start...");
  say("");
  session.SetGameNumber(gameNumber);
  WatchGame(session, gameNumber);
}
