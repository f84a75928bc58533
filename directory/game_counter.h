// The games counter on the server, "games.txt": how many games are in progress.
//
// A host that starts a game raises the count by one and takes the new value as its game
// number; when it leaves, the count goes down again and the game's published log is
// deleted. Spectators only read the count. Every operation works on the local copy of the
// same name, downloaded and uploaded through the session's folder, and gives its
// messages, one line each, to the sink it was made with (standard output by default).
//
// Rules:
// - The counter is held while it is changed (directory/counter_hold.h): hosts registering
//   or leaving at the same moment never read the same count, and two hosts never get the
//   same number. A server that does not let the account rename the counter (a read-only
//   account) gets the plain download, change and upload, as older copies of the program do.
// - Only the server's "no such file" means that there is no counter. Any other failure to
//   read it changes nothing on the server: RegisterGame hands out no number, CountGames
//   says that the server could not be reached.
// - A count outside 0..1000 is taken as damage: the next registration starts afresh at 1.
//   The counter is never written below 0, and a count below 0 is counted as 0.
// - A new game never takes a number whose published log is still on the server; the counter
//   then says the number handed out, so that the next host looks beyond it.
// - UnregisterGame deletes the game's published log whatever happened to the counter,
//   unless the server did not answer at all (timed out): it is not kept waiting twice.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "directory/counter_hold.h"
#include "platform/remote_folder.h"
#include "platform/remote_result.h"

// Where the counter's messages go, one line at a time, without its line end.
using CounterMessages = std::function<void(const std::string&)>;

// The default sink: the line on standard output, a line end and a flush.
void PrintCounterMessage(const std::string& line);

// What UnregisterGame achieved on the server.
struct UnregisterResult {
  platform::RemoteResult counter;  // lowering the count; success also when there was no counter
  platform::RemoteResult log;      // deleting the log; success also when it was not there
  bool ok() const { return counter.ok() && log.ok(); }
  // The first failure's result (the counter's before the log's); success when both worked.
  const platform::RemoteResult& Failure() const { return counter.ok() ? log : counter; }
};

class GameCounter {
 public:
  explicit GameCounter(platform::RemoteFolder& folder, CounterMessages say = PrintCounterMessage,
                       counter::HoldTiming timing = {});

  // Raises the count and returns the new game's number (1 to 1001, or the first number past
  // it without a published log). Nothing when the server could not be reached or the new
  // count could not be put on it: then "Unable to reach the server. Try again later." is
  // said and the count is as it was. (A server that does not let the account rename gets the
  // plain update: there a number comes also when its upload failed, "Failed to upload
  // games.txt".)
  std::optional<int> RegisterGame();

  // Lowers the count (deletes the counter when it was 1), then deletes the game's log.
  UnregisterResult UnregisterGame(int gameNumber);
  // The two steps of UnregisterGame on their own, for trying one of them again.
  platform::RemoteResult LowerCount();
  platform::RemoteResult RemoveGameLog(int gameNumber);

  // Says how many games are in progress and puts the count in `count` (0 for a count below
  // 0); 0 when there is no counter ("There are no games in progress.") or when the server
  // could not be reached ("Unable to reach the server."). The result says whether the
  // server's counter was read (kNoSuchFile when there is none).
  platform::RemoteResult CountGames(int& count);

 private:
  std::optional<int> RegisterUnlocked();
  platform::RemoteResult LowerUnlocked();
  platform::RemoteResult ReadServerCount();
  int ReadCountForUpdate();

  platform::RemoteFolder& folder_;
  CounterMessages say_;
  counter::HoldTiming timing_;
};
