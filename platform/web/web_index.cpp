// Reading an index page: nginx's JSON listing, or the links of an HTML page.
#include "platform/web/web_index.h"

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/ftp/ftp_words.h"

namespace platform::web {
namespace {

// More entries than this are no folder of games: the rest are left out.
constexpr std::size_t kMaxEntries = 100000;
// Counted in bytes of the decoded name, so a UTF-8 letter outside ASCII takes two or more of them.
constexpr std::size_t kMaxNameLength = 255;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Changes ASCII letters only; the bytes of a UTF-8 character pass through as they are, whatever
// the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The digit's value from 0 to 15, or -1 for any other character, which callers test before they
// compute with it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A name to keep: a plain file name, nothing that a link into another place would be.
bool IsFolderFileName(std::string_view name) {
  // Callers pass names already decoded, so an escaped %3F or %23 is refused just as a bare ? or #
  // is.
  return name.size() <= kMaxNameLength && ftp::IsPlainFileName(name) &&
         name.find_first_of("?#") == std::string_view::npos;
}

void Add(RemoteListing& entries, std::set<std::string>& seen, std::string name,
         RemoteFileInfo info) {
  // The insertion stands last, so that only accepted names enter the set. Of two entries with one
  // name the first stays, with its size and time.
  if (entries.size() >= kMaxEntries || !IsFolderFileName(name) || !seen.insert(name).second) {
    return;
  }
  entries.push_back({std::move(name), info});
}

// ---- JSON

// The string that starts at `at` (a '"'), its escapes read; `at` ends past it. Non-ASCII
// \u escapes become '?', which no plain name of a game holds.
bool ReadJsonString(std::string_view text, std::size_t& at, std::string& value) {
  value.clear();
  if (at >= text.size() || text[at] != '"') return false;
  for (++at; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++at >= text.size()) return false;
    switch (text[at]) {
      case 'u': {
        // The four digits lie at at + 1 to at + 4, so the last of them must still be inside the
        // text.
        if (at + 4 >= text.size()) return false;
        int code = 0;
        for (std::size_t i = 1; i <= 4; ++i) {
          const int digit = HexValue(text[at + i]);
          if (digit < 0) return false;
          code = code * 16 + digit;
        }
        value += code < 0x80 ? static_cast<char>(code) : '?';
        // Stops on the last digit; the loop's own step moves past it.
        at += 4;
        break;
      }
      case 'n': value += '\n'; break;
      case 't': value += '\t'; break;
      case 'r': value += '\r'; break;
      case 'b': value += '\b'; break;
      case 'f': value += '\f'; break;
      default: value += text[at]; break;  // \" \\ \/
    }
  }
  return false;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// A number or a bare word (true, null): its text; `at` ends past it.
std::string ReadJsonWord(std::string_view text, std::size_t& at) {
  // May come back empty, as for a value left out before a comma; SizeOf reads that as unknown.
  const std::size_t start = at;
  while (at < text.size() && text[at] != ',' && text[at] != '}' && !IsBlank(text[at])) ++at;
  return std::string(text.substr(start, at - start));
}

std::int64_t SizeOf(const std::string& word) {
  // Eighteen digits stay below the 64-bit limit of about 9.2 * 10^18, so the sum below cannot
  // overflow. A sign, a fraction or an exponent makes the size unknown, not the entry invalid.
  if (word.empty() || word.size() > 18) return kUnknown;
  std::int64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return kUnknown;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One object's fields; `at` ends past its '}'. False when it does not hold together.
bool ReadJsonEntry(std::string_view text, std::size_t& at, RemoteListing& entries,
                   std::set<std::string>& seen) {
  std::string name, type, mtime, key, value;
  std::int64_t size = kUnknown;
  ++at;  // '{'
  for (;;) {
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == '}') break;
    if (!ReadJsonString(text, at, key)) return false;
    SkipBlanks(text, at);
    if (at >= text.size() || text[at] != ':') return false;
    ++at;
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == '"') {
      if (!ReadJsonString(text, at, value)) return false;
    } else {
      value = ReadJsonWord(text, at);
    }
    // Fields may come in any order and unknown ones are read past; of a repeated key the last
    // value counts.
    if (key == "name") name = value;
    if (key == "type") type = value;
    if (key == "mtime") mtime = value;
    if (key == "size") size = SizeOf(value);
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == ',') ++at;
    if (at >= text.size()) return false;
  }
  ++at;  // '}'
  // A folder, or an entry without a type, is passed over without failing the listing: `at` is
  // already behind it.
  if (type != "file") return true;
  RemoteFileInfo info;
  info.size = size;
  // curl_getdate gives -1 for a date it cannot read; the file is then still listed, without a
  // time.
  const time_t when = mtime.empty() ? -1 : curl_getdate(mtime.c_str(), nullptr);
  if (when >= 0) {
    info.modified = static_cast<std::int64_t>(when);
    info.modifiedResolution = kExactTime;
  }
  Add(entries, seen, name, info);
  return true;
}

// One malformed object fails the whole listing and may leave earlier entries behind, which
// ReadIndexPage clears. What follows the closing ']' is not looked at.
bool ReadJsonListing(std::string_view text, RemoteListing& entries) {
  std::set<std::string> seen;
  std::size_t at = 0;
  SkipBlanks(text, at);
  if (at >= text.size() || text[at] != '[') return false;
  ++at;
  for (;;) {
    SkipBlanks(text, at);
    if (at >= text.size()) return false;
    if (text[at] == ']') return true;
    if (text[at] == ',') {
      ++at;
      continue;
    }
    if (text[at] != '{' || !ReadJsonEntry(text, at, entries, seen)) return false;
  }
}

// ---- HTML

// The text of an href's value with its %XX escapes and its character entities read.
std::string Unescaped(std::string_view value) {
  // One pass, so decoded text is never decoded again: %26amp; becomes &amp; and stays so.
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // %20 gives 2 * 16 + 0 = 32, a space. A % without two hex digits after it is kept as a plain
    // character.
    if (c == '%' && i + 2 < value.size() && HexValue(value[i + 1]) >= 0 &&
        HexValue(value[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(value[i + 1]) * 16 + HexValue(value[i + 2]));
      i += 2;
    } else if (c == '&') {
      const std::size_t end = value.find(';', i);
      const std::string_view entity =
          end == std::string_view::npos ? std::string_view() : value.substr(i, end - i + 1);
      if (entity == "&amp;") out += '&';
      else if (entity == "&lt;") out += '<';
      else if (entity == "&gt;") out += '>';
      else if (entity == "&quot;") out += '"';
      else if (entity == "&#39;" || entity == "&apos;") out += '\'';
      else { out += c; continue; }
      // On the ';', which the loop then steps over. An unknown entity skips this: its & is copied
      // and the rest follows as ordinary text.
      i = end;
    } else {
      out += c;
    }
  }
  return out;
}

// Finds "href" (in any case) from `at` on; the position past it, or npos.
std::size_t FindHref(std::string_view page, std::size_t at) {
  // The sum is on the left because page.size() - 4 would wrap round on a page shorter than four
  // bytes.
  for (; at + 4 <= page.size(); ++at) {
    if (Lower(page[at]) == 'h' && Lower(page[at + 1]) == 'r' && Lower(page[at + 2]) == 'e' &&
        Lower(page[at + 3]) == 'f') {
      return at + 4;
    }
  }
  return std::string_view::npos;
}

bool ReadHtmlLinks(std::string_view page, RemoteListing& entries) {
  std::set<std::string> seen;
  bool anyLink = false;
  std::size_t at = 0;
  while ((at = FindHref(page, at)) != std::string_view::npos) {
    SkipBlanks(page, at);
    // The word alone, as in running text, is no link; the search goes on from here.
    if (at >= page.size() || page[at] != '=') continue;
    ++at;
    SkipBlanks(page, at);
    if (at >= page.size()) break;
    std::size_t end;
    if (page[at] == '"' || page[at] == '\'') {
      // Only the same kind of quote closes the value. Without one the page is cut off: the loop
      // ends and the links found before it stay.
      end = page.find(page[at], at + 1);
      ++at;
    } else {
      end = at;
      while (end < page.size() && !IsBlank(page[end]) && page[end] != '>') ++end;
    }
    if (end == std::string_view::npos) break;
    // Set before the name is judged, so a page whose only link is ../ still counts as an index
    // page, of an empty folder.
    anyLink = true;
    std::string target = Unescaped(page.substr(at, end - at));
    // ./a.zip and a.zip name the same file; with the prefix gone, the set sees them as one.
    if (target.rfind("./", 0) == 0) target.erase(0, 2);
    Add(entries, seen, std::move(target), {});
    // Resumes behind the value, so an "href" inside a target is not taken for another link.
    at = end;
  }
  return anyLink;
}

}  // namespace

bool ReadIndexPage(std::string_view page, RemoteListing& entries) {
  entries.clear();
  std::size_t at = 0;
  SkipBlanks(page, at);
  // The first character that is not blank decides the format; a broken JSON listing is not tried
  // again as HTML.
  if (at < page.size() && page[at] == '[') {
    if (ReadJsonListing(page, entries)) return true;
    entries.clear();
    return false;
  }
  if (ReadHtmlLinks(page, entries)) return true;
  entries.clear();
  return false;
}

}  // namespace platform::web
