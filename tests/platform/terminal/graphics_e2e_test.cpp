// The program on a pseudo-terminal that answers like a sixel terminal, like
// a kitty terminal, and like one that answers nothing: what it sends (the
// picture show's images, their size, their encoding) and what the form
// shows after (libvterm reads the text), with no answer ever typed.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/platform/terminal/fake_terminal.h"
#include "tests/platform/terminal/picture_readers.h"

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

// Where the output stands clear of the escape string (a sixel or a kitty
// image) that `cut` fell inside: its end, or `cut` itself. A read may stop
// anywhere in a picture, even between an escape and what it begins.
std::size_t ClearOfStringAt(const std::string& output, std::size_t cut) {
  if (cut > 0 && output[cut - 1] == '\x1b') --cut;
  const std::size_t dcs = output.rfind("\x1bP", cut == 0 ? 0 : cut - 1);
  const std::size_t apc = output.rfind("\x1b_", cut == 0 ? 0 : cut - 1);
  std::size_t start = std::string::npos;
  if (dcs != std::string::npos) start = dcs;
  if (apc != std::string::npos && (start == std::string::npos || apc > start)) start = apc;
  if (start == std::string::npos || start >= cut) return cut;
  const std::size_t end = output.find("\x1b\\", start);
  if (end == std::string::npos) return output.size();
  return std::max(cut, end + 2);
}

// The show for five seconds (time for 20 frames, read on where a loaded machine drew fewer),
// Enter, a name typed into the form. The read before the Enter may stop inside a picture: the
// pictures are read from the whole output, which runs on to the program's end, so each one begun in
// the show is there whole.
struct ShowRun {
  std::string output;          // all the program wrote
  std::size_t show_begin = 0;  // the end of the questions
  std::size_t show_end = 0;    // where the read stopped, before the Enter
  std::string show;            // output[show_begin, show_end)
  std::string screen;
  int exit_status = -1;

  // Where `mark` begins in the output, each time within the show.
  std::vector<std::size_t> StartsInShow(const std::string& mark) const {
    std::vector<std::size_t> at;
    for (std::size_t i = output.find(mark, show_begin); i < show_end; i = output.find(mark, i + 1))
      at.push_back(i);
    return at;
  }
};

// The frames the picture checks want to see in the show.
constexpr int kShowFrames = 20;

std::size_t Count(const std::string& text, const std::string& mark, std::size_t from) {
  std::size_t n = 0;
  for (std::size_t i = text.find(mark, from); i != std::string::npos; i = text.find(mark, i + 1))
    ++n;
  return n;
}

// `frame_mark`: what begins each picture, when the show is to hold kShowFrames of them.
// `cut_after_esc`: each answer comes as its ESC and, 35 ms later, the rest (the lone Esc's wait
// is 50 ms).
ShowRun RunShowAndForm(Answers answers, const std::string& frame_mark = "",
                       bool cut_after_esc = false) {
  FakeTerminal terminal(answers, LOVEMETER_BINARY);
  if (cut_after_esc) {
    terminal.set_reply_cut_after_esc(true);
    terminal.set_reply_pause_ms(35);
  }
  ShowRun run;
  if (!terminal.started()) return run;
  terminal.Read(5000);
  // A loaded machine may draw fewer in that time: the show is read on until it has them (ten
  // seconds more at most, well inside the show's fifty).
  for (int waited = 0; !frame_mark.empty() && waited < 10'000 &&
                       Count(terminal.output(), frame_mark, terminal.QueriesEnd()) < kShowFrames;
       waited += 200) {
    terminal.Read(200);
  }
  run.show_begin = terminal.QueriesEnd();
  run.show_end = terminal.output().size();
  run.show = terminal.output().substr(run.show_begin);
  terminal.Type("\r");
  terminal.Read(8000, "BERAPA KADAR CINTA");
  terminal.Read(1000);
  terminal.Type("ROMEO");
  terminal.Read(500);
  // The form repaints the whole screen after the pictures: the screen is
  // read from what came after them (megabytes of sixel are no text). On a
  // loaded machine the name may take longer to show: up to five seconds.
  for (int waited = 0;; waited += 100) {
    run.screen =
        ScreenText(terminal.output().substr(ClearOfStringAt(terminal.output(), run.show_end)));
    if (run.screen.find("ROMEO") != std::string::npos || waited >= 5000) break;
    terminal.Read(100);
  }
  terminal.Type("\x1b");
  terminal.Read(300);
  terminal.Type("y");
  run.exit_status = terminal.Wait(5000);
  run.output = terminal.output();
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

TEST(GraphicsEndToEnd, SixelTerminalGetsSixelImagesThatFitTheTextArea) {
  const std::string raster = "\x1bP0;1;0q\"1;1;";
  const ShowRun run = RunShowAndForm(Answers::kSixel, raster);
  int images = 0, parts = 0;
  for (std::size_t at : run.StartsInShow(raster)) {
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + raster.size(), "%d;%d", &width, &height), 2);
    // 80x25 cells of 10x20 pixels: 800x500; 4:3 and off the last row.
    EXPECT_LE(width, 800);
    EXPECT_LE(height, 500);
    if (images == 0) {
      EXPECT_GE(width, 640) << "the first smaller than the area allows";
    }
    parts += width < 640;
    ++images;
  }
  EXPECT_GE(images, kShowFrames) << "the show's animation as sixel frames";
  EXPECT_GT(parts, 0) << "what changed, not always the whole picture";
  // Each image, placed at its cell, lies on the terminal's 80x25 cells.
  picture_readers::SixelScreen screen(80, 25, 10, 20);
  EXPECT_TRUE(screen.Feed(run.output.substr(
      run.show_begin, ClearOfStringAt(run.output, run.show_end) - run.show_begin)));
  EXPECT_EQ(run.show.find("\x1b_G"), std::string::npos) << "no kitty images";
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, AnswersAfterTheFirstFrameTurnTheShowIntoSixel) {
  // The first frame goes out before any answer; the answers then change
  // the rest of the show to sixel images.
  const std::string sixel = "\x1bP0;1;0q";
  const ShowRun run = RunShowAndForm(Answers::kAfterFirstFrame, sixel);
  const std::size_t first_sixel = run.show.find(sixel);
  ASSERT_NE(first_sixel, std::string::npos) << "no sixel images";
  EXPECT_GE(run.StartsInShow(sixel).size(), static_cast<std::size_t>(kShowFrames));
  EXPECT_EQ(run.show.find("\x1b_G"), std::string::npos) << "no kitty images";
  // After the first sixel image, no more mosaics (block elements).
  EXPECT_EQ(run.show.find("\xE2\x96", first_sixel), std::string::npos);
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, SizesNoScreenHasAreNotBelieved) {
  // 30000x30000-pixel cells and 40000000-pixel images: the show runs in
  // sixel at the size 8x16 cells give, and the program ends as it should.
  const std::string raster = "\x1bP0;1;0q\"1;1;";
  const ShowRun run = RunShowAndForm(Answers::kHostile, raster);
  int images = 0;
  for (std::size_t at : run.StartsInShow(raster)) {
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at + raster.size(), "%d;%d", &width, &height), 2);
    EXPECT_LE(width, 640);
    EXPECT_LE(height, 384);
    ++images;
  }
  EXPECT_GE(images, kShowFrames);
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, KittyTerminalGetsCompressedImagesReplacedInPlace) {
  const std::string transmit = "\x1b_Ga=T,f=100,i=";
  const ShowRun run = RunShowAndForm(Answers::kKitty, transmit);
  std::set<std::string> ids, places;
  std::string previous;
  int images = 0;
  const std::string& out = run.output;
  for (std::size_t at : run.StartsInShow(transmit)) {
    const std::size_t id_end = out.find(',', at + transmit.size());
    const std::string id = out.substr(at + transmit.size(), id_end - at - transmit.size());
    ids.insert(id);
    // The cursor move that places the image comes right before it.
    const std::size_t move = out.rfind("\x1b[", at - 1);
    places.insert(out.substr(move, at - move));
    const std::size_t payload = out.find(';', at) + 1;
    const std::string png = Base64Decode(out.substr(payload, 44));
    ASSERT_EQ(png.substr(1, 3), "PNG");
    // The picture at its own size, scaled by the terminal to 67x25 cells
    // of 9x18 pixels: 603x450, 4:3 in the 720x450 of 80x25 cells.
    EXPECT_EQ(BigEndian(png, 16), 320u);
    EXPECT_EQ(BigEndian(png, 20), 200u);
    EXPECT_NE(out.substr(at, payload - at).find(",c=67,r=25,"), std::string::npos);
    if (!previous.empty()) {
      // The frame before is deleted right after the new one is placed,
      // before the next frame comes.
      const std::size_t next = out.find(transmit, at + 1);
      const std::size_t deleted = out.find("\x1b_Ga=d,d=I,i=" + previous + ",", at);
      EXPECT_LT(deleted, next) << "frame " << id << " left " << previous << " standing";
    }
    previous = id;
    ++images;
  }
  EXPECT_GE(images, kShowFrames);
  EXPECT_LE(ids.size(), 2u) << "images replaced, not stacked";
  EXPECT_EQ(places.size(), 1u) << "every frame at the same place";
  for (const std::string& place : places) EXPECT_TRUE(place.ends_with("H")) << place;
  EXPECT_EQ(run.show.find("\x1bP0;1;0q"), std::string::npos) << "no sixel images";
  ExpectFormClean(run);
}

TEST(GraphicsEndToEnd, AnswersAfterTheWaitCutAfterTheirEscAreNeverTyped) {
  // The program has gone on without them: mosaics, and the answers,
  // strings and all, kept out of the keys, though each comes as an ESC
  // and, 35 ms later, the rest. (The other cuts and pauses are the
  // terminal input's unit cases.)
  const ShowRun run = RunShowAndForm(Answers::kLate, "", /*cut_after_esc=*/true);
  EXPECT_EQ(run.show.find("\x1bP0;1;0q"), std::string::npos);
  EXPECT_NE(run.show.find("\xE2\x96"), std::string::npos) << "the show as mosaics";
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

// The most memory the process has held at once, in KiB (0 when not known).
long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

TEST(GraphicsEndToEnd, ASizeNoScreenHasDuringTheShowIsNotBelieved) {
  // A pty may claim 65535x65535 cells: frames sized to it would take
  // gigabytes. The show goes on as on a terminal that gives no size, and
  // the form comes at Enter once the size is real again.
  for (const Answers answers : {Answers::kSilent, Answers::kSixel}) {
    SCOPED_TRACE(fake_terminal::AnswersName(answers));
    FakeTerminal terminal(answers, LOVEMETER_BINARY);
    ASSERT_TRUE(terminal.started());
    terminal.Read(1500);
    terminal.Resize(65535, 65535);
    terminal.Read(3000);
    EXPECT_GT(PeakResidentKib(terminal.pid()), 0);
    EXPECT_LT(PeakResidentKib(terminal.pid()), 200 * 1024);
    EXPECT_EQ(terminal.output().find("Runtime error"), std::string::npos);
    terminal.Resize(80, 25);
    terminal.Read(500);
    const std::size_t before_enter = terminal.output().size();
    terminal.Type("\r");
    terminal.Read(8000, "BERAPA KADAR CINTA");
    EXPECT_NE(terminal.output().find("BERAPA KADAR CINTA", before_enter), std::string::npos);
    terminal.Type("\x1b");
    terminal.Read(1000, "Kembali ke DOS");
    terminal.Type("y");
    EXPECT_EQ(terminal.Wait(5000), 0);
  }
}

TEST(TerminalKeys, AfterAMegabytesPasteEscAndYEndTheProgramAtOnce) {
  // More than the form can use is dropped, not typed for minutes.
  FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY);
  ASSERT_TRUE(terminal.started());
  terminal.Read(1500);
  terminal.Type("\r");
  terminal.Read(8000, "BERAPA KADAR CINTA");
  terminal.Read(500);
  terminal.Send("\x1b[200~" + std::string(1 << 20, 'A') + "\x1b[201~");
  const auto pasted = fake_terminal::Clock::now();
  const std::size_t before = terminal.output().size();
  terminal.Type("\x1b");
  terminal.Read(10'000, "Kembali ke DOS");
  EXPECT_NE(terminal.output().find("Kembali ke DOS", before), std::string::npos)
      << "Esc did not reach the program";
  terminal.Type("y");
  EXPECT_EQ(terminal.Wait(10'000), 0);
  // About a second on a quiet machine; ten for a busy one.
  EXPECT_LT(fake_terminal::Clock::now() - pasted, std::chrono::seconds(10));
}

TEST(TerminalKeys, AnAnswerThatNeverEndsTypesNothing) {
  // A megabyte of a device-control string without its end during the show,
  // silence (the string ends after a second of it; two leave a busy machine
  // time to read the rest), then Enter: the form, and no byte of the string
  // in it.
  FakeTerminal terminal(Answers::kSilent, LOVEMETER_BINARY);
  ASSERT_TRUE(terminal.started());
  terminal.Read(1500);
  terminal.Send("\x1bP1$r" + std::string(1 << 20, 'x'));
  terminal.Read(2000);
  const std::size_t before = terminal.output().size();
  terminal.Type("\r");
  terminal.Read(8000, "BERAPA KADAR CINTA");
  ASSERT_NE(terminal.output().find("BERAPA KADAR CINTA", before), std::string::npos)
      << "Enter did not reach the program";
  terminal.Read(1000);
  terminal.Type("ROMEO");
  terminal.Read(1000);
  const std::string screen = ScreenText(terminal.output().substr(before));
  EXPECT_NE(screen.find("ROMEO"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("xx"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("$r"), std::string::npos) << screen;
  terminal.Type("\x1b");
  terminal.Read(300);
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
