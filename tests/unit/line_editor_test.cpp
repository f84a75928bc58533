// The line being typed at a prompt, edited key by key, on both builds: what each key does
// to the line and to the cursor, given the key codes as the key reads give them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/line_editor.h"

namespace {

struct EditorCase {
  std::vector<std::vector<int>> keys;
  std::string line;
  std::size_t cursor;
};

TEST(LineEditorTest, KeysChangeTheLineAndTheCursor) {
  const std::vector<int> left{224, 75}, right{224, 77}, home{224, 71}, end{224, 79};
  const std::vector<int> del{224, 83}, up{224, 72}, f1{0, 59};
  // The Windows console's keypad keys come after the lead code 0.
  const std::vector<int> padLeft{0, 75}, padHome{0, 71}, padDelete{0, 83};
  const EditorCase cases[] = {
      {{{'a'}, {'b'}, left, {'c'}}, "acb", 2},
      {{{'a'}, {'b'}, home, del, end}, "b", 1},
      {{{'a'}, up, f1, {27}, {13}, {200}}, "a", 1},
      {{{'a'}, {'b'}, {'c'}, left, {127}, right, right}, "ac", 2},
      {{{'a'}, {'b'}, {'c'}, {'d'}}, "abc", 3},  // the limit is 3
      {{{'a'}, {'b'}, {21}, {'c'}}, "c", 1},
      {{{'a'}, {'b'}, padLeft, {'c'}}, "acb", 2},
      {{{'a'}, {'b'}, padHome, padDelete}, "b", 0},
      {{{'a'}, {'b'}, {8}, {8}, {8}, {'c'}}, "c", 1},  // Ctrl-H, the Windows Backspace
  };
  for (const EditorCase& c : cases) {
    platform::LineEditor editor(3);
    for (const std::vector<int>& key : c.keys) editor.Apply(key);
    EXPECT_EQ(editor.line(), c.line);
    EXPECT_EQ(editor.cursor(), c.cursor) << c.line;
  }
}

}  // namespace
