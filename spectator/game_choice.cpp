// The key loop of "Find a game": the highlight, the scrolling and the typed game number.
#include "spectator/game_choice.h"

#include <algorithm>
#include <csignal>
#include <vector>

#include "display/game_choice_screen.h"
#include "display/list_scroll.h"
#include "display/screen_size.h"
#include "platform/console.h"
#include "platform/line_editor.h"
#include "spectator/game_number_entry.h"

namespace {

// The second codes of the keys that move the highlight (console.h).
constexpr int kUp = 72;
constexpr int kDown = 80;
constexpr int kPageUp = 73;
constexpr int kPageDown = 81;
// A game number is short; longer typing is kept to this many characters.
constexpr std::size_t kLongestEntry = 64;

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
}

// The next key: both codes of a two-code key. Ctrl-C is the interrupt here.
std::vector<int> NextKey() {
  const int code = platform::ReadKey();
  if (code == platform::kKeyCtrlC) std::raise(SIGINT);
  if (code == platform::kKeyExtended || code == platform::kKeyFunction) {
    return {code, platform::ReadKey()};
  }
  return {code};
}

// The screen's state between keys.
class GameChoice {
 public:
  GameChoice(const std::vector<std::string>& heading, const std::vector<GameLine>& games)
      : scroll_(static_cast<int>(games.size())), editor_(kLongestEntry) {
    view_.heading = heading;
    view_.games = games;
    std::stable_sort(view_.games.begin(), view_.games.end(),
                     [](const GameLine& a, const GameLine& b) { return a.number < b.number; });
  }

  void Draw() {
    const int rows = GameChoiceListRows(TerminalScreen(), view_);
    scroll_.Fit(rows);
    view_.firstShown = scroll_.first();
    view_.highlighted = scroll_.highlighted();
    view_.typed = editor_.line();
    view_.cursor = editor_.cursor();
    platform::BeginFrame();
    DrawGameChoiceScreen(TerminalScreen(), view_);
    platform::EndFrame();
  }

  // Applies one key; true once the choice is made (`number`: the game, 0 for the menu).
  bool Apply(const std::vector<int>& key, int& number) {
    const int rows = GameChoiceListRows(TerminalScreen(), view_);
    if (key.size() == 2 && key[0] == platform::kKeyExtended && Move(key[1], rows)) return false;
    if (key[0] == platform::kKeyEnter) return Enter(number);
    if (key[0] == platform::kKeyEscape) {
      if (editor_.line().empty()) return Leave(number);
      editor_ = platform::LineEditor(kLongestEntry);
      return false;
    }
    editor_.Apply(key);
    return false;
  }

 private:
  bool Move(int second, int rows) {
    switch (second) {
      case kUp: scroll_.Up(rows); return true;
      case kDown: scroll_.Down(rows); return true;
      case kPageUp: scroll_.PageUp(rows); return true;
      case kPageDown: scroll_.PageDown(rows); return true;
      default: return false;
    }
  }

  bool Enter(int& number) {
    const std::string entry = editor_.line();
    editor_ = platform::LineEditor(kLongestEntry);
    if (IsBlankEntry(entry)) {
      if (scroll_.highlighted() < 0) return false;
      number = view_.games[static_cast<std::size_t>(scroll_.highlighted())].number;
      return true;
    }
    if (IsLeaveEntry(entry)) return Leave(number);
    number = GameNumberFromEntry(entry);
    if (number > 0) return true;
    view_.notice = "Not a game number: " + EntryShown(entry);
    return false;
  }

  static bool Leave(int& number) {
    number = 0;
    return true;
  }

  GameChoiceView view_;
  ListScroll scroll_;
  platform::LineEditor editor_;
};

}  // namespace

int ChooseGame(const std::vector<std::string>& heading, const std::vector<GameLine>& games) {
  GameChoice choice(heading, games);
  choice.Draw();
  for (;;) {
    if (platform::WaitForKeyToRead(-1) == platform::WaitResult::kScreenChanged) {
      platform::TakeScreenChange();
      choice.Draw();
      continue;
    }
    const std::vector<int> key = NextKey();
    if (key[0] == platform::kKeyNone) return 0;
    int number = 0;
    if (choice.Apply(key, number)) return number;
    choice.Draw();
  }
}
