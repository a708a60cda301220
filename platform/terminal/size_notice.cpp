/*
 * Builds the message for a terminal that is too small, in Indonesian and then English, and the
 * request for a larger window. SizeNoticeLines wraps the sentences to the width there is, and
 * SizeNoticeBytes puts each line on its own row.
 */
#include "platform/terminal/size_notice.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/pc/cga_layout.h"

namespace pc {
namespace {

// Fills lines greedily, word by word. width must be at least 1: at 0 the loop that cuts long words
// would never shorten them.
void Wrap(std::string_view text, std::size_t width, std::vector<std::string>* lines) {
  std::string line;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    // A word too long for a line is cut: at width 4, "terminal" gives "term", and "inal" goes on
    // as an ordinary word.
    while (word.size() > width) {
      if (!line.empty()) lines->push_back(std::move(line));
      line.clear();
      lines->emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    // The 1 is the space that would join the word to the line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines->push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines->push_back(std::move(line));
}

// White on blue: the PC's own colours, clear on a light or a dark terminal.
constexpr uint8_t kNoticeForeground = 15;
constexpr uint8_t kNoticeBackground = 1;

}  // namespace

std::vector<std::string> SizeNoticeLines(int columns, int rows) {
  char indonesian[96], english[96];
  std::snprintf(indonesian, sizeof indonesian, "Perbesar terminal ke 80x25 (sekarang %dx%d).",
                columns, rows);
  std::snprintf(english, sizeof english, "Enlarge the terminal to 80x25 (now %dx%d).", columns,
                rows);
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : 1;
  std::vector<std::string> lines;
  Wrap(indonesian, width, &lines);
  Wrap("Tekan Esc untuk keluar.", width, &lines);
  Wrap(english, width, &lines);
  Wrap("Press Esc to quit.", width, &lines);
  return lines;
}

std::string SizeNoticeBytes(int columns, int rows, const WriterOptions& colors) {
  std::string out = "\x1b[?25l\x1b[0;" + ColorParameters(kNoticeForeground, false, colors) + ";" +
                    ColorParameters(kNoticeBackground, true, colors) + "m\x1b[2J";
  int row = 0;
  for (const std::string& line : SizeNoticeLines(columns, rows)) {
    // Lines past the last row are dropped; with rows at 0 or below there is no limit.
    if (rows > 0 && row >= rows) break;
    char move[24];
    std::snprintf(move, sizeof move, "\x1b[%d;1H", ++row);
    out += move;
    out += line;
  }
  return out;
}

std::string WindowSizeRequest(int columns, int rows) {
  char request[32];
  // Height comes first in this sequence. Each side is only ever raised: a terminal wide enough but
  // too low keeps its columns.
  std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", std::max(rows, kTextRows),
                std::max(columns, kTextColumns));
  return request;
}

}  // namespace pc
