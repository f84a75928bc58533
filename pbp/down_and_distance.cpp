// The down-and-distance panel: the down word and the distance to go, read from the play
// text, printed at the cursor as five lines below a leading newline.
//
// A text of an unexpected shape (nothing after the "!", no "and", "and" too near the
// start for the "<down> and" prefix to be cut, too short a remainder) gets an empty
// distance; the other lines of the panel are printed as always.
#include "pbp/down_and_distance.h"

#include <iostream>

#include "pbp/text_search.h"

namespace {

// A down word, its ordinal line, and how much of the text is kept as the down.
struct Down {
  const char* word;
  const char* ordinal;
  long long keep;
};
constexpr Down kDowns[] = {
    {"First", "  1st", 6}, {"Second", "  2nd", 7}, {"Third", "  3rd", 6}, {"Fourth", "  4th", 7}};

// The characters at the end of the distance text that are not part of the distance.
constexpr long long kDistanceTail = 8;
// The number of characters of the distance itself.
constexpr long long kDistanceWidth = 2;

void PrintLine(const std::string& line) { std::cout << line << std::endl; }

// The text from the first down word on (words tried in their fixed order), past a "!",
// past one leading newline; nothing when the text has no down word.
bool CutToDown(std::string& text) {
  for (const auto& down : kDowns) {
    const auto found = text.find(down.word);
    if (found == std::string::npos) continue;
    text.erase(0, found);
    const auto bang = text.find('!');
    if (bang != std::string::npos) text.erase(0, bang + 1);
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    return true;
  }
  return false;
}

// The down word and the character after it; `number` is 1 to 4, or 0 when none matched.
std::string ReadDown(std::string text, int& number) {
  number = 0;
  for (int i = 0; i < 4; ++i) {
    if (pbp::Contains(text, kDowns[i].word)) {
      text = pbp::KeepFront(text, kDowns[i].keep);
      number = i + 1;
    }
  }
  return text;
}

// The distance: "GOAL", or the one or two characters before the text's last eight, once
// the "<down> and" prefix is cut.
std::string ReadDistance(std::string text, int downNumber) {
  if (pbp::Contains(text, "goal")) return "GOAL";
  const auto andAt = text.find("and");
  if (andAt == std::string::npos) return std::string();
  const long long q = static_cast<long long>(andAt);
  const long long first = q - ((downNumber == 1 || downNumber == 3) ? 6 : 7);
  if (first < 0) return std::string();
  text = pbp::Slice(text, 0, first) + pbp::DropFront(text, first + q + 3);
  text = pbp::KeepFront(text, static_cast<long long>(text.size()) - kDistanceTail);
  if (static_cast<long long>(text.size()) > kDistanceWidth) {
    text = pbp::DropFront(text, static_cast<long long>(text.size()) - kDistanceWidth);
    if (text.front() == ' ') text.erase(0, 1);
  }
  return text;
}

}  // namespace

void DrawDownAndDistance(std::string playText) {
  std::string text = playText;
  if (!CutToDown(text)) return;
  int downNumber = 0;
  const std::string down = ReadDown(text, downNumber);
  const std::string distance = ReadDistance(text, downNumber);

  PrintLine("");
  PrintLine("  Down");
  for (const auto& candidate : kDowns) {
    if (!pbp::Contains(down, candidate.word)) continue;
    PrintLine(candidate.ordinal);
    PrintLine("");
  }
  PrintLine("  Dist");
  PrintLine(distance == "GOAL" ? "  " + distance : "   " + distance);
}
