// What the program wrote to its console (the BIOS teletype) and to standard
// output while a display had the screen, in the order it was written: the
// text a display shows after the program's end, where the DOS screen with
// its closing notice would have stood (below the shell's prompt, in the
// page's closing box).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class OutputStream : uint8_t { kConsole, kStdout };

class ConsoleTranscript {
 public:
  struct Segment {
    OutputStream stream;
    std::string bytes;  // as the program wrote them: code page 437, DOS line ends
  };

  void Console(uint8_t character) { Append(OutputStream::kConsole, static_cast<char>(character)); }
  void Stdout(std::string_view bytes);
  const std::vector<Segment>& segments() const { return segments_; }
  bool empty() const { return segments_.empty(); }
  void clear() { segments_.clear(); }

  // Console text for a terminal: CR, LF, BS and BEL as themselves, every
  // other code its CP437 glyph in UTF-8, or through ascii_glyph where the
  // terminal takes only ASCII.
  static std::string ForTerminal(std::string_view cp437, char (*ascii_glyph)(uint8_t) = nullptr);
  // Everything as plain UTF-8 text as it reads on a screen: CR and BEL
  // leave no mark, the console's BS takes back the character before it,
  // LF and TAB stay.
  std::string AsText() const;

 private:
  void Append(OutputStream stream, char byte);
  std::vector<Segment> segments_;
};

}  // namespace pc
