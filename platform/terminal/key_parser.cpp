#include "platform/terminal/key_parser.h"

#include <charconv>

#include "platform/pc/cp437.h"

namespace pc {
namespace {

using namespace keys;

constexpr uint8_t kEscByte = 0x1B;
constexpr std::string_view kPasteStartParameters = "200";
constexpr std::string_view kPasteEnd = "\x1b[201~";
// Longer parameter lists than any key sends are dropped whole, so a flood of
// parameter bytes cannot grow the decoder.
constexpr std::size_t kLongestSequence = 64;

// "CSI n ~" keys of xterm, VT220, rxvt and the linux console. F11 and F12
// (23~, 24~) are keys only the enhanced BIOS functions report.
std::optional<KeyCode> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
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
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(c - 'P' + 1);
    case 'Z':
      return kShiftTab;
    case 'M':
      return kEnter;  // keypad Enter in application mode
    default:
      return std::nullopt;
  }
}

// rxvt's modified arrows: "CSI a".."CSI d" with Shift, "SS3 a".."SS3 d" with Ctrl.
std::optional<KeyCode> RxvtArrow(char c) {
  switch (c) {
    case 'a':
      return kUp;
    case 'b':
      return kDown;
    case 'c':
      return kRight;
    case 'd':
      return kLeft;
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
    int v = 0;  // empty or too big: 0, which names no key and no modifier
    std::from_chars(body.data() + i, body.data() + end, v);
    out.push_back(v);
    // Sub-parameters after ':' (kitty's alternate keys, event types) are skipped.
    if (end < body.size() && body[end] == ':') {
      end = body.find(';', end);
      if (end == std::string_view::npos) break;
    }
    i = end + 1;
  }
  return out;
}

// The modifier parameter of xterm and kitty: 1 + Shift 1, Alt 2, Ctrl 4,
// then Super/Meta/Hyper (no PC key: nothing) and Caps/Num Lock (ignored).
std::optional<Modifiers> DecodeModifiers(int parameter) {
  if (parameter <= 1) return Modifiers{};
  const int bits = (parameter - 1) & ~(64 | 128);
  if (bits & ~7) return std::nullopt;
  return Modifiers{.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

// A key by its Unicode code, as the kitty protocol ("CSI code ; mods u") and
// xterm's modifyOtherKeys ("CSI 27 ; mods ; code ~") send it.
std::optional<KeyCode> CodeKey(int code, Modifiers modifiers) {
  switch (code) {
    case 27:
      return ModifiedKey(kEsc, modifiers);
    case 13:
      return ModifiedKey(kEnter, modifiers);
    case 9:
      return ModifiedKey(kTab, modifiers);
    case 8:
    case 127:
      return ModifiedKey(kBackspace, modifiers);
    default:
      break;
  }
  if (code >= ' ' && code < kCharDelete) {
    return ModifiedKey(UsKeyFor(static_cast<uint8_t>(code)), modifiers);
  }
  // Beyond ASCII: a character, without Ctrl or Alt (and not kitty's private
  // codes for keys the PC lacks, which no code page 437 character has).
  if (code > kCharDelete && code <= 0x10FFFF && !modifiers.ctrl && !modifiers.alt) {
    const auto cp437 = Cp437FromUnicode(static_cast<char32_t>(code));
    if (cp437 && *cp437 >= kFirstTextCharacter) return KeyCode{*cp437, 0};
  }
  return std::nullopt;
}

// A complete "CSI body final" or "SS3 body final".
std::optional<KeyCode> SequenceKey(char kind, std::string_view body, char final_byte) {
  // Private markers (<=>?) and intermediates are reports, never keys.
  if (body.find_first_not_of("0123456789;:") != std::string_view::npos) return std::nullopt;
  const std::vector<int> params = Params(body);
  const auto param = [&](std::size_t k) { return k < params.size() ? params[k] : 0; };

  if (kind == 'O') {
    // Old xterms put the modifier alone into SS3: "ESC O 5 P".
    auto modifiers = DecodeModifiers(params.back());
    if (!modifiers) return std::nullopt;
    if (auto arrow = RxvtArrow(final_byte); arrow && body.empty()) {
      return ModifiedKey(*arrow, {.ctrl = true});
    }
    const auto key = LetterKey(final_byte);
    return key ? ModifiedKey(*key, *modifiers) : std::nullopt;
  }

  std::optional<KeyCode> key;
  std::optional<Modifiers> modifiers = DecodeModifiers(param(1));
  switch (final_byte) {
    case '~':
      if (param(0) == 27 && params.size() >= 3) {
        return modifiers ? CodeKey(param(2), *modifiers) : std::nullopt;
      }
      key = TildeKey(param(0));
      break;
    case '^':  // rxvt: Ctrl
    case '$':  // rxvt: Shift
    case '@':  // rxvt: Ctrl and Shift
      if (params.size() != 1) return std::nullopt;
      key = TildeKey(param(0));
      modifiers = Modifiers{.shift = final_byte != '^', .ctrl = final_byte != '$'};
      break;
    case 'u':
      return modifiers ? CodeKey(param(0), *modifiers) : std::nullopt;
    default:
      if (auto arrow = RxvtArrow(final_byte); arrow && body.empty()) {
        return ModifiedKey(*arrow, {.shift = true});
      }
      key = LetterKey(final_byte);
      break;
  }
  if (!key || !modifiers) return std::nullopt;
  return ModifiedKey(*key, *modifiers);
}

}  // namespace

bool KeyParser::ParseSequence(std::vector<KeyCode>* keys, std::size_t* used) {
  const std::string_view p = pending_;
  if (p.size() < 2) return false;
  const char kind = p[1];
  if (kind == '[' || kind == 'O') return ParseControlSequence(keys, used);
  if (static_cast<uint8_t>(kind) == kEscByte) {
    keys->push_back(kEsc);
    *used = 1;  // the second ESC starts afresh
    return true;
  }
  // Alt (or Meta) sends ESC before the key.
  *used = 2;
  AltByte(static_cast<uint8_t>(kind), keys);
  return true;
}

bool KeyParser::ParseControlSequence(std::vector<KeyCode>* keys, std::size_t* used) {
  const std::string_view p = pending_;
  const char kind = p[1];
  if (kind == '[' && p.size() > 2 && p[2] == '[') {
    // The linux console's F1-F5: "ESC [ [ A" to "E".
    if (p.size() < 4) return false;
    if (p[3] >= 'A' && p[3] <= 'E') {
      keys->push_back(FunctionKey(p[3] - 'A' + 1));
      *used = 4;
    } else {
      *used = 3;  // not one of them: the byte counts afresh
    }
    return true;
  }
  // Parameters 0x30-0x3F and intermediates 0x20-0x2F, then a final 0x40-0x7E.
  // rxvt ends its Shift forms with '$' ("CSI 11 $"), which is otherwise an
  // intermediate; after digits alone it is taken as the final byte.
  std::size_t i = 2;
  bool digits_only = true;
  while (i < p.size() && static_cast<uint8_t>(p[i]) >= 0x20 && static_cast<uint8_t>(p[i]) <= 0x3F) {
    if (p[i] == '$' && digits_only && i > 2 && kind == '[') break;
    digits_only = digits_only && p[i] >= '0' && p[i] <= '9';
    ++i;
  }
  if (i >= p.size()) return false;
  const auto final_byte = static_cast<uint8_t>(p[i]);
  if ((final_byte < 0x40 && final_byte != '$') || final_byte > 0x7E) {
    *used = i;  // a broken sequence is dropped; the byte that broke it counts afresh
    return true;
  }
  *used = i + 1;
  if (sequence_too_long_) return true;
  const std::string_view body = p.substr(2, i - 2);
  if (kind == '[' && final_byte == '~' && body == kPasteStartParameters) {
    in_paste_ = true;
    paste_after_return_ = false;
    return true;
  }
  if (const auto key = SequenceKey(kind, body, static_cast<char>(final_byte))) {
    keys->push_back(*key);
  }
  return true;
}

void KeyParser::AltByte(uint8_t byte, std::vector<KeyCode>* keys) {
  if (byte >= ' ' && byte < kCharDelete) {
    if (const auto key = ModifiedKey(UsKeyFor(byte), {.alt = true})) keys->push_back(*key);
  } else if (byte >= 0x80) {
    Utf8Byte(byte, keys, /*with_alt=*/true);  // a character with Alt: no BIOS code
  }
  // Alt with a control character (Alt-Enter, Alt-Backspace...): no code.
}

bool KeyParser::Utf8Byte(uint8_t byte, std::vector<KeyCode>* keys, bool with_alt) {
  if ((byte & 0xC0) == 0x80) {
    if (utf8_.empty()) return true;  // a stray continuation byte
    utf8_.push_back(static_cast<char>(byte));
    if (utf8_.size() < Utf8SequenceLength(static_cast<uint8_t>(utf8_[0]))) return true;
    std::size_t at = 0;
    const auto decoded = DecodeUtf8(utf8_, &at);
    const bool typed = !utf8_with_alt_;
    utf8_.clear();
    if (!decoded || !typed) return true;
    // Text from the host never acts as a key: a ♪ (0Dh) is no Enter.
    const auto cp437 = Cp437FromUnicode(*decoded);
    if (cp437 && *cp437 >= kFirstTextCharacter) keys->push_back({*cp437, 0});
    return true;
  }
  // Any other byte ends a character in progress, which is dropped alone.
  utf8_.clear();
  utf8_with_alt_ = with_alt;
  if (byte < 0x80) return false;
  if (Utf8SequenceLength(byte) >= 2) utf8_.push_back(static_cast<char>(byte));
  return true;
}

void KeyParser::TypedByte(uint8_t byte, std::vector<KeyCode>* keys) {
  if ((byte >= 0x80 || !utf8_.empty()) && Utf8Byte(byte, keys, false)) return;
  switch (byte) {
    case '\r':
    case '\n':
      keys->push_back(kEnter);
      return;
    case '\t':
      keys->push_back(kTab);
      return;
    case kCharDelete:
      keys->push_back(kBackspace);
      return;
    case kCharBackspace:
      // Where Backspace sends DEL, a 0x08 can only be Ctrl-H.
      keys->push_back(options_.backspace_sends_delete ? ControlKey(byte) : kBackspace);
      return;
    case 0x00:
      return;  // Ctrl-Space or Ctrl-@: which one the terminal does not say
    default:
      break;
  }
  // A control character typed as a byte is its Ctrl key.
  keys->push_back(byte < kFirstTextCharacter ? ControlKey(byte) : UsKeyFor(byte));
}

void KeyParser::PastedByte(uint8_t byte, std::vector<KeyCode>* keys) {
  const bool after_return = paste_after_return_;
  paste_after_return_ = byte == '\r';
  if ((byte >= 0x80 || !utf8_.empty()) && Utf8Byte(byte, keys, false)) return;
  // Line ends and tabs are typed as a person would; every other control
  // byte of pasted text is dropped, never taken for a key.
  if (byte == '\r' || byte == '\n') {
    if (!(byte == '\n' && after_return)) keys->push_back(kEnter);  // CR LF is one line end
  } else if (byte == '\t') {
    keys->push_back(kTab);
  } else if (byte >= kFirstTextCharacter && byte != kCharDelete) {
    keys->push_back(UsKeyFor(byte));
  }
}

void KeyParser::PasteMarkByte(uint8_t byte, std::vector<KeyCode>* keys) {
  paste_mark_.push_back(static_cast<char>(byte));
  // Bytes that cannot begin the end mark are pasted text; the rest may still
  // be its start (a pasted ESC right before the real mark).
  while (!paste_mark_.empty() && !kPasteEnd.starts_with(paste_mark_)) {
    PastedByte(static_cast<uint8_t>(paste_mark_[0]), keys);
    paste_mark_.erase(0, 1);
  }
  if (paste_mark_ == kPasteEnd) {
    in_paste_ = false;
    paste_mark_.clear();
    utf8_.clear();  // a character cut off by the end mark is dropped
  }
}

void KeyParser::Resolve(std::vector<KeyCode>* keys) {
  std::size_t used = 0;
  if (!ParseSequence(keys, &used)) return;
  const std::string rest = pending_.substr(used);
  pending_.clear();
  sequence_too_long_ = false;
  for (char c : rest) Byte(static_cast<uint8_t>(c), keys);
}

void KeyParser::Byte(uint8_t byte, std::vector<KeyCode>* keys) {
  if (in_paste_) {
    PasteMarkByte(byte, keys);
    return;
  }
  if (!pending_.empty()) {
    const bool parameter = byte >= 0x20 && byte <= 0x3F;
    if (pending_.size() >= kLongestSequence && parameter) {
      sequence_too_long_ = true;
      return;
    }
    pending_.push_back(static_cast<char>(byte));
    Resolve(keys);
    return;
  }
  if (byte == kEscByte) {
    utf8_.clear();
    pending_.push_back(static_cast<char>(byte));
    return;
  }
  TypedByte(byte, keys);
}

void KeyParser::Feed(const uint8_t* bytes, std::size_t count, std::vector<KeyCode>* keys) {
  for (std::size_t n = 0; n < count; ++n) Byte(bytes[n], keys);
}

void KeyParser::Timeout(std::vector<KeyCode>* keys) {
  if (in_paste_) {
    // Bytes held as the possible start of the end mark never became it:
    // they go with the paste.
    in_paste_ = false;
    paste_mark_.clear();
    utf8_.clear();
    return;
  }
  if (pending_.size() == 1) keys->push_back(kEsc);
  pending_.clear();
  sequence_too_long_ = false;
  utf8_.clear();
}

std::optional<int64_t> KeyParser::PendingTimeout() const {
  if (in_paste_) return kPasteSilenceUs;
  if (pending_.size() == 1) return kLoneEscWaitUs;
  if (!pending_.empty() || !utf8_.empty()) return kSequenceWaitUs;
  return std::nullopt;
}

}  // namespace pc
