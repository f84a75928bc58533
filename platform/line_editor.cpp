// Editing the typed line key by key.
#include "platform/line_editor.h"

#include "platform/console.h"

namespace platform {
namespace {

// Second codes of the keys that move the cursor or delete (the Windows console's).
constexpr int kLeft = 75, kRight = 77, kHome = 71, kEnd = 79, kDelete = 83;
// Backspace arrives as DEL (most terminals) or as Ctrl-H.
constexpr int kBackspace = 0x7F, kCtrlH = 0x08;
constexpr int kCtrlU = 0x15;  // empties the line, as the terminal's own line editing does

bool Printable(int code) { return code >= 0x20 && code <= 0x7E; }

}  // namespace

bool LineEditor::Apply(const std::vector<int>& codes) {
  // The Windows console gives the keypad's navigation keys after the lead code 0, the
  // other ones after 224; F1 to F10 (0, then 59 to 68) move nothing.
  if (codes.size() == 2 && (codes[0] == kKeyExtended || codes[0] == kKeyFunction)) {
    return Navigate(codes[1]);
  }
  if (codes.size() != 1) return false;
  return Printable(codes[0]) ? Insert(codes[0]) : Edit(codes[0]);
}

bool LineEditor::Insert(int code) {
  if (line_.size() >= longest_) return false;
  line_.insert(cursor_, 1, static_cast<char>(code));
  ++cursor_;
  return true;
}

bool LineEditor::Edit(int code) {
  if ((code == kBackspace || code == kCtrlH) && cursor_ > 0) {
    line_.erase(--cursor_, 1);
    return true;
  }
  if (code == kCtrlU && !line_.empty()) {
    line_.clear();
    cursor_ = 0;
    return true;
  }
  return false;
}

bool LineEditor::Navigate(int code) {
  const std::size_t before = cursor_;
  switch (code) {
    case kLeft:
      if (cursor_ > 0) --cursor_;
      break;
    case kRight:
      if (cursor_ < line_.size()) ++cursor_;
      break;
    case kHome:
      cursor_ = 0;
      break;
    case kEnd:
      cursor_ = line_.size();
      break;
    case kDelete:
      if (cursor_ == line_.size()) return false;
      line_.erase(cursor_, 1);
      return true;
    default:
      return false;
  }
  return cursor_ != before;
}

}  // namespace platform
