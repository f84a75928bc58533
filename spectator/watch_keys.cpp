// Reading and telling apart the watched game's keys.
#include "spectator/watch_keys.h"

#include "display/leave_keys.h"
#include "platform/console.h"

namespace spectator {
namespace {

// The second codes of the keys that scroll the catch-up view.
constexpr int kKeyUp = 72;
constexpr int kKeyDown = 80;
constexpr int kKeyPageUp = 73;
constexpr int kKeyPageDown = 81;
constexpr int kKeyHome = 71;
constexpr int kKeyEnd = 79;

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

WatchKey MeaningOfExtendedKey(int lead, int second, bool catchUpShown) {
  if (lead != platform::kKeyExtended || !catchUpShown) return WatchKey::kNone;
  switch (second) {
    case kKeyUp:
      return WatchKey::kScrollUp;
    case kKeyDown:
      return WatchKey::kScrollDown;
    case kKeyPageUp:
      return WatchKey::kPageUp;
    case kKeyPageDown:
      return WatchKey::kPageDown;
    case kKeyHome:
      return WatchKey::kScrollHome;
    case kKeyEnd:
      return WatchKey::kScrollEnd;
    default:
      return WatchKey::kNone;
  }
}

WatchKey ReadWatchKey(bool catchUpShown) {
  const int code = platform::ReadKey();
  if (IsLeadCode(code)) {
    // The second code comes with the first; a lone lead code (Ctrl-@ gives 0) has none.
    if (!platform::KeyWaiting()) return WatchKey::kNone;
    return MeaningOfExtendedKey(code, platform::ReadKey(), catchUpShown);
  }
  return MeaningOfKey(code, catchUpShown);
}

}  // namespace spectator
