// The catch-up view's rows.
#include "display/catch_up_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/quarter_text.h"
#include "display/scoreboard.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "display/word_wrap.h"
#include "platform/console.h"

namespace {

// The latest plays keep rows for three lines and "N earlier" when they have that many.
constexpr int kLeastLatestRows = 4;
// Rows that are not list lines: the two headings and the empty row above each.
constexpr int kSectionRows = 4;
constexpr int kClockWidth = 5;
// Where the rows after an entry's first start: a scoring entry's under its kind.
constexpr int kScoringIndent = 12;
constexpr int kPlayIndent = 4;
constexpr const char* kNothing = "  None so far.";

// A list's entries (each the rows it wraps onto), newest last, how many came before
// them, and how many of them lie below the rows shown.
struct Listed {
  std::vector<std::vector<std::string>> entries;
  long long earlier = 0;
  int scroll = 0;
};

// The text's first line.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

const char* KindWord(BigPlay bigPlay) {
  switch (bigPlay) {
    case BigPlay::kTouchdown:
      return "TD";
    case BigPlay::kFieldGoal:
      return "FG";
    case BigPlay::kSafety:
      return "Safety";
    case BigPlay::kInterception:
      return "Interception";
    case BigPlay::kFumble:
      break;
  }
  return "Fumble";
}

int RowsOf(const Listed& listed, std::size_t from, std::size_t to) {
  int rows = 0;
  for (std::size_t i = from; i < to; ++i) rows += static_cast<int>(listed.entries[i].size());
  return rows;
}

// The rows a list wants: all its entries, and one more for "N earlier" when there are
// earlier ones.
int WantedRows(const Listed& listed) {
  if (listed.entries.empty() && listed.earlier == 0) return 1;  // "None so far."
  return std::min(RowsOf(listed, 0, listed.entries.size()), Canvas::kMaxRows) +
         (listed.earlier > 0 ? 1 : 0);
}

// The entries that a list of `rows` rows shows, [first, last), with `scroll` entries
// below them: as many as fit above the scrolled end, less a row for "N earlier" when some
// lie above and one for "N later" when some lie below.
void ShownEntries(const Listed& listed, int rows, int scroll, std::size_t& first,
                  std::size_t& last) {
  const std::size_t count = listed.entries.size();
  last = count - std::min<std::size_t>(static_cast<std::size_t>(std::max(scroll, 0)), count);
  const int room = rows - (last < count ? 1 : 0);
  first = last;
  int used = 0;
  while (first > 0 && used + static_cast<int>(listed.entries[first - 1].size()) <= room) {
    used += static_cast<int>(listed.entries[--first].size());
  }
  if (first > 0 || listed.earlier > 0) {  // "N earlier" takes a row
    while (first < last && used + 1 > room) used -= static_cast<int>(listed.entries[first++].size());
  }
}

// Puts the list in at most `rows` rows from `row` on. Returns the row after it.
int PutList(Canvas& canvas, int row, const Listed& listed, int rows) {
  const unsigned char normal = colours::kNormal;
  const int width = canvas.Columns() - 1;
  if (listed.entries.empty() && listed.earlier == 0) {
    canvas.Put(0, row, kNothing, normal, width);
    return row + 1;
  }
  std::size_t first = 0;
  std::size_t last = 0;
  ShownEntries(listed, rows, listed.scroll, first, last);
  const long long earlier = listed.earlier + static_cast<long long>(first);
  if (earlier > 0) canvas.Put(0, row++, "  " + std::to_string(earlier) + " earlier", normal, width);
  for (std::size_t i = first; i < last; ++i) {
    for (const std::string& text : listed.entries[i]) canvas.Put(0, row++, text, normal, width);
  }
  const std::size_t later = listed.entries.size() - last;
  if (later > 0) canvas.Put(0, row++, "  " + std::to_string(later) + " later", normal, width);
  return row;
}

void PutHeading(Canvas& canvas, const ScoreboardState& heading, const Status& status) {
  const unsigned char frame = colours::kFrame;
  canvas.Put(0, screen::kTitleRow, std::string(screen::kRowWidth, ' '), frame);
  canvas.Put(0, screen::kTitleRow, std::string(kProductName) + std::string(kVersionText), frame);
  PutTitleWithScore(canvas, heading.score);
  canvas.Put(0, screen::kStatusRow, std::string(screen::kRowWidth, ' '), frame);
  const std::string values =
      "  Qtr " + QuarterText(heading.quarter) + "   Time " + Printable(heading.clock, kClockWidth);
  canvas.Put(0, screen::kStatusRow, values, frame, screen::kRowWidth);
  PutStatus(canvas, status);
}

std::vector<std::string> Wrapped(const std::string& line, const Canvas& canvas, int indent) {
  return WrapWords(FirstLine(line), canvas.Columns() - 1, indent, kMostEntryRows);
}

Listed BigPlays(const CatchUpReading& reading, const Canvas& canvas) {
  Listed listed{{}, std::max(reading.earlierBigPlays, 0LL)};
  for (const BigPlayEntry& entry : reading.bigPlays) {
    listed.entries.push_back(Wrapped(ScoringEntryText(entry), canvas, kScoringIndent));
  }
  return listed;
}

Listed LatestPlays(const CatchUpReading& reading, const Canvas& canvas) {
  Listed listed{{}, std::max(reading.earlierLatest, 0LL)};
  for (const std::string& play : reading.latestPlays) {
    listed.entries.push_back(Wrapped("  " + FirstLine(play), canvas, kPlayIndent));
  }
  return listed;
}

// The most a list can be scrolled in `rows` rows: until its first entry is shown.
int MostScroll(const Listed& listed, int rows) {
  int scroll = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  while (scroll < static_cast<int>(listed.entries.size())) {
    ShownEntries(listed, rows, scroll, first, last);
    if (first == 0) break;
    ++scroll;
  }
  return scroll;
}

}  // namespace

std::string ScoringEntryText(const BigPlayEntry& entry) {
  std::string clock = Printable(entry.clock, kClockWidth);
  clock.insert(0, static_cast<std::size_t>(kClockWidth) - clock.size(), ' ');
  std::string line = "  " + QuarterField(entry.quarter) + " " + clock + "  " + KindWord(entry.bigPlay);
  if (!entry.team.empty()) line += " " + Printable(entry.team);
  line += "  " + FirstLine(entry.firstLine);
  if (!entry.score.empty()) line += "  " + Printable(entry.score);
  return line;
}

int ScrolledBy(ScrollKey key, const CatchUpScroll& view) {
  int scroll = view.scroll;
  switch (key) {
    case ScrollKey::kUp:
      ++scroll;
      break;
    case ScrollKey::kDown:
      --scroll;
      break;
    case ScrollKey::kPageUp:
      scroll += std::max(view.page, 1);
      break;
    case ScrollKey::kPageDown:
      scroll -= std::max(view.page, 1);
      break;
    case ScrollKey::kHome:
      scroll = view.most;
      break;
    case ScrollKey::kEnd:
      scroll = 0;
      break;
  }
  return std::clamp(scroll, 0, view.most);
}

CatchUpScroll DrawCatchUpScreen(ScreenSize size, const ScoreboardState& heading,
                                const CatchUpReading& reading, const Status& status,
                                int scroll) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return CatchUpScroll{scroll, scroll, 1};
  }
  Canvas canvas(size);
  PutHeading(canvas, heading, status);
  Listed bigPlays = BigPlays(reading, canvas);
  const Listed latest = LatestPlays(reading, canvas);
  const int hintRow = canvas.Rows() - 1;
  const int listRows = hintRow - (screen::kStatusRow + 1) - kSectionRows;
  const int latestRows =
      std::min(WantedRows(latest), std::max(kLeastLatestRows, listRows - WantedRows(bigPlays)));
  const int bigRows = listRows - latestRows;
  CatchUpScroll view;
  view.most = MostScroll(bigPlays, bigRows);
  view.scroll = std::clamp(scroll, 0, view.most);
  bigPlays.scroll = view.scroll;
  std::size_t first = 0;
  std::size_t last = 0;
  ShownEntries(bigPlays, bigRows, view.scroll, first, last);
  view.page = static_cast<int>(last - first);
  const unsigned char normal = colours::kNormal;
  int row = screen::kStatusRow + 2;
  canvas.Put(0, row++, "Scoring and turnovers", normal);
  row = PutList(canvas, row, bigPlays, bigRows) + 1;
  canvas.Put(0, row++, "Latest plays", normal);
  PutList(canvas, row, latest, latestRows);
  canvas.Put(0, hintRow, kCatchUpHint, normal);
  canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  DrawCanvas(canvas);
  return view;
}

void DrawCatchUpStatusRow(ScreenSize size, const ScoreboardState& heading, const Status& status) {
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  PutHeading(canvas, heading, status);
  canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  DrawCanvasRows(canvas, screen::kStatusRow, screen::kStatusRow);
}
