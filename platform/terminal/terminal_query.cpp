#include "platform/terminal/terminal_query.h"

#include <algorithm>
#include <charconv>

namespace pc {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
// An answer longer than this is no answer of ours: it is dropped to its
// end, however far that is, and never held.
constexpr std::size_t kLongestReply = 4096;

std::vector<int> Numbers(std::string_view body) {
  std::vector<int> out;
  while (!body.empty()) {
    const std::size_t end = std::min(body.find_first_of(";:"), body.size());
    int value = 0;
    std::from_chars(body.data(), body.data() + end, value);
    out.push_back(value);
    body.remove_prefix(std::min(end + 1, body.size()));
  }
  return out;
}

bool IsFinal(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// Parameters and intermediates, 0x20-0x3F.
bool IsControlPart(char c) {
  return c >= 0x20 && c <= 0x3F;
}

}  // namespace

std::string TerminalQueryBytes(bool in_multiplexer) {
  std::string bytes;
  // Kitty graphics: a 1x1 image that is only checked, never stored.
  if (!in_multiplexer) bytes += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  // XTSMGRAPHICS: colour registers and the largest sixel image.
  bytes += "\x1b[?1;1;0S\x1b[?2;1;0S";
  // The size of a character cell in pixels.
  bytes += "\x1b[16t";
  // Direct colour: a terminal that keeps it reports the RGB back.
  bytes += "\x1b[48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";
  // The cursor style, given back exactly at the end.
  bytes += "\x1bP$q q\x1b\\";
  // Primary device attributes: answered by every terminal, and last.
  bytes += "\x1b[c";
  return bytes;
}

bool TerminalReplies::HasAttribute(int a) const {
  return std::find(attributes.begin(), attributes.end(), a) != attributes.end();
}

void ReplyParser::Take(std::string_view seq) {
  // No operating system string is asked for: one is dropped unread.
  if (seq.size() < 3 || seq[1] == ']') return;
  if (seq[1] == '_') {
    const std::string_view body = seq.substr(2);
    if (body.starts_with("G") && body.find("i=31") != std::string_view::npos &&
        body.find(";OK") != std::string_view::npos) {
      replies_.kitty_graphics = true;
    }
    return;
  }
  if (seq[1] == 'P') {
    // "1$r" and the setting asked about: the SGR in force, where an RGB
    // background shows as 48;2 or 48:2, or the cursor style, "N q".
    const std::string_view body = seq.substr(2);
    if (!body.starts_with("1$r")) return;
    if (body.ends_with(" q")) {
      const std::string_view style = body.substr(3, body.size() - 5);
      int value = -1;
      const auto [end, error] = std::from_chars(style.data(), style.data() + style.size(), value);
      if (error == std::errc() && end == style.data() + style.size() && value >= 0 && value <= 6)
        replies_.cursor_style = value;
      return;
    }
    if (body.find("48:2") != std::string_view::npos ||
        body.find("48;2") != std::string_view::npos) {
      replies_.direct_color = true;
    } else if (body.find("48:5") != std::string_view::npos ||
               body.find("48;5") != std::string_view::npos) {
      replies_.colors_256 = true;
    }
    return;
  }
  const char final_byte = seq.back();
  if (seq[2] == '?') {
    const std::vector<int> n = Numbers(seq.substr(3, seq.size() - 4));
    if (final_byte == 'c') {
      replies_.answered = true;
      replies_.attributes = n;
    } else if (final_byte == 'S' && n.size() >= 3 && n[1] == 0) {
      if (n[0] == 1) replies_.sixel_registers = n[2];
      if (n[0] == 2 && n.size() >= 4) {
        replies_.sixel_max_width = n[2];
        replies_.sixel_max_height = n[3];
      }
    }
    return;
  }
  if (final_byte == 't') {
    const std::vector<int> n = Numbers(seq.substr(2, seq.size() - 3));
    if (n.size() >= 3 && n[1] > 0 && n[2] > 0) {
      replies_.cell_height = n[1];
      replies_.cell_width = n[2];
    }
  }
}

bool ReplyParser::AnswerShapedControl() const {
  // Keys never carry the '?' marker; the cell size answer is "6;h;w t".
  const std::string_view p = sequence_;
  return (p.size() > 2 && p[2] == '?') || (p.back() == 't' && p.substr(2, 2) == "6;");
}

void ReplyParser::ControlByte(char byte, std::string* other) {
  if (IsFinal(byte)) {
    sequence_.push_back(byte);
    if (AnswerShapedControl()) {
      Take(sequence_);
    } else {
      other->append(sequence_);
    }
    state_ = State::kGround;
    return;
  }
  if (IsControlPart(byte)) {
    if (sequence_.size() >= kLongestReply) {
      state_ = State::kDroppedControl;  // a runaway sequence: no key is so long
      sequence_.clear();
      return;
    }
    sequence_.push_back(byte);
    return;
  }
  // A byte no control sequence holds (a new ESC, a control character such
  // as Enter, text) breaks it off: what came is no answer, and no key either
  // when it has an answer's '?'. The byte counts afresh.
  const bool answer = sequence_.size() > 2 && sequence_[2] == '?';
  if (!answer) other->append(sequence_);
  state_ = State::kGround;
  Byte(byte, other);
}

void ReplyParser::StringByte(char byte) {
  // An operating system string may end with BEL as well.
  if (byte == kEsc || (byte == kBel && sequence_[1] == ']')) {
    if (byte == kBel) {
      Take(sequence_);
      state_ = State::kGround;
    } else {
      state_ = State::kStringEscape;
    }
    return;
  }
  if (sequence_.size() >= kLongestReply) {
    state_ = State::kDroppedString;  // a runaway string: dropped to its end
    return;
  }
  sequence_.push_back(byte);
}

void ReplyParser::Byte(char byte, std::string* other) {
  switch (state_) {
    case State::kGround:
      if (byte == kEsc) {
        sequence_.assign(1, kEsc);
        state_ = State::kEscape;
      } else {
        other->push_back(byte);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        sequence_.push_back(byte);
        state_ = State::kControl;
      } else if (byte == 'P' || byte == '_' || byte == ']') {
        sequence_.push_back(byte);
        state_ = State::kString;
      } else if (byte == kEsc) {
        other->push_back(kEsc);  // the first is the Esc key; the second may begin an answer
      } else {
        other->push_back(kEsc);
        other->push_back(byte);
        state_ = State::kGround;
      }
      return;
    case State::kControl:
      ControlByte(byte, other);
      return;
    case State::kString:
      StringByte(byte);
      return;
    case State::kStringEscape:
      // The terminator; any other ESC breaks the answer off and starts anew.
      Take(sequence_);
      state_ = State::kGround;
      if (byte != '\\') {
        Byte(kEsc, other);
        Byte(byte, other);
      }
      return;
    case State::kDroppedControl:
      if (IsControlPart(byte)) return;
      state_ = State::kGround;
      if (!IsFinal(byte)) Byte(byte, other);
      return;
    case State::kDroppedString:
      if (byte == kEsc) {
        state_ = State::kDroppedStringEscape;
      } else if (byte == kBel && sequence_[1] == ']') {
        state_ = State::kGround;
      }
      return;
    case State::kDroppedStringEscape:
      state_ = State::kGround;
      if (byte != '\\') {
        Byte(kEsc, other);
        Byte(byte, other);
      }
      return;
  }
}

void ReplyParser::Feed(std::string_view bytes, std::string* other) {
  for (char byte : bytes) Byte(byte, other);
}

void ReplyParser::ReleaseLoneEsc(std::string* other) {
  if (!HoldingLoneEsc()) return;
  other->push_back(kEsc);
  state_ = State::kGround;
}

void ReplyParser::Finish(std::string* other) {
  // A lone ESC is the Esc key, a control sequence without the '?' a key
  // cut off (the key parser drops it); a string is an answer, dropped.
  if (state_ == State::kEscape || (state_ == State::kControl && !AnswerShapedControl()))
    other->append(sequence_);
  state_ = State::kGround;
  sequence_.clear();
}

}  // namespace pc
