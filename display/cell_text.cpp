// Reading UTF-8 into shown characters, and their widths.
#include "display/cell_text.h"

#include <algorithm>
#include <iterator>

#include "pbp/utf8.h"

namespace {

// Turns bytes into glyphs one or two columns wide, then measures and cuts text by those glyphs.
// Glyphs decodes the text and asks ColumnsOf for each code's width, which comes from the two range
// tables below. The text form of ColumnsOf and ShownText both walk the list Glyphs returns, and
// Shortened combines them, so a measured width and a cut text agree on what counts as a column.
// The only shared data are the constant tables.
constexpr char32_t kReplacement = U'?';

// Both ends are inclusive, so a lone character is a range whose first and last are equal.
struct Range {
  char32_t first;
  char32_t last;
};

// Characters that take no column: combining marks of the common scripts, zero-width and
// direction formatting, variation selectors, the byte order mark and tags.
constexpr Range kNoColumn[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x061C, 0x061C}, {0x064B, 0x065F},
    {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},
    {0x0711, 0x0711}, {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x0816, 0x082D},
    {0x0859, 0x085B}, {0x08D3, 0x0902}, {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948},
    {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x206F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB}, {0xE0000, 0xE0FFF},
};

// Characters that take two columns: East Asian wide and fullwidth, and the emoji blocks.
constexpr Range kTwoColumns[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B},
    {0x1F240, 0x1F248}, {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320},
    {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
    {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E},
    {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E},
    {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4},
    {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2},
    {0x1F6D5, 0x1F6D7}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Binary search, so a table has to stay in ascending order without overlaps; a range added out of
// place can make lookups miss. The search stops at the first range whose last is not below the
// code, the only one that can hold it. In kNoColumn, 0x0485 stops at {0x0483, 0x0489} and is
// inside; 0x0400 stops at the same range but lies before its first, so it is not.
template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t code) {
  const Range* end = std::end(ranges);
  const Range* at = std::lower_bound(std::begin(ranges), end, code,
                                     [](const Range& range, char32_t c) { return range.last < c; });
  // A code above the last range leaves `at` at the end, which must be ruled out before it is read.
  return at != end && at->first <= code;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

}  // namespace

int ColumnsOf(char32_t code) {
  // Zero is what makes Glyphs drop a character.
  if (IsControl(code) || InRanges(kNoColumn, code)) return 0;
  return InRanges(kTwoColumns, code) ? 2 : 1;
}

std::vector<Glyph> Glyphs(std::string_view text) {
  std::vector<Glyph> glyphs;
  // Each pass consumes at least one byte and adds at most one glyph, so the byte count is an upper
  // bound.
  glyphs.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const pbp::Utf8Sequence decoded = pbp::DecodeUtf8At(text, at);
    // Length 0 means no sequence could be read here. Stepping a single byte keeps the loop moving
    // and gives the following byte its own chance to start a character.
    if (decoded.length == 0) {
      glyphs.push_back({kReplacement, 1});
      ++at;
      continue;
    }
    at += decoded.length;
    const int columns = ColumnsOf(decoded.code);
    if (columns > 0) glyphs.push_back({decoded.code, columns});
  }
  return glyphs;
}

int ColumnsOf(std::string_view text) {
  int columns = 0;
  for (const Glyph& glyph : Glyphs(text)) columns += glyph.columns;
  return columns;
}

// The lead byte carries the sequence length and the top bits, and each following byte carries six
// more. U+00E9 takes the two-byte branch: 0xE9 >> 6 is 3, giving 0xC3, and the low six bits 0x29
// give 0xA9.
std::string Utf8(char32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return bytes;
}

std::string ShownText(std::string_view text, int columns) {
  std::string shown;
  int used = 0;
  for (const Glyph& glyph : Glyphs(text)) {
    // Stops at the first glyph that does not fit instead of trying narrower ones after it, so the
    // result is an unbroken beginning of the text. Two wide characters in 3 columns give one, with
    // a column left over.
    if (used + glyph.columns > columns) break;
    shown += Utf8(glyph.code);
    used += glyph.columns;
  }
  return shown;
}

std::string Shortened(std::string_view text, int columns) {
  if (columns <= 0) return "";
  // Text that fits still goes through ShownText, which drops controls and replaces undecodable
  // bytes.
  if (ColumnsOf(text) <= columns) return ShownText(text, columns);
  constexpr int kEllipsis = 3;
  if (columns <= kEllipsis) return std::string(static_cast<std::size_t>(columns), '.');
  // A 12-column text cut to 10 keeps up to 7 columns before the dots, or 6 if a wide character
  // would straddle the seventh.
  return ShownText(text, columns - kEllipsis) + "...";
}
