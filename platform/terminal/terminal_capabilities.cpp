/*
 * Settles in one value how the display draws, from the terminal's replies, the process environment
 * and the user's two modes. EnvironmentFromProcess takes the snapshot of the environment;
 * DecideCapabilities works from its arguments alone, so it can run again when late replies come
 * and its result be compared with the last one. It starts from the struct's defaults, and whatever
 * no source settles stays at them.
 */
#include "platform/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cstdlib>

#include "platform/terminal/picture_layout.h"

namespace pc {
namespace {

// An unset variable and an empty one both come back as "".
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

bool Contains(const std::string& s, const char* part) {
  return s.find(part) != std::string::npos;
}

// What the name of the terminal says it draws, for a terminal that answered
// nothing. Multiplexers pass no pictures through.
PictureKind PicturesByName(const TerminalEnvironment& env) {
  // Has to come first: a term_program of "WezTerm" would otherwise win inside a multiplexer too.
  if (env.in_tmux) return PictureKind::kMosaic;
  // Part of TERM is enough, so "xterm-kitty" matches; TERM_PROGRAM must match whole, case
  // included.
  if (Contains(env.term, "kitty") || env.term_program == "WezTerm" ||
      env.term_program == "ghostty" || Contains(env.term, "ghostty")) {
    return PictureKind::kKitty;
  }
  if (Contains(env.term, "mlterm") || Contains(env.term, "foot") || Contains(env.term, "contour")) {
    return PictureKind::kSixel;
  }
  return PictureKind::kMosaic;
}

}  // namespace

TerminalEnvironment EnvironmentFromProcess(int terminfo_colors, bool terminfo_direct,
                                           int window_cell_width, int window_cell_height) {
  TerminalEnvironment env;
  env.term = Env("TERM");
  env.term_program = Env("TERM_PROGRAM");
  // Asked of getenv directly, since a TMUX that is set but empty still counts and Env would hide
  // that.
  env.in_tmux = std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr ||
                env.term.starts_with("screen") || env.term.starts_with("tmux");
  env.colorterm = Env("COLORTERM");
  env.terminfo_colors = terminfo_colors;
  env.terminfo_direct = terminfo_direct;
  env.window_cell_width = window_cell_width;
  env.window_cell_height = window_cell_height;
  return env;
}

TerminalCapabilities DecideCapabilities(const TerminalReplies& replies,
                                        const TerminalEnvironment& env, GraphicsMode graphics,
                                        ColorMode colors) {
  TerminalCapabilities caps;
  switch (graphics) {
    case GraphicsMode::kKitty:
      caps.pictures = PictureKind::kKitty;
      break;
    case GraphicsMode::kSixel:
      caps.pictures = PictureKind::kSixel;
      break;
    case GraphicsMode::kSymbols:
      caps.pictures = PictureKind::kMosaic;
      break;
    case GraphicsMode::kAuto:
      // Kitty graphics win over sixel (attribute 4) when both are reported. A terminal that
      // answered but offered neither keeps the default kMosaic, whatever its name promises.
      if (replies.kitty_graphics) {
        caps.pictures = PictureKind::kKitty;
      } else if (replies.HasAttribute(4)) {
        caps.pictures = PictureKind::kSixel;
      } else if (!replies.answered) {
        caps.pictures = PicturesByName(env);
      }
      break;
  }

  // Sizes no real screen has are not believed: taken as not told.
  if (PlausibleCell(replies.cell_width, replies.cell_height)) {
    caps.cell_width = replies.cell_width;
    caps.cell_height = replies.cell_height;
  } else if (PlausibleCell(env.window_cell_width, env.window_cell_height)) {
    caps.cell_width = env.window_cell_width;
    caps.cell_height = env.window_cell_height;
  }
  caps.sixel_max_width = std::max(replies.sixel_max_width, 0);
  caps.sixel_max_height = std::max(replies.sixel_max_height, 0);

  // One sign is enough. 1 << 24 is 16,777,216 colours, 256 for each of three channels.
  const bool direct = env.colorterm == "truecolor" || env.colorterm == "24bit" ||
                      env.terminfo_direct || env.terminfo_colors >= (1 << 24) ||
                      replies.direct_color;
  // Without a direct sign, 256 terminfo colours give k256, and 88 give k16 unless the replies
  // report 256.
  caps.depth = direct                                             ? ColorDepth::kTrue
               : env.terminfo_colors >= 256 || replies.colors_256 ? ColorDepth::k256
                                                                  : ColorDepth::k16;
  // The two named modes overwrite the depth found above; it stands only under kAuto.
  switch (colors) {
    case ColorMode::kCga:
      // Asked for by name: the exact colours whatever terminfo believes.
      caps.depth = ColorDepth::kTrue;
      caps.cga_colors = true;
      break;
    case ColorMode::kTerminal:
      caps.depth = ColorDepth::k16;
      caps.cga_colors = false;
      break;
    case ColorMode::kAuto:
      // Only 16 colours: the terminal's own palette is the best there is.
      caps.cga_colors = caps.depth != ColorDepth::k16;
      break;
  }
  return caps;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kSixel:
      return "sixel";
    case PictureKind::kKitty:
      return "kitty";
    case PictureKind::kMosaic:
      break;
  }
  return "mosaic";
}

bool MayAskForWindowSize(const TerminalEnvironment& env) {
  // Tested before the names, as TERM may still say "xterm-256color" when TMUX is set.
  if (env.in_tmux) return false;
  for (const char* family :
       {"xterm", "rxvt", "mlterm", "vte", "gnome", "konsole", "putty", "st-"}) {
    // The dash in "st-" lets "st-256color" through but not every name beginning with st; plain
    // "st" is compared whole below.
    if (env.term.starts_with(family)) return true;
  }
  return env.term == "st";
}

}  // namespace pc
