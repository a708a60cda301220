// What the display draws with, decided once at start: the terminal's answers
// first, the environment only for what they leave open, the user's
// LOVEMETER_GRAPHICS and LOVEMETER_COLORS above both. Pure.
#pragma once

#include <string>

#include "platform/host/settings.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/terminal_query.h"

namespace pc {

enum class PictureKind { kMosaic, kSixel, kKitty };

struct TerminalEnvironment {
  std::string term;  // TERM
  std::string term_program;
  bool in_tmux = false;   // inside tmux or screen: TMUX, STY, or a screen/tmux TERM
  std::string colorterm;  // COLORTERM
  int terminfo_colors = 8;
  bool terminfo_direct = false;  // terminfo's RGB or Tc flag
  int window_cell_width = 0;     // from TIOCGWINSZ's pixel fields, 0: none
  int window_cell_height = 0;
};

struct TerminalCapabilities {
  PictureKind pictures = PictureKind::kMosaic;
  ColorDepth depth = ColorDepth::k16;
  bool cga_colors = true;  // false: the terminal's own 16-colour palette
  int cell_width = 0;      // pixels; 0 when nobody said
  int cell_height = 0;
  int sixel_max_width = 0;  // 0: no limit reported
  int sixel_max_height = 0;
  bool operator==(const TerminalCapabilities&) const = default;
};

// The environment of this process, with terminfo's answers passed in.
TerminalEnvironment EnvironmentFromProcess(int terminfo_colors, bool terminfo_direct,
                                           int window_cell_width, int window_cell_height);

TerminalCapabilities DecideCapabilities(const TerminalReplies& replies,
                                        const TerminalEnvironment& env, GraphicsMode graphics,
                                        ColorMode colors);

const char* PictureKindName(PictureKind kind);

// Whether the terminal may be asked to resize its window (CSI 8 t): the
// xterm-like terminals that do it or ignore it; never a multiplexer, whose
// pane is not the program's to resize, nor the Linux console.
bool MayAskForWindowSize(const TerminalEnvironment& env);

}  // namespace pc
