// Choosing a game to watch: the count, the list of games, the prompt, and the game.
#include "spectator/find_game.h"

#include <deque>
#include <string>
#include <vector>

#include "directory/game_counter.h"
#include "directory/game_list.h"
#include "display/canvas.h"
#include "display/game_list.h"
#include "display/message_area.h"
#include "display/screen_size.h"
#include "net/game_session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/remote_result.h"
#include "spectator/game_choice.h"
#include "spectator/watch_game.h"

namespace {

constexpr int kNothingToWatchPauseMillis = 2000;

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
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
  // The count's lines without the empty ones that spaced them below the field.
  std::vector<std::string> heading;
  for (const std::string& line : messages.Lines()) {
    if (!line.empty()) heading.push_back(line);
  }
  const int gameNumber = ChooseGame(heading, games);
  if (gameNumber == 0) return;  // back to the menu, which draws itself anew
  // The frame with the ball at midfield again, and the joining message below it: another
  // screen, drawn whole.
  ForgetDrawnFrame();
  messages.Clear();
  messages.Add("Joining game #" + std::to_string(gameNumber) + " to start...");
  messages.Add("");
  platform::BeginFrame();
  DrawMessageScreen(TerminalScreen(), messages);
  platform::EndFrame();
  session.SetGameNumber(gameNumber);
  WatchGame(session, gameNumber);
}
