// Polling the keyboard for the leave keys without ever blocking the loop.
#include "display/leave_keys.h"

#include "platform/console.h"

namespace {

bool IsLeadCode(int code) {
  return code == platform::kKeyExtended || code == platform::kKeyFunction;
}

}  // namespace

bool IsLeaveKey(int code) {
  const int low = code & 0xFF;
  return low == 'B' || low == 'b' || low == 'Q' || low == 'q';
}

bool LeaveKeyPressed() {
  if (!platform::KeyWaiting()) return false;
  const int code = platform::ReadKey();
  if (IsLeadCode(code)) {
    // The second code comes with the first; a lone lead code (Ctrl-@ gives 0) has none.
    if (platform::KeyWaiting()) platform::ReadKey();
    return false;
  }
  return IsLeaveKey(code);
}
