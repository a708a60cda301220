#include "platform/terminal/size_notice.h"

#include <cstdio>
#include <string_view>

namespace pc {
namespace {

void Wrap(std::string_view text, std::size_t width, std::vector<std::string>* lines) {
  std::string line;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    while (word.size() > width) {
      if (!line.empty()) lines->push_back(std::move(line));
      line.clear();
      lines->emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines->push_back(std::move(line));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines->push_back(std::move(line));
}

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
  Wrap(english, width, &lines);
  return lines;
}

std::string SizeNoticeBytes(int columns, int rows) {
  std::string out = "\x1b[?25l";
  int row = 0;
  for (const std::string& line : SizeNoticeLines(columns, rows)) {
    if (rows > 0 && row >= rows) break;
    char move[24];
    std::snprintf(move, sizeof move, "\x1b[%d;1H", ++row);
    out += move;
    out += line;
  }
  return out;
}

}  // namespace pc
