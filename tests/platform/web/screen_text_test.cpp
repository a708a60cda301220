/*
 * Checks that the active text screen becomes UTF-8 lines. Put plants character cells straight in
 * video memory, and Lines reads them back through ReadActiveScreen and ScreenTextUtf8, so the two
 * are tested as one path. A graphics mode must give an empty string.
 */
#include "platform/web/screen_text.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_video.h"
#include "platform/video/screen_reader.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

class ScreenTextTest : public ::testing::Test {
 protected:
  void Put(int column, int row, std::string_view cp437) {
    for (std::size_t i = 0; i < cp437.size(); ++i) {
      // A cell is one word, attribute 1Fh above the character: column 3 of row 9 is at (9 * 80 +
      // 3) * 2 = 1446. The uint8_t cast keeps a signed char such as B0h from spreading ones over
      // the attribute.
      pc_.memory().SetWord(kColorSegment,
                           static_cast<uint16_t>((row * 80 + column + static_cast<int>(i)) * 2),
                           static_cast<uint16_t>(0x1F00 | static_cast<uint8_t>(cp437[i])));
    }
  }
  std::vector<std::string> Lines() {
    const std::string text = ScreenTextUtf8(ReadActiveScreen(pc_.memory()));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  lmtest::PlatformPc pc_;
};

TEST_F(ScreenTextTest, RowsAsUnicodeLinesWithoutTrailingBlanks) {
  Put(0, 0, " cinta.log");
  Put(3, 9, "\xB0\xDB Kadar cinta kalian \xBA");  // shade, block, double bar
  Put(78, 24, "\x03");                            // the heart, last cell
  // The explicit length is needed, as a plain literal would end at the first zero byte.
  Put(10, 12, std::string("\0\0\xFF", 3));        // cells that show nothing
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], " cinta.log");
  EXPECT_EQ(lines[9], "   ░█ Kadar cinta kalian ║");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[24], std::string(78, ' ') + "♥");
}

TEST_F(ScreenTextTest, AGraphicsModeHasNoText) {
  Put(0, 0, "ROMEO");
  bios::SetVideoMode(4);
  EXPECT_EQ(ScreenTextUtf8(ReadActiveScreen(pc_.memory())), "");
}

}  // namespace
}  // namespace pc
