// The program's first moments and its last in a pseudo-terminal: a terminal
// one row short gets a notice it can read and leave with Esc, the cursor
// style the terminal reported comes back at the end, --help and --version
// are answered without drawing anything or making a file, and a log that
// takes nothing never keeps a signal from ending the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <vterm.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/terminal/fake_terminal.h"
#include "tests/scratch_dir.h"

namespace {

using fake_terminal::Answers;
using fake_terminal::FakeTerminal;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The first cell of the screen after `output`, as a terminal shows it.
struct FirstCell {
  std::string text;  // the first row
  bool own_foreground = false;
  bool own_background = false;
};

FirstCell ReadFirstRow(const std::string& output, int rows) {
  VTerm* vt = vterm_new(rows, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  vterm_input_write(vt, output.data(), output.size());
  FirstCell first;
  for (int col = 0; col < 80; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{0, col}, &cell);
    first.text += cell.chars[0] == 0 ? ' ' : static_cast<char>(cell.chars[0]);
    if (col == 0) {
      first.own_foreground = !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
      first.own_background = !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    }
  }
  vterm_free(vt);
  return first;
}

TEST(TerminalStart, OneRowShortTheNoticeReadsAndEscLeaves) {
  FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY, {}, 80, 24);
  ASSERT_TRUE(terminal.started());
  terminal.Read(3000, "Press Esc to quit.");
  const FirstCell first = ReadFirstRow(terminal.output(), 24);
  EXPECT_NE(first.text.find("Perbesar terminal ke 80x25 (sekarang 80x24)."), std::string::npos)
      << first.text;
  EXPECT_TRUE(first.own_foreground) << "the notice's text in the terminal's own colour";
  EXPECT_TRUE(first.own_background);
  // An xterm is asked once to grow; a resize that leaves it too small
  // redraws the notice and asks no more.
  terminal.Resize(79, 24);
  terminal.Read(1500, "sekarang 79x24");
  EXPECT_EQ(Count(terminal.output(), "\x1b[8;25;80t"), 1u);
  EXPECT_EQ(Count(terminal.output(), "\x1b[8;"), 1u);

  const std::size_t before_esc = terminal.output().size();
  terminal.Type("\x1b");
  EXPECT_EQ(terminal.Wait(5000), 0);
  const std::string after = terminal.output().substr(before_esc);
  // The shell's screen back, the terminal's modes as they were, and the
  // exit chain's notice on it.
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(after.find("Terima kasih sudah memakai LOVEMETER!"), std::string::npos);
  // The pty was made with the kernel's defaults, cooked and echoing (read
  // before the program started they could already be its own).
  termios now{};
  ASSERT_EQ(tcgetattr(terminal.master(), &now), 0);
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  EXPECT_EQ(now.c_iflag & (IXON | ICRNL), static_cast<tcflag_t>(IXON | ICRNL));
}

TEST(TerminalStart, TheCursorStyleComesBackAsTheTerminalReported) {
  struct Case {
    const char* answer;  // to DECRQSS for DECSCUSR, "" for none
    const char* given_back;
  } cases[] = {
      {"\x1bP1$r2 q\x1b\\", "\x1b[2 q"},  // a steady block stays steady
      {"", "\x1b[0 q"},                   // nothing said: the terminal's default
  };
  for (const Case& c : cases) {
    FakeTerminal terminal(Answers::kSilent, LOVEMETER_BINARY, {{"LOVEMETER_SPEED", "max"}});
    ASSERT_TRUE(terminal.started());
    if (*c.answer != '\0') terminal.AlsoAnswer("\x1bP$q q\x1b\\", c.answer);
    terminal.AlsoAnswer("\x1b[c", "\x1b[?62;c");
    terminal.Read(1500);
    terminal.Type("\r");
    terminal.Read(8000, "BERAPA KADAR CINTA");
    terminal.Type("\x1b");
    terminal.Read(3000, "Kembali ke DOS");
    terminal.Type("y");
    ASSERT_EQ(terminal.Wait(5000), 0) << c.given_back + 1;
    const std::string& out = terminal.output();
    // The program shaped the cursor itself; the last shape sent is the
    // terminal's own, and it is sent once.
    EXPECT_NE(out.find("\x1b[4 q"), std::string::npos) << "the form's underline cursor";
    const std::size_t last = out.rfind(" q");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(out.substr(last - 3, 5), c.given_back) << c.given_back + 1;
    EXPECT_EQ(Count(out, c.given_back), 1u) << c.given_back + 1;
  }
}

TEST(TerminalStart, HelpAndVersionDrawNothingAndMakeNoFile) {
  struct Case {
    const char* argument;
    const char* says;
  } cases[] = {
      {"--help", "Usage: lovemeter [LOGFILE | /DEBUG]"},
      {"-h", "Usage: lovemeter [LOGFILE | /DEBUG]"},
      {"--version", "lovemeter " LOVEMETER_VERSION "\r\n"},
  };
  for (const Case& c : cases) {
    lmtest::ScratchDir dir("lovemeter_help");
    FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY, {}, 80, 25, {c.argument},
                          dir.path.string());
    ASSERT_TRUE(terminal.started());
    EXPECT_EQ(terminal.Wait(5000), 0) << c.argument;
    EXPECT_NE(terminal.output().find(c.says), std::string::npos) << terminal.output();
    EXPECT_EQ(terminal.output().find('\x1b'), std::string::npos) << c.argument << ": drawn";
    EXPECT_TRUE(std::filesystem::is_empty(dir.path)) << c.argument << ": a file made";
  }
}

TEST(TerminalStart, ANameAfterTheDashesIsTheLog) {
  lmtest::ScratchDir dir("lovemeter_dashes");
  FakeTerminal terminal(Answers::kSilent, LOVEMETER_BINARY,
                        {{"LOVEMETER_DISPLAY", "headless"},
                         {"LOVEMETER_KEYS",
                          "Enter wait:3s \"ROMEO\" Enter \"JULIET\" Enter "
                          "Space Esc \"y\""}},
                        80, 25, {"--", "--help"}, dir.path.string());
  ASSERT_TRUE(terminal.started());
  EXPECT_EQ(terminal.Wait(20000), 0) << terminal.output();
  std::ifstream log(dir.path / "--help", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("ROMEO"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "--")) << "the dashes are no log";
}

// A FIFO somebody holds open and never reads, full: the log's first write
// cannot proceed, and each of the termination signals still ends the
// program through its ending, the terminal handed back.
TEST(TerminalStart, ALogNobodyReadsNeverHoldsTheProgramPastASignal) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    lmtest::ScratchDir dir("lovemeter_fifo");
    const std::string fifo = (dir.path / "cinta.log").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int holder = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    const std::string filler(4096, 'x');
    while (write(holder, filler.data(), filler.size()) > 0) {
    }
    FakeTerminal terminal(Answers::kSixel, LOVEMETER_BINARY, {}, 80, 25, {fifo}, dir.path.string());
    ASSERT_TRUE(terminal.started());
    terminal.Read(1500);
    terminal.Type("\r");  // the show ends; the log is opened after its pause
    terminal.Read(3000);
    EXPECT_EQ(terminal.output().find("BERAPA KADAR CINTA"), std::string::npos)
        << "the form came: the log's header did not wait";
    const std::size_t before = terminal.output().size();
    const auto sent = fake_terminal::Clock::now();
    kill(terminal.pid(), signal_number);
    EXPECT_EQ(terminal.Wait(5000), 128 + signal_number) << strsignal(signal_number);
    EXPECT_LT(fake_terminal::Clock::now() - sent, std::chrono::seconds(5));
    const std::string after = terminal.output().substr(before);
    EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << strsignal(signal_number);
    termios now{};
    ASSERT_EQ(tcgetattr(terminal.master(), &now), 0);
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO))
        << strsignal(signal_number);
    close(holder);
  }
}

}  // namespace
