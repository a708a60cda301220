// The program on a pseudo-terminal that answers like a sixel terminal, like
// a kitty terminal, and like one that answers nothing: what it sends (the
// picture show's images, their size, their encoding) and what the form
// shows after (libvterm reads the text), with no answer ever typed.
#include <gtest/gtest.h>
#include <vterm.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/terminal/fake_terminal.h"

namespace {

using fake_terminal::Answers;
using fake_terminal::FakeTerminal;

std::string ScreenText(const std::string& output) {
  VTerm* vt = vterm_new(25, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, output.data(), output.size());
  std::string text;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
      const uint32_t c = cell.chars[0];
      text += c == 0 ? ' ' : c < 0x80 ? static_cast<char>(c) : '#';
    }
    text += '\n';
  }
  vterm_free(vt);
  return text;
}

std::string Base64Decode(const std::string& in) {
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int have = 0;
  for (char c : in) {
    const std::size_t v = digits.find(c);
    if (v == std::string::npos) break;
    bits = bits << 6 | static_cast<uint32_t>(v);
    if ((have += 6) >= 8) out += static_cast<char>(bits >> (have -= 8));
  }
  return out;
}

uint32_t BigEndian(const std::string& s, std::size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 |
         static_cast<uint8_t>(s[at + 3]);
}

// The show for five seconds (time for 20 frames even on a loaded machine), Enter, a name typed into
// the form; the output split at the Enter.
struct ShowRun {
  std::string show;   // from the end of the questions to the Enter
  std::string after;  // the whole output
  std::string screen;
  int exit_status = -1;
};

ShowRun RunShowAndForm(Answers answers, int reply_pause_ms = 5) {
  FakeTerminal terminal(answers, LOVEMETER_BINARY);
  terminal.set_reply_pause_ms(reply_pause_ms);
  ShowRun run;
  if (!terminal.started()) return run;
  terminal.Read(5000);
  run.show = terminal.output().substr(terminal.QueriesEnd());
  const std::size_t show_end = terminal.output().size();
  terminal.Type("\r");
  terminal.Read(8000, "BERAPA KADAR CINTA");
  terminal.Read(1000);
  terminal.Type("ROMEO");
  terminal.Read(500);
  run.after = terminal.output();
  // The form repaints the whole screen after the pictures: the screen is
  // read from what came after them (megabytes of sixel are no text).
  run.screen = ScreenText(terminal.output().substr(show_end));
  terminal.Type("\x1b");
  terminal.Read(300);
  terminal.Type("y");
  run.exit_status = terminal.Wait(5000);
  return run;
}

void ExpectFormClean(const ShowRun& run) {
  EXPECT_EQ(run.show.find("BERAPA KADAR CINTA"), std::string::npos)
      << "the show ended before Enter: an answer reached the program as a key";
  EXPECT_NE(run.screen.find("ROMEO"), std::string::npos) << run.screen;
  for (const char* junk :
       {"Gi=31", "$r", ";OK", "63;1", "48:2", "48;5", "6;20;10", "1000", "22c"}) {
    EXPECT_EQ(run.screen.find(junk), std::string::npos) << junk << " typed:\n" << run.screen;
  }
  EXPECT_EQ(run.exit_status, 0);
}

// Every place `mark` occurs in `text`.
std::vector<std::size_t> FindAll(const std::string& text, const std::string& mark) {
  std::vector<std::size_t> at;
  for (std::size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i + 1))
    at.push_back(i);
  return at;
}

TEST(GraphicsEndToEnd, SixelTerminalGetsSixelImagesThatFitTheTextArea) {
  const ShowRun run = RunShowAndForm(Answers::kSixel);
  const std::string raster = "\x1bP0;1;0q\"1;1;";
  int images = 0;
  for (std::size_t at : FindAll(run.show, raster)) {
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.show.c_str() + at + raster.size(), "%d;%d", &width, &height), 2);
    // 80x25 cells of 10x20 pixels: 800x500; 4:3 and off the last row.
    EXPECT_LE(width, 800);
    EXPECT_LE(height, 500);
    EXPECT_GE(width, 640) << "smaller than the area allows";
    ++images;
  }
  EXPECT_GE(images, 20) << "the show's animation as sixel frames";
  EXPECT_EQ(run.show.find("\x1b_G"), std::string::npos) << "no kitty images";
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, AnswersAfterTheFirstFrameTurnTheShowIntoSixel) {
  // The first frame goes out before any answer; the answers then change
  // the rest of the show to sixel images.
  const ShowRun run = RunShowAndForm(Answers::kAfterFirstFrame);
  const std::size_t first_sixel = run.show.find("\x1bP0;1;0q");
  ASSERT_NE(first_sixel, std::string::npos) << "no sixel images";
  EXPECT_GE(FindAll(run.show, "\x1bP0;1;0q").size(), 20u);
  EXPECT_EQ(run.show.find("\x1b_G"), std::string::npos) << "no kitty images";
  // After the first sixel image, no more mosaics (block elements).
  EXPECT_EQ(run.show.find("\xE2\x96", first_sixel), std::string::npos);
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, SizesNoScreenHasAreNotBelieved) {
  // 30000x30000-pixel cells and 40000000-pixel images: the show runs in
  // sixel at the size 8x16 cells give, and the program ends as it should.
  const ShowRun run = RunShowAndForm(Answers::kHostile);
  const std::string raster = "\x1bP0;1;0q\"1;1;";
  int images = 0;
  for (std::size_t at : FindAll(run.show, raster)) {
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.show.c_str() + at + raster.size(), "%d;%d", &width, &height), 2);
    EXPECT_LE(width, 640);
    EXPECT_LE(height, 384);
    ++images;
  }
  EXPECT_GE(images, 20);
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, KittyTerminalGetsCompressedImagesReplacedInPlace) {
  const ShowRun run = RunShowAndForm(Answers::kKitty);
  const std::string transmit = "\x1b_Ga=T,f=100,i=";
  std::set<std::string> ids, places;
  std::string previous;
  int images = 0;
  for (std::size_t at : FindAll(run.show, transmit)) {
    const std::size_t id_end = run.show.find(',', at + transmit.size());
    const std::string id = run.show.substr(at + transmit.size(), id_end - at - transmit.size());
    ids.insert(id);
    // The cursor move that places the image comes right before it.
    const std::size_t move = run.show.rfind("\x1b[", at - 1);
    places.insert(run.show.substr(move, at - move));
    const std::size_t payload = run.show.find(';', at) + 1;
    const std::string png = Base64Decode(run.show.substr(payload, 44));
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // 80x25 cells of 9x18 pixels: 720x450.
    EXPECT_LE(BigEndian(png, 16), 720u);
    EXPECT_LE(BigEndian(png, 20), 450u);
    EXPECT_GE(BigEndian(png, 16), 590u);
    if (!previous.empty()) {
      // The frame before is deleted right after the new one is placed.
      EXPECT_NE(run.show.find("\x1b_Ga=d,d=I,i=" + previous + ",", at), std::string::npos);
    }
    previous = id;
    ++images;
  }
  EXPECT_GE(images, 20);
  EXPECT_LE(ids.size(), 2u) << "images replaced, not stacked";
  EXPECT_EQ(places.size(), 1u) << "every frame at the same place";
  for (const std::string& place : places) EXPECT_TRUE(place.ends_with("H")) << place;
  EXPECT_EQ(run.show.find("\x1bP0;1;0q"), std::string::npos) << "no sixel images";
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, AnswersAfterTheWaitAreNeverTyped) {
  // The program has gone on without them: mosaics, and the answers,
  // strings and all, kept out of the keys.
  const ShowRun run = RunShowAndForm(Answers::kLate);
  EXPECT_EQ(run.show.find("\x1bP0;1;0q"), std::string::npos);
  EXPECT_NE(run.show.find("\xE2\x96"), std::string::npos) << "the show as mosaics";
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, LateAnswersSplitByALongPauseAreNeverTyped) {
  // Each answer in two pieces 60 ms apart, between the typed letters.
  const ShowRun run = RunShowAndForm(Answers::kLate, 60);
  ExpectFormClean(run);
}

TEST(TerminalKeys, CtrlHIsBackspaceOnlyWhereTheTerminalsBackspaceSendsIt) {
  // ABCD, Left, then the byte 08h: where Backspace sends DEL (terminfo's
  // kbs, as xterm's does) 08h is Ctrl-H, which the field ignores; where
  // Backspace sends 08h (vt220), it deletes the C.
  struct Case {
    const char* term;
    const char* field;
  } cases[] = {{"xterm-256color", "ABCD"}, {"vt220", "ABD "}};
  for (const Case& c : cases) {
    FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY, {{"TERM", c.term}});
    ASSERT_TRUE(terminal.started());
    terminal.Read(1500);
    terminal.Type("\r");
    terminal.Read(8000, "BERAPA KADAR CINTA");
    terminal.Read(500);
    const std::size_t form = terminal.output().size();
    terminal.Type("ABCD\x1b[D\x08");
    terminal.Read(500);
    const std::string screen = ScreenText(terminal.output());
    EXPECT_NE(screen.find(std::string(c.field) + " "), std::string::npos)
        << c.term << ":\n"
        << ScreenText(terminal.output().substr(form));
    terminal.Type("\x1b");
    terminal.Read(300);
    terminal.Type("y");
    EXPECT_EQ(terminal.Wait(5000), 0) << c.term;
  }
}

TEST(TerminalKeys, APasteStartWithoutItsEndLocksNoKeyForGood) {
  // A paste's start mark and text, and no end mark: once the paste has
  // been silent a while, Esc is Esc again and asks whether to leave.
  FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY);
  ASSERT_TRUE(terminal.started());
  terminal.Read(1500);
  terminal.Type("\r");
  terminal.Read(8000, "BERAPA KADAR CINTA");
  terminal.Read(500);
  terminal.Type("\x1b[200~AB");
  terminal.Read(1500);
  const std::size_t before = terminal.output().size();
  terminal.Type("\x1b");
  terminal.Read(1000, "Kembali ke DOS");
  EXPECT_NE(terminal.output().find("Kembali ke DOS", before), std::string::npos)
      << "Esc did not reach the program";
  terminal.Type("y");
  EXPECT_EQ(terminal.Wait(5000), 0);
}

TEST(GraphicsEndToEnd, SilentTerminalGetsTextAndMosaicsOnly) {
  const ShowRun run = RunShowAndForm(Answers::kSilent);
  EXPECT_EQ(run.show.find("\x1b_G"), std::string::npos);
  EXPECT_EQ(run.show.find("\x1bP"), std::string::npos);
  // Block elements, U+2580 to U+259F.
  EXPECT_NE(run.show.find("\xE2\x96"), std::string::npos) << "the show as mosaics";
  ExpectFormClean(run);
}

}  // namespace
