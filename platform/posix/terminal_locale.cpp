// Whether the terminal shows UTF-8, as the locale's settings in the environment say.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/console.h"

namespace platform {
namespace {

// The locale that decides the character set: the first of LC_ALL, LC_CTYPE and LANG that
// is set and not empty; "" (the C locale) when none is.
std::string CharacterLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace

// "en_US.UTF-8", "C.utf8", "de_DE.UTF-8@euro": the character set after the dot.
bool TerminalShowsUtf8() {
  std::string locale = CharacterLocale();
  std::transform(locale.begin(), locale.end(), locale.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return false;
  const std::string charset = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  return charset == "utf-8" || charset == "utf8";
}

}  // namespace platform
