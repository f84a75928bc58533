// Holding the counter: taking it, waiting for it, taking over a stale claim, giving it back.
#include "directory/counter_hold.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "directory/counter_file.h"
#include "directory/counter_folder.h"
#include "directory/stale_tokens.h"
#include "net/working_files.h"
#include "platform/clock.h"

namespace counter {
namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

std::int64_t Now() { return platform::MonotonicMillis(); }

int RandomBetween(int low, int high) {
  thread_local std::mt19937 generator(std::random_device{}());
  return std::uniform_int_distribution<int>(low, std::max(low, high))(generator);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A claim of ours that a look at the folder shows: one whose request seemed to fail but
// went through (the reply was lost and the request was made again).
const Token* OwnToken(const std::vector<Token>& tokens, const std::vector<std::string>& ours) {
  for (const Token& token : tokens) {
    if (Contains(ours, token.name)) return &token;
  }
  return nullptr;
}

}  // namespace

CounterHold::CounterHold(platform::RemoteFolder& folder, HoldTiming timing)
    : folder_(folder), timing_(timing) {}

CounterHold::~CounterHold() { Release(); }

CounterHold::Outcome CounterHold::Take(bool createIfAbsent) {
  Release();
  failure_ = {};
  const std::int64_t start = Now();
  StaleTokenWatch watch(timing_.staleMillis);
  std::vector<std::string> tried;
  bool renamingChecked = false;
  for (;;) {
    const std::string claim = ClaimName(NewHolderId());
    tried.push_back(claim);
    const RemoteResult renamed = folder_.Rename(files::kCounter, claim);
    if (renamed) return Hold(claim, false);
    if (renamed.status == RemoteStatus::kRefused) {
      // A refusal is either the account's (read-only, say) or a race lost to a host that
      // put the counter back just as the server was asked whether it was there.
      if (!renamingChecked && !AccountMayRename()) return Fail(Outcome::kUnlockable, renamed);
      renamingChecked = true;
      if (Now() - start >= timing_.giveUpMillis) return Fail(Outcome::kFailed, renamed);
      BackOff();
      continue;
    }
    if (renamed.status != RemoteStatus::kNoSuchFile) return Fail(Outcome::kFailed, renamed);

    // No "games.txt": held by another host, or no game in progress.
    CounterSighting sighting;
    const RemoteResult looked = LookAtCounter(folder_, sighting);
    if (!looked) return Fail(Outcome::kFailed, looked);
    if (const Token* own = OwnToken(sighting.tokens, tried)) return Hold(own->name, false);
    if (!sighting.counterListed) {
      Outcome outcome = Outcome::kFailed;
      if (sighting.tokens.empty()) {
        if (!createIfAbsent) return Outcome::kNoCounter;
        if (TryCreate(claim, outcome) != Created::kBusy) return outcome;
      } else {
        watch.See(sighting.tokens, Now());
        if (TakeOverStale(claim, watch.Stale(Now()), outcome)) return outcome;
      }
    }
    if (Now() - start >= timing_.giveUpMillis) {
      return Fail(Outcome::kFailed, RemoteResult::Failure(RemoteStatus::kTimedOut));
    }
    BackOff();
  }
}

CounterHold::Outcome CounterHold::Hold(const std::string& claim, bool created) {
  claim_ = claim;
  created_ = created;
  heldSince_ = Now();
  if (created) return Outcome::kHeld;  // the local copy holds the 0 that was uploaded
  const RemoteResult fetched = DownloadToLocalCopy(folder_, claim_);
  if (fetched) return Outcome::kHeld;
  Release();
  return Fail(fetched.status == RemoteStatus::kLocalFileError ? Outcome::kCannotOpenLocal
                                                              : Outcome::kFailed,
              fetched);
}

// Uploads a counter of 0 as the claim, then makes sure that no other host did the same and
// that no counter appeared meanwhile.
CounterHold::Created CounterHold::TryCreate(const std::string& claim, Outcome& outcome) {
  if (!Write(files::kCounter, 0)) {
    outcome = Outcome::kCannotCreateLocal;
    return Created::kFailed;
  }
  const RemoteResult put = folder_.Write(files::kCounter, claim);
  if (!put) {
    // A part of it may have arrived; if it stays, it is taken over once stale.
    static_cast<void>(folder_.Delete(claim));
    const bool refused = put.status == RemoteStatus::kRefused;
    outcome = Fail(refused ? Outcome::kUnlockable : Outcome::kFailed, put);
    return Created::kFailed;
  }
  CounterSighting sighting;
  const RemoteResult looked = LookAtCounter(folder_, sighting);
  const bool alone = looked && !sighting.counterListed && sighting.tokens.size() == 1 &&
                     sighting.tokens.front().name == claim;
  if (alone) {
    outcome = Hold(claim, true);
    return Created::kHeld;
  }
  // Not ours alone: whatever this removal meets, the other host's counter stands.
  static_cast<void>(folder_.Delete(claim));
  if (!looked) {
    outcome = Fail(Outcome::kFailed, looked);
    return Created::kFailed;
  }
  return Created::kBusy;
}

// Takes over the stale token that holds the count, if there is one; false when there is
// none or another host took it first.
bool CounterHold::TakeOverStale(const std::string& claim, const std::vector<Token>& stale,
                                Outcome& outcome) {
  const std::optional<Token> chosen = TokenHoldingTheCount(stale);
  if (!chosen) return false;
  const RemoteResult renamed = folder_.Rename(chosen->name, claim);
  // Gone, or refused because it came back as the server was asked: another host was first.
  if (renamed.status == RemoteStatus::kNoSuchFile || renamed.status == RemoteStatus::kRefused) {
    return false;
  }
  if (!renamed) {
    outcome = Fail(Outcome::kFailed, renamed);
    return true;
  }
  // The other stale ones are left-overs of holders that went away.
  for (const Token& token : stale) {
    // A left-over that stays is removed by the next host that takes one over.
    if (token.name != chosen->name) static_cast<void>(folder_.Delete(token.name));
  }
  outcome = Hold(claim, false);
  return true;
}

CounterHold::Given CounterHold::GiveBack() {
  const std::optional<Token> held = TokenOf(claim_);
  if (!held) return GiveBackFailed(RemoteResult::Failure(RemoteStatus::kNoSuchFile));
  const std::string next = NextName(held->id);
  const RemoteResult put = folder_.Write(files::kCounter, next);
  if (!put) {
    // A part of it may have arrived; if it stays, it is taken over once stale.
    static_cast<void>(folder_.Delete(next));
    Release();
    return GiveBackFailed(put);
  }
  const Given given = GiveUpClaim();
  if (given != Given::kDone) {
    // The change counts for nothing; a next count that stays is a stale left-over.
    if (given == Given::kLost) static_cast<void>(folder_.Delete(next));
    return given;
  }
  // Should this fail, the next count stays and a later host takes it over: the new count
  // is the counter either way. A server that renames nothing gets the count uploaded.
  if (folder_.Rename(next, files::kCounter).status == RemoteStatus::kRefused &&
      folder_.Write(files::kCounter, files::kCounter)) {
    // The counter holds the new count; a next count that stays is a stale left-over.
    static_cast<void>(folder_.Delete(next));
  }
  return Given::kDone;
}

CounterHold::Given CounterHold::GiveBackRemoved() {
  if (claim_.empty()) return GiveBackFailed(RemoteResult::Failure(RemoteStatus::kNoSuchFile));
  return GiveUpClaim();
}

// Deletes the claim: the moment a change counts. A claim found gone was taken over by
// another host, unless that cannot have happened yet (no host sees a claim stale before
// the time-out has passed since it was made): then our own deletion, made again after a
// lost reply, found it gone.
CounterHold::Given CounterHold::GiveUpClaim() {
  const RemoteResult removed = folder_.Delete(claim_);
  const bool tooSoonForTakeOver = Now() - heldSince_ < timing_.staleMillis;
  if (removed || (removed.status == RemoteStatus::kNoSuchFile && tooSoonForTakeOver)) {
    claim_.clear();
    return Given::kDone;
  }
  claim_.clear();
  if (removed.status == RemoteStatus::kNoSuchFile) return Given::kLost;
  // Unknown whether the deletion happened. Whatever is left (the claim, a next count)
  // holds a consistent count and is taken over once it is stale.
  return GiveBackFailed(removed);
}

// Puts up a probe, renames it and deletes it again.
bool CounterHold::AccountMayRename() {
  const std::string probe = ProbeName(NewHolderId());
  const std::string moved = probe + ".moved";
  if (!Write(files::kCounter, 0)) return false;
  if (!folder_.Write(files::kCounter, probe)) {
    // A probe is no token: one that stays harms no count.
    static_cast<void>(folder_.Delete(probe));
    return false;
  }
  const bool renamed = folder_.Rename(probe, moved).ok();
  static_cast<void>(folder_.Delete(renamed ? moved : probe));  // no token: harmless
  return renamed;
}

// A second try where the first failed for another reason than the claim being gone: the
// request may have found the connection closed by a server that went away and came back.
void CounterHold::Release() {
  if (claim_.empty()) return;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const RemoteResult back =
        created_ ? folder_.Delete(claim_) : folder_.Rename(claim_, files::kCounter);
    if (back || back.status == RemoteStatus::kNoSuchFile) break;
  }
  claim_.clear();
}

CounterHold::Outcome CounterHold::Fail(Outcome outcome, RemoteResult why) {
  failure_ = why;
  return outcome;
}

CounterHold::Given CounterHold::GiveBackFailed(RemoteResult why) {
  failure_ = why;
  return Given::kFailed;
}

void CounterHold::BackOff() {
  platform::SleepMillis(RandomBetween(timing_.backOffMinMillis, timing_.backOffMaxMillis));
}

}  // namespace counter
