// UTF-8 sequences as the screens read them: one definition of a valid sequence for the
// readers' shown texts and for the display's cells.
//
// A valid sequence is a lead byte and its continuation bytes, in the shortest form, of a
// code point that is no surrogate and not above U+10FFFF. Every other byte 0x80 to 0xFF
// (a stray continuation byte, a lead byte without its continuation, an overlong form) is
// no part of one.
#pragma once

#include <cstddef>
#include <string_view>

namespace pbp {

// A decoded sequence: its code point and its length in bytes (0: no valid sequence).
struct Utf8Sequence {
  char32_t code = 0;
  std::size_t length = 0;
};

// The length of the sequence that `lead` starts (2 to 4), 0 when it starts none.
inline std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether `byte` may stand at place `index` (1 to 3) of the sequence that `lead` starts:
// a continuation byte, the second one narrower where a wider range would be an overlong
// form, a surrogate or above U+10FFFF.
inline bool Utf8Continues(unsigned char lead, std::size_t index, unsigned char byte) {
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (index == 1) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  return byte >= low && byte <= high;
}

// The sequence that starts at `at`; length 0 when the bytes there are not a valid one.
// Never looks outside the text.
inline Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0 || text.size() - at < length) return {};
  constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = lead & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!Utf8Continues(lead, i, byte)) return {};
    code = (code << 6) | (byte & 0x3Fu);
  }
  return {code, length};
}

}  // namespace pbp
