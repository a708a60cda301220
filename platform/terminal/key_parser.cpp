#include "platform/terminal/key_parser.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace pc {
namespace {

constexpr uint8_t kEscByte = 0x1B;
constexpr KeyCode kEsc{0x1B, 0x01};
constexpr KeyCode kEnter{0x0D, 0x1C};
constexpr KeyCode kTab{0x09, 0x0F};
constexpr KeyCode kShiftTab{0x00, 0x0F};
constexpr KeyCode kBackspace{0x08, 0x0E};
constexpr KeyCode kUp{0, 0x48}, kDown{0, 0x50}, kLeft{0, 0x4B}, kRight{0, 0x4D};
constexpr KeyCode kIns{0, 0x52}, kDel{0, 0x53};
constexpr KeyCode kHome{0, 0x47}, kEnd{0, 0x4F}, kPageUp{0, 0x49}, kPageDown{0, 0x51};
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

KeyCode FunctionKey(int n) {  // F1 to F10
  return {0, static_cast<uint8_t>(0x3B + n - 1)};
}

// "CSI n ~" keys of xterm and VT220/rxvt.
std::optional<KeyCode> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
      return FunctionKey(1);
    case 12:
      return FunctionKey(2);
    case 13:
      return FunctionKey(3);
    case 14:
      return FunctionKey(4);
    case 15:
      return FunctionKey(5);
    case 17:
      return FunctionKey(6);
    case 18:
      return FunctionKey(7);
    case 19:
      return FunctionKey(8);
    case 20:
      return FunctionKey(9);
    case 21:
      return FunctionKey(10);
    default:
      return std::nullopt;
  }
}

// Final letters of "CSI ... X" and "SS3 X".
std::optional<KeyCode> LetterKey(char c) {
  switch (c) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return FunctionKey(1);
    case 'Q':
      return FunctionKey(2);
    case 'R':
      return FunctionKey(3);
    case 'S':
      return FunctionKey(4);
    case 'Z':
      return kShiftTab;
    case 'M':
      return kEnter;  // keypad Enter in application mode
    default:
      return std::nullopt;
  }
}

std::vector<int> Params(std::string_view body) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i <= body.size()) {
    std::size_t end = body.find_first_of(";:", i);
    if (end == std::string_view::npos) end = body.size();
    int v = 0;
    std::from_chars(body.data() + i, body.data() + end, v);
    out.push_back(v);
    // Sub-parameters after ':' (kitty's alternate keys) are skipped.
    if (end < body.size() && body[end] == ':') {
      end = body.find(';', end);
      if (end == std::string_view::npos) break;
    }
    i = end + 1;
  }
  return out;
}

// The kitty keyboard protocol: "CSI code ; modifiers u".
std::optional<KeyCode> KittyKey(int code, int modifiers) {
  const int mods = modifiers > 0 ? modifiers - 1 : 0;
  const bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
  switch (code) {
    case 27:
      return kEsc;
    case 13:
      return kEnter;
    case 9:
      return shift ? kShiftTab : kTab;
    case 127:
      return kBackspace;
    default:
      break;
  }
  if (alt && code == '1') return FunctionKey(1);
  if (alt && code == '0') return FunctionKey(10);
  if (ctrl && code >= 'a' && code <= 'z') return ControlKey(static_cast<uint8_t>(code - 'a' + 1));
  if (code >= 0x20 && code < 0x7F) {
    uint8_t c = static_cast<uint8_t>(code);
    if (shift && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    return UsKeyFor(c);
  }
  return std::nullopt;
}

}  // namespace

KeyParser::Parse KeyParser::ParseSequence(std::vector<KeyCode>* keys, std::size_t* used) {
  const std::string_view p = pending_;
  if (p.size() < 2) return Parse::kIncomplete;
  const char kind = p[1];
  if (kind == '[' || kind == 'O') {
    // CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, a final 0x40-0x7E.
    std::size_t i = 2;
    if (kind == '[' && i < p.size() && p[i] == '[') {
      // The linux console's F1-F5: "ESC [ [ A" to "E".
      if (p.size() < 4) return Parse::kIncomplete;
      *used = 4;
      if (p[3] >= 'A' && p[3] <= 'E') {
        keys->push_back(FunctionKey(p[3] - 'A' + 1));
        return Parse::kKey;
      }
      return Parse::kSwallowed;
    }
    while (i < p.size() && static_cast<uint8_t>(p[i]) >= 0x20 &&
           static_cast<uint8_t>(p[i]) <= 0x3F) {
      ++i;
    }
    if (i >= p.size()) return Parse::kIncomplete;
    const char final_byte = p[i];
    if (static_cast<uint8_t>(final_byte) == kEscByte) {
      *used = i;  // a broken sequence: the new ESC starts afresh
      return Parse::kSwallowed;
    }
    *used = i + 1;
    if (static_cast<uint8_t>(final_byte) < 0x40 || static_cast<uint8_t>(final_byte) > 0x7E) {
      return Parse::kSwallowed;  // broken sequence: drop what was read
    }
    const std::string_view body = p.substr(2, i - 2);
    const std::vector<int> params = Params(body);
    std::optional<KeyCode> key;
    if (kind == 'O') {
      key = LetterKey(final_byte);
    } else if (final_byte == '~') {
      if (std::string_view(p.substr(0, *used)) == kPasteStart) {
        in_paste_ = true;
        return Parse::kSwallowed;
      }
      key = TildeKey(params.empty() ? 0 : params[0]);
    } else if (final_byte == 'u') {
      key = KittyKey(params.empty() ? 0 : params[0], params.size() > 1 ? params[1] : 0);
    } else if (body.find_first_not_of("0123456789;:") == std::string_view::npos) {
      key = LetterKey(final_byte);
    }
    if (!key) return Parse::kSwallowed;
    keys->push_back(*key);
    return Parse::kKey;
  }
  // Alt (or Meta) sends ESC before the key: Alt-1 is F1 and Alt-0 is F10 for
  // terminals that keep the function keys for themselves.
  *used = 2;
  if (kind == '1') {
    keys->push_back(FunctionKey(1));
  } else if (kind == '0') {
    keys->push_back(FunctionKey(10));
  } else if (static_cast<uint8_t>(kind) == kEscByte) {
    keys->push_back(kEsc);
    *used = 1;  // the second ESC starts afresh
  } else {
    return Parse::kSwallowed;
  }
  return Parse::kKey;
}

void KeyParser::FeedText(uint8_t byte, std::vector<KeyCode>* keys) {
  if (!utf8_.empty() || byte >= 0x80) {
    utf8_.push_back(static_cast<char>(byte));
    const std::size_t need = Utf8SequenceLength(static_cast<uint8_t>(utf8_[0]));
    if (need < 2 || (utf8_.size() > 1 && (byte & 0xC0) != 0x80)) {
      utf8_.clear();  // not UTF-8: nothing is typed
      return;
    }
    if (utf8_.size() < need) return;
    std::size_t at = 0;
    const auto decoded = DecodeUtf8(utf8_, &at);
    utf8_.clear();
    if (!decoded) return;
    const char32_t u = *decoded;
    if (const auto code = Cp437FromUnicode(u)) keys->push_back({*code, 0});
    return;
  }
  switch (byte) {
    case '\r':
    case '\n':
      keys->push_back(kEnter);
      return;
    case '\t':
      keys->push_back(kTab);
      return;
    case 0x7F:
    case 0x08:
      keys->push_back(kBackspace);
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    if (byte != 0) keys->push_back(ControlKey(byte));
    return;
  }
  keys->push_back(UsKeyFor(byte));
}

void KeyParser::PasteByte(uint8_t byte, std::vector<KeyCode>* keys) {
  paste_tail_.push_back(static_cast<char>(byte));
  if (kPasteEnd.starts_with(paste_tail_)) {
    if (paste_tail_.size() == kPasteEnd.size()) {
      in_paste_ = false;
      paste_tail_.clear();
    }
    return;
  }
  // Not the end mark after all: the held bytes are pasted text.
  const std::string text = paste_tail_;
  paste_tail_.clear();
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    const bool line_feed_after_return = b == '\n' && paste_last_ == '\r';
    paste_last_ = b;
    // A pasted escape would start a key sequence; CR LF is one line end.
    if (b == kEscByte || line_feed_after_return) continue;
    FeedText(b, keys);
  }
}

void KeyParser::Feed(const uint8_t* bytes, std::size_t count, std::vector<KeyCode>* keys) {
  for (std::size_t n = 0; n < count; ++n) {
    const uint8_t byte = bytes[n];
    if (in_paste_) {
      PasteByte(byte, keys);
      continue;
    }
    if (pending_.empty() && byte != kEscByte) {
      FeedText(byte, keys);
      continue;
    }
    pending_.push_back(static_cast<char>(byte));
    while (!pending_.empty()) {
      std::size_t used = 0;
      if (ParseSequence(keys, &used) == Parse::kIncomplete) break;
      pending_.erase(0, used);
      if (!pending_.empty() && static_cast<uint8_t>(pending_[0]) != kEscByte) {
        const std::string rest = pending_;
        pending_.clear();
        Feed(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), keys);
        break;
      }
      if (pending_.size() < 2) break;
    }
  }
}

void KeyParser::Timeout(std::vector<KeyCode>* keys) {
  if (pending_ == "\x1b") keys->push_back(kEsc);
  pending_.clear();
  utf8_.clear();
}

}  // namespace pc
