// What a terminal can draw, asked of the terminal itself: the bytes of the
// questions and a parser of the answers. The device-attributes question goes
// last: every terminal answers it, and in order, so its answer ends the answers.
// Pure: no I/O, no clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Kitty graphics query, sixel colour registers and geometry (XTSMGRAPHICS),
// cell size in pixels, direct colour (set an RGB background, ask it back with
// DECRQSS, reset), the cursor style (DECRQSS for DECSCUSR), then the primary
// device attributes. Inside tmux or screen the kitty query is left out: they
// take an APC string for a title (tmux) or a status line (screen), and no
// picture passes through them anyway.
std::string TerminalQueryBytes(bool in_multiplexer = false);

struct TerminalReplies {
  bool answered = false;        // the device attributes came: nothing more will
  std::vector<int> attributes;  // the device attributes (4: sixel graphics)
  bool kitty_graphics = false;  // the kitty graphics query was answered OK
  int sixel_registers = 0;      // 0: not reported
  int sixel_max_width = 0;
  int sixel_max_height = 0;
  int cell_width = 0;  // pixels, 0: not reported
  int cell_height = 0;
  bool direct_color = false;  // the RGB background came back as RGB
  bool colors_256 = false;    // it came back as the nearest of 256
  int cursor_style = -1;      // the DECSCUSR style in force (0-6), -1: not reported

  bool HasAttribute(int a) const;
};

// Splits what the terminal sends into answers and everything else (keys
// typed meanwhile, passed on in order), a byte at a time, so the cost is
// linear and the split of the reads never matters. Bytes that can still
// become an answer are held however long the terminal takes with the rest,
// so an answer split over reads is never typed; a byte that rules an answer
// out sends what was held on as keys. While answers are due, ESC P, ESC _
// and ESC ] begin an answer (a device-control, application or operating
// system string), never Alt with a key: such a string is dropped whole,
// whatever it holds, unless it is one of the answers asked for. An answer
// longer than any of ours is dropped to its end, however long.
class ReplyParser {
 public:
  // Bytes that are not part of an answer are appended to *other.
  void Feed(std::string_view bytes, std::string* other);
  // The wait is over (the answers are in, or the terminal fell silent):
  // an unfinished sequence that can only be an answer is dropped; any other
  // bytes held go to *other.
  void Finish(std::string* other);
  const TerminalReplies& replies() const { return replies_; }
  // Bytes are held that may be the start of an answer, or an answer is
  // being dropped to its end.
  bool Holding() const { return state_ != State::kGround; }
  // Only an ESC is held: after a while it is the Esc key, not an answer.
  bool HoldingLoneEsc() const { return state_ == State::kEscape; }
  void ReleaseLoneEsc(std::string* other);

 private:
  enum class State {
    kGround,
    kEscape,          // an ESC
    kControl,         // ESC [ and what followed
    kString,          // ESC P, ESC _ or ESC ] and what followed
    kStringEscape,    // an ESC inside a string: its terminator, or a new sequence
    kDroppedControl,  // a control sequence past any answer's length, to its final byte
    kDroppedString,   // a string past any answer's length, to its terminator
    kDroppedStringEscape,
  };
  void Byte(char byte, std::string* other);
  void ControlByte(char byte, std::string* other);
  void StringByte(char byte);
  // The control sequence held has the shape only an answer has.
  bool AnswerShapedControl() const;
  void Take(std::string_view sequence);

  State state_ = State::kGround;
  std::string sequence_;  // the sequence held, from its ESC
  TerminalReplies replies_;
};

}  // namespace pc
