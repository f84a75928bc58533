// Reading and telling apart the watched game's keys.
#include "spectator/watch_keys.h"

#include "display/leave_keys.h"
#include "platform/console.h"

namespace spectator {
namespace {

bool IsLeadCode(int code) {
  return code == platform::kKeyExtended || code == platform::kKeyFunction;
}

bool IsCatchUpKey(int low) { return low == 'S' || low == 's'; }

bool IsBackKey(int low) {
  return IsCatchUpKey(low) || low == platform::kKeyEnter || low == platform::kKeyEscape ||
         low == ' ';
}

}  // namespace

WatchKey MeaningOfKey(int code, bool catchUpShown) {
  if (code == platform::kKeyNone) return WatchKey::kNone;
  if (IsLeaveKey(code)) return WatchKey::kLeave;
  const int low = code & 0xFF;
  if (!catchUpShown) return IsCatchUpKey(low) ? WatchKey::kOpenCatchUp : WatchKey::kNone;
  return IsBackKey(low) ? WatchKey::kBackToScoreboard : WatchKey::kNone;
}

WatchKey ReadWatchKey(bool catchUpShown) {
  const int code = platform::ReadKey();
  if (IsLeadCode(code)) {
    // The second code comes with the first; a lone lead code (Ctrl-@ gives 0) has none.
    if (platform::KeyWaiting()) platform::ReadKey();
    return WatchKey::kNone;
  }
  return MeaningOfKey(code, catchUpShown);
}

}  // namespace spectator
