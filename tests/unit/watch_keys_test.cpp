// What each key means on the watched game's two views: the scoreboard and the catch-up view.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "spectator/watch_keys.h"

namespace {

using spectator::MeaningOfKey;
using spectator::WatchKey;

struct KeyCase {
  int code;
  WatchKey onScoreboard;
  WatchKey onCatchUp;
};

TEST(WatchKeysTest, EachKeyMeansWhatItsViewSays) {
  const WatchKey none = WatchKey::kNone, leave = WatchKey::kLeave;
  const WatchKey open = WatchKey::kOpenCatchUp, back = WatchKey::kBackToScoreboard;
  const KeyCase cases[] = {
      {'B', leave, leave}, {'b', leave, leave}, {'Q', leave, leave}, {'q', leave, leave},
      {'S', open, back},   {'s', open, back},
      {platform::kKeyEnter, none, back}, {platform::kKeyEscape, none, back}, {' ', none, back},
      {'x', none, none},   {'5', none, none}, {platform::kKeyCtrlC, none, none},
      {0x13, none, none},  // Ctrl-S
      {0x100 + 's', open, back},  // compared by the low eight bits
      {0x100 + 'q', leave, leave},
      {platform::kKeyNone, none, none},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(MeaningOfKey(c.code, false), c.onScoreboard) << c.code;
    EXPECT_EQ(MeaningOfKey(c.code, true), c.onCatchUp) << c.code;
  }
}

}  // namespace

namespace {

// Up, Down, Page Up, Page Down, Home and End scroll the catch-up view; on the scoreboard,
// and as function keys (after 0), they do nothing.
TEST(WatchKeysTest, ArrowKeysScrollTheCatchUpView) {
  using spectator::MeaningOfExtendedKey;
  using spectator::WatchKey;
  const struct {
    int second;
    WatchKey onCatchUp;
  } cases[] = {{72, WatchKey::kScrollUp},   {80, WatchKey::kScrollDown},
               {73, WatchKey::kPageUp},     {81, WatchKey::kPageDown},
               {71, WatchKey::kScrollHome}, {79, WatchKey::kScrollEnd},
               {75, WatchKey::kNone},       {134, WatchKey::kNone}};
  for (const auto& c : cases) {
    EXPECT_EQ(MeaningOfExtendedKey(224, c.second, true), c.onCatchUp) << c.second;
    EXPECT_EQ(MeaningOfExtendedKey(224, c.second, false), WatchKey::kNone) << c.second;
    EXPECT_EQ(MeaningOfExtendedKey(0, c.second, true), WatchKey::kNone) << c.second;
  }
}

}  // namespace
