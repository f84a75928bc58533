// std::cout's UTF-8 text handed to the console as UTF-16 characters.
#include "platform/win/console_characters.h"

#include <iostream>
#include <streambuf>
#include <string>

#include "platform/win/console_handles.h"

namespace platform::win {
namespace {

// Text held before it is handed over, at most this many bytes.
constexpr std::size_t kHeldBytes = 4096;

// The bytes of `text` up to its last whole UTF-8 character: a lead byte among the last
// three whose character has not yet all its bytes is held back.
std::size_t WholeCharacters(const std::string& text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const unsigned char byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    std::size_t length = 1;
    if ((byte & 0xE0) == 0xC0) length = 2;
    if ((byte & 0xF0) == 0xE0) length = 3;
    if ((byte & 0xF8) == 0xF0) length = 4;
    return length > back ? size - back : size;
  }
  return size;
}

// The stream buffer behind std::cout while the console gets characters.
class ConsoleCharacters final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      held_.push_back(traits_type::to_char_type(c));
      if (held_.size() >= kHeldBytes) HandOver();
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    held_.append(bytes, static_cast<std::size_t>(count));
    if (held_.size() >= kHeldBytes) HandOver();
    return count;
  }

  int sync() override {
    HandOver();
    return 0;
  }

 private:
  // Writes the whole characters held to the console; bytes that are not UTF-8 show as the
  // replacement character.
  void HandOver() {
    const std::size_t whole = WholeCharacters(held_);
    if (whole == 0) return;
    const int length = static_cast<int>(whole);
    const int wide = MultiByteToWideChar(CP_UTF8, 0, held_.data(), length, nullptr, 0);
    if (wide > 0) {
      std::wstring characters(static_cast<std::size_t>(wide), L'\0');
      MultiByteToWideChar(CP_UTF8, 0, held_.data(), length, characters.data(), wide);
      if (HANDLE console = ConsoleOutput()) {
        DWORD written = 0;
        WriteConsoleW(console, characters.data(), static_cast<DWORD>(wide), &written, nullptr);
      }
    }
    held_.erase(0, whole);
  }

  std::string held_;
};

ConsoleCharacters* characters = nullptr;

}  // namespace

void WriteCharactersToConsole() {
  if (characters != nullptr || ConsoleOutput() == nullptr) return;
  std::cout.flush();
  characters = new ConsoleCharacters;  // lives as long as the process: std::cout uses it
  std::cout.rdbuf(characters);
}

bool ConsoleGetsCharacters() { return characters != nullptr; }

}  // namespace platform::win
