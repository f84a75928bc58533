// Holding the games counter while it is updated, so that two hosts never change it at the
// same time.
//
// The server offers one step that succeeds for one client only: renaming a file that is
// there (of two clients renaming the same name away, the second finds it gone). A host
// takes the counter by renaming "games.txt" to a claim of its own (counter_names.h),
// downloads the claim, and gives the counter back changed:
//   1. uploads the new count as its next count,
//   2. deletes its claim (this is the moment the change counts: a holder that was taken
//      over finds its claim gone and changes nothing),
//   3. renames its next count to "games.txt".
// The last game's end deletes the claim instead (no counter: no game in progress).
//
// "games.txt" missing means either that no game is in progress or that another host holds
// the counter. A look at the folder's names tells which: a claim or next count there means
// "held": the host waits a little (a random back-off) and tries again. One that stays
// under the same name for the time-out (5 s) belongs to a holder that went away; the host
// takes it over by renaming it to a claim of its own (again one winner) and removes the
// other stale ones. No claim and no next count means no counter; a host that must make the
// first one uploads a counter of 0 as its claim and then looks again: if another counter,
// claim or next count has appeared meanwhile, it deletes its claim and starts over after a
// back-off; otherwise its claim is the counter. (Of two hosts that upload and then look,
// the one that looks later always sees the other's claim.)
//
// Rules:
// - A claim lasts a fraction of a second: a few requests. Nothing lasting is added to the
//   server: "games.txt" keeps its name, format and meaning for older copies of the program.
// - A hold that was neither given back changed nor released is released when the object
//   goes: the claim is renamed back to "games.txt" unchanged (a counter of this host's own
//   making is deleted).
// - Messages are none: the games counter (game_counter.h) says what happened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "directory/counter_names.h"
#include "platform/remote_folder.h"
#include "platform/remote_result.h"

namespace counter {

// How long the waits last. The program keeps the defaults; tests pass shorter ones.
struct HoldTiming {
  int staleMillis = 5000;     // a token seen this long under one name has no live holder
  int backOffMinMillis = 20;  // a wait for a held counter lasts a random time in this range
  int backOffMaxMillis = 150;
  int giveUpMillis = 15000;  // waiting for the counter longer than this fails (timed out)
};

class CounterHold {
 public:
  enum class Outcome {
    kHeld,               // this host holds the counter; the local copy holds its count
    kNoCounter,          // no counter and no claim on the server; nothing is held
    kUnlockable,         // the server lets this account not rename or upload: nothing held
    kCannotCreateLocal,  // the local copy for a first counter cannot be written; nothing held
    kCannotOpenLocal,    // the downloaded count cannot be put in the local copy; released
    kFailed,             // the server could not be reached, or answered otherwise; released
  };

  // Where a change given back has got to.
  enum class Given {
    kDone,    // the new count (or the removal) is on the server
    kLost,    // another host took the counter over first: nothing of this change is there
    kFailed,  // a request failed; Failure() says why
  };

  explicit CounterHold(platform::RemoteFolder& folder, HoldTiming timing = {});
  ~CounterHold();
  CounterHold(const CounterHold&) = delete;
  CounterHold& operator=(const CounterHold&) = delete;

  // Takes the counter. With `createIfAbsent` a server without one gets a counter of 0,
  // held by this host (never kNoCounter then). Failure() says why for kUnlockable and
  // kFailed; on kFailed nothing on the server has changed.
  Outcome Take(bool createIfAbsent);

  // Gives the counter back holding what the local copy "games.txt" holds now.
  Given GiveBack();
  // Gives the counter back as no counter at all.
  Given GiveBackRemoved();
  // Puts the counter back as it was taken.
  void Release();

  const platform::RemoteResult& Failure() const { return failure_; }

 private:
  enum class Created { kHeld, kBusy, kFailed };

  Outcome Hold(const std::string& claim, bool created);
  Created TryCreate(const std::string& claim, Outcome& outcome);
  bool TakeOverStale(const std::string& claim, const std::vector<Token>& stale, Outcome& outcome);
  Given GiveUpClaim();
  bool AccountMayRename();
  Outcome Fail(Outcome outcome, platform::RemoteResult why);
  Given GiveBackFailed(platform::RemoteResult why);
  void BackOff();

  platform::RemoteFolder& folder_;
  HoldTiming timing_;
  std::string claim_;           // this hold's claim; empty while nothing is held
  bool created_ = false;        // the claim is a first counter of this host's own making
  std::int64_t heldSince_ = 0;  // when the claim was taken or made (monotonic ms)
  platform::RemoteResult failure_;
};

}  // namespace counter
