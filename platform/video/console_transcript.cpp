/*
 * Keeps console and standard output bytes in one ordered list of segments, and turns CP437 into
 * UTF-8 only when text is asked for. Control codes are treated differently for a live terminal and
 * for plain text.
 */
#include "platform/video/console_transcript.h"

#include "platform/pc/cp437.h"

namespace pc {
namespace {

bool PassesToTerminal(uint8_t c) {
  return c == '\r' || c == '\n' || c == '\b' || c == '\a';
}

// Back over one character: a UTF-8 sequence's continuation bytes with it.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<uint8_t>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // Takes the lead byte: for C3 A9 the loop removed A9 and this removes C3.
  if (!text.empty()) text.pop_back();
}

}  // namespace

void ConsoleTranscript::Append(OutputStream stream, char byte) {
  // A new segment starts only when the stream changes, which keeps the order between the two
  // streams.
  if (segments_.empty() || segments_.back().stream != stream) segments_.push_back({stream, {}});
  segments_.back().bytes.push_back(byte);
}

void ConsoleTranscript::Stdout(std::string_view bytes) {
  for (char c : bytes) Append(OutputStream::kStdout, c);
}

std::string ConsoleTranscript::ForTerminal(std::string_view cp437, char (*ascii_glyph)(uint8_t)) {
  std::string out;
  for (char byte : cp437) {
    const auto c = static_cast<uint8_t>(byte);
    if (PassesToTerminal(c)) {
      out.push_back(byte);
    } else if (ascii_glyph != nullptr) {
      out.push_back(ascii_glyph(c));
    } else {
      out += Cp437ToUtf8(c);
    }
  }
  return out;
}

std::string ConsoleTranscript::AsText() const {
  std::string text;
  for (const Segment& segment : segments_) {
    for (char byte : segment.bytes) {
      const auto c = static_cast<uint8_t>(byte);
      if (c == '\r') continue;
      // A console TAB is not kept as a tab: it falls through to its CP437 glyph.
      if (c == '\n' || (c == '\t' && segment.stream == OutputStream::kStdout)) {
        text.push_back(byte);
      } else if (segment.stream == OutputStream::kConsole && c == '\a') {
        continue;
      } else if (segment.stream == OutputStream::kConsole && c == '\b') {
        // text runs across segments, so a console backspace can also take back a character from
        // standard output.
        DropLastCharacter(text);
      } else {
        text += Cp437ToUtf8(c);
      }
    }
  }
  return text;
}

}  // namespace pc
