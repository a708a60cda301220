#include "platform/terminal/terminal_query.h"

#include <algorithm>
#include <charconv>

namespace pc {
namespace {

constexpr char kEsc = '\x1b';
// An answer longer than this is no answer of ours: give up holding it.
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

ReplyParser::Scan ReplyParser::ScanPending(std::size_t* length) {
  const std::string_view p = pending_;
  if (p[0] != kEsc) {
    *length = 1;
    return Scan::kNotReply;
  }
  if (p.size() < 2) return Scan::kIncomplete;
  if (p[1] == '_' || p[1] == 'P') {
    // APC (kitty) and DCS (DECRQSS) answers run to the string terminator;
    // they begin "ESC _ G" and "ESC P 1 $ r" (or "0 $ r"). Anything else
    // (Alt-_ or Alt-Shift-P and what follows) is typed.
    const std::string_view head = p[1] == '_'                   ? "\x1b_G"
                                  : p.size() > 2 && p[2] == '0' ? "\x1bP0$r"
                                                                : "\x1bP1$r";
    const std::size_t known = std::min(p.size(), head.size());
    if (p.substr(0, known) != head.substr(0, known)) {
      *length = 1;
      return Scan::kNotReply;
    }
    if (p.size() < head.size()) return Scan::kIncomplete;
    for (std::size_t i = head.size(); i < p.size(); ++i) {
      if (p[i] != kEsc) continue;
      if (i + 1 == p.size()) return Scan::kIncomplete;
      // The terminator; any other ESC breaks the answer off and starts anew.
      *length = p[i + 1] == '\\' ? i + 2 : i;
      return Scan::kReply;
    }
    if (p.size() > kLongestReply) {
      *length = p.size();
      return Scan::kReply;  // a runaway string: dropped whole
    }
    return Scan::kIncomplete;
  }
  if (p[1] != '[') {
    *length = 1;
    return Scan::kNotReply;
  }
  std::size_t i = 2;
  while (i < p.size() && !IsFinal(p[i])) {
    if (p[i] == kEsc) {
      // Broken off by a new sequence: what came is no answer, and no key
      // either when it has an answer's '?' (keys never do).
      *length = i;
      return p[2] == '?' ? Scan::kReply : Scan::kNotReply;
    }
    ++i;
  }
  if (i >= p.size()) return Scan::kIncomplete;
  *length = i + 1;
  // Keys never carry the '?' marker; the cell size answer is "6;h;w t".
  const bool reply = (p.size() > 2 && p[2] == '?') || (p[i] == 't' && p.substr(2, 2) == "6;");
  return reply ? Scan::kReply : Scan::kNotReply;
}

void ReplyParser::Take(std::string_view seq) {
  if (seq.size() < 3) return;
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
    std::string_view body = seq.substr(2);
    if (!body.starts_with("1$r")) return;
    if (body.ends_with("\x1b\\")) body.remove_suffix(2);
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

void ReplyParser::Feed(std::string_view bytes, std::string* other) {
  pending_.append(bytes);
  std::size_t length = 0;
  while (!pending_.empty()) {
    const Scan scan = ScanPending(&length);
    if (scan == Scan::kIncomplete) break;
    if (scan == Scan::kReply) {
      Take(std::string_view(pending_).substr(0, length));
    } else {
      other->append(pending_, 0, length);
    }
    pending_.erase(0, length);
  }
}

void ReplyParser::ReleaseLoneEsc(std::string* other) {
  if (!HoldingLoneEsc()) return;
  other->append(pending_);
  pending_.clear();
}

void ReplyParser::Finish(std::string* other) {
  const std::string_view p = pending_;
  const bool answer_shaped =
      p.size() >= 2 && p[0] == kEsc &&
      (p[1] == '_' || p[1] == 'P' || (p[1] == '[' && p.size() >= 3 && p[2] == '?'));
  if (!answer_shaped) other->append(pending_);
  pending_.clear();
}

}  // namespace pc
