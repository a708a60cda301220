// The words of the pictures found as the built-in fonts drew them, and no
// others: not in the stars, the dithers, the hearts, nor in a letter half
// drawn; the mosaics write them as characters.
#include "platform/terminal/picture_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "intro/pictures/pictures.h"
#include "platform/terminal/mosaic_writer.h"

namespace pc {
namespace {

using lm::art::Canvas;

// Mode 4's palette 1, bright, as the show has it: canvas colour k is CGA
// colour kShow[k].
constexpr uint8_t kShow[] = {0, 11, 13, 15};

std::vector<uint8_t> Numbers(const Canvas& canvas) {
  std::vector<uint8_t> out;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) out.push_back(kShow[canvas.Get(x, y)]);
  return out;
}

RgbImage Image(const Canvas& canvas) {
  RgbImage image{canvas.width(), canvas.height(), {}};
  for (uint8_t c : Numbers(canvas)) image.pixels.push_back(kCgaColors[c]);
  return image;
}

std::vector<PictureWord> WordsOf(const Canvas& canvas) {
  const std::vector<uint8_t> pixels = Numbers(canvas);
  return FindWords({canvas.width(), canvas.height(), pixels.data()});
}

std::set<std::string> Texts(const std::vector<PictureWord>& words) {
  std::set<std::string> texts;
  for (const PictureWord& w : words) texts.insert(w.text);
  return texts;
}

TEST(PictureWords, TheShowsPicturesHoldTheirTextsAndNothingElse) {
  // Scaled titles are left to the mosaics; the list's labels of two glyphs
  // ("1.") count beside the words on their lines.
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  const struct {
    Canvas canvas;
    std::set<std::string> texts;
  } pictures[] = {
      {lm::art::DrawTitleCard(fonts),
       {"mempersembahkan", "KALKULATOR CINTA", "Tekan Enter untuk mulai",
        "Spasi: berhenti sejenak"}},
      {lm::art::DrawComputer(fonts),
       {"kalkulator cinta", "99%", "dibuat dengan cinta oleh lovemeter"}},
      {lm::art::DrawDedication(fonts),
       {"1.", "2.", "3.", "4.", "5.", "6.", "PERSEMBAHAN", "Sahabat-sahabatku", "Para kekasih",
        "Yang jatuh cinta", "Yang patah hati", "Yang masih mencari", "Kamu yang mencoba",
        "program ini", "Semoga cinta selalu", "menyertaimu."}},
      {lm::art::DrawBirthday(fonts),
       {"Semoga panjang umur, sehat selalu,", "dan cintamu makin bersemi."}},
  };
  for (const auto& p : pictures) EXPECT_EQ(Texts(WordsOf(p.canvas)), p.texts);
  // The shadows: black under the white title, cyan behind the white heading.
  for (const PictureWord& w : WordsOf(pictures[0].canvas)) {
    if (w.text != "KALKULATOR CINTA") continue;
    EXPECT_EQ(std::make_tuple(w.color, w.background, w.shadow_color, w.shadow_dx, w.shadow_dy),
              std::make_tuple(15, 13, 0, 1, 1));
  }
  for (const PictureWord& w : WordsOf(pictures[2].canvas)) {
    if (w.text != "PERSEMBAHAN") continue;
    EXPECT_EQ(std::make_tuple(w.color, w.background, w.shadow_color, w.shadow_dx, w.shadow_dy),
              std::make_tuple(15, 0, 11, -1, -1));
  }
}

TEST(PictureWords, StarsDithersAndHeartsAreNoWords) {
  Canvas c(320, 200);
  uint32_t seed = 5;
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int i = 0; i < 2000; ++i)
    c.Set(next() % 320, next() % 200, static_cast<uint8_t>(next() % 4));
  c.Dither(lm::art::Rect(0, 100, 319, 140), 1, 0);
  c.Dither(lm::art::Rect(0, 140, 319, 199), 3, 0, 6);
  for (int i = 0; i < 12; ++i) c.FillShape(lm::art::Heart(14 + i * 25, 120, 9, 8), 2);
  EXPECT_TRUE(WordsOf(c).empty());
}

TEST(PictureWords, AnyOffsetAnyColourAnyBackgroundWithOrWithoutShadow) {
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  const struct {
    int x, y;
    bool large;
    uint8_t color, background;
    int shadow, dx, dy;
  } cases[] = {
      {13, 7, false, 1, 0, -1, 0, 0},    {101, 150, false, 2, 3, -1, 0, 0},
      {0, 0, true, 3, 2, 0, 1, 1},       {37, 61, true, 1, 0, 3, -1, -1},
      {240, 190, false, 0, 3, -1, 0, 0}, {5, 90, false, 3, 1, 2, 2, 2},
  };
  for (const auto& t : cases) {
    Canvas c(320, 200);
    c.Fill(0, 0, 319, 199, t.background);
    const auto& font = t.large ? fonts.large : fonts.small;
    const std::string text = "Ok, 42 go";
    if (t.shadow >= 0) c.Text(t.x + t.dx, t.y + t.dy, text, font, static_cast<uint8_t>(t.shadow));
    c.Text(t.x, t.y, text, font, t.color);
    const std::vector<PictureWord> words = WordsOf(c);
    ASSERT_EQ(words.size(), 1u) << t.x << "," << t.y;
    const PictureWord& w = words[0];
    EXPECT_EQ(w.text, "Ok, 42 go");
    EXPECT_EQ(std::make_tuple(w.x, w.y, w.height, w.color, w.background),
              std::make_tuple(t.x, t.y, t.large ? 16 : 8, kShow[t.color], kShow[t.background]));
    if (t.shadow >= 0) {
      EXPECT_EQ(std::make_tuple(w.shadow_dx, w.shadow_dy, w.shadow_color),
                std::make_tuple(t.dx, t.dy, kShow[t.shadow]));
    } else {
      EXPECT_EQ(std::make_tuple(w.shadow_dx, w.shadow_dy), std::make_tuple(0, 0));
    }
    // Erased, the word and its shadow are gone: one colour is left.
    std::vector<uint8_t> pixels = Numbers(c);
    EraseWord(w, 320, 200, pixels.data());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kShow[t.background]), 320 * 200);
  }
}

TEST(PictureWords, PartlyDrawnLettersAndShortRunsAreNoWords) {
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  Canvas c(320, 200);
  c.Text(40, 40, "Tekan Enter", fonts.small, 1);
  c.Text(40, 80, "ab", fonts.small, 1);         // two glyphs
  c.Text(40, 120, "a . b", fonts.small, 1);     // three glyphs, two of them letters
  c.Text(40, 160, "...", fonts.small, 1);       // no letters
  c.Text(200, 160, "a  b  c", fonts.small, 1);  // two spaces part glyphs
  // A wipe from the top has drawn the first five rows of the second word.
  c.Fill(40 + 6 * 8, 45, 40 + 11 * 8, 47, 0);
  EXPECT_EQ(Texts(WordsOf(c)), (std::set<std::string>{"Tekan", "a . b"}));
  // Glyphs of another colour, or one pixel lower, are another run: "an"
  // and "1." are short runs beside a word, "ab" and "cd" are not.
  Canvas d(320, 200);
  d.Text(40, 40, "Tek", fonts.small, 1);
  d.Text(64, 40, "an", fonts.small, 2);
  d.Text(100, 41, "ab", fonts.small, 3);
  d.Text(116, 40, "cd", fonts.small, 3);
  d.Text(16, 40, "1.", fonts.small, 2);
  EXPECT_EQ(Texts(WordsOf(d)), (std::set<std::string>{"1.", "Tek", "an"}));
}

TEST(PictureWords, LookingOnlyWhereThePictureChangedFindsWhatLookingAtAllFinds) {
  // The computer comes in over the title card from the top, eight rows at a
  // time, then the dedication in random boxes.
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  std::vector<uint8_t> now = Numbers(lm::art::DrawTitleCard(fonts));
  const std::vector<uint8_t> computer = Numbers(lm::art::DrawComputer(fonts));
  const std::vector<uint8_t> dedication = Numbers(lm::art::DrawDedication(fonts));
  const ColorPicture picture{320, 200, now.data()};
  WordFinder finder;
  finder.Update(picture, {});
  const auto copy = [&](const std::vector<uint8_t>& from, const Box& box) {
    for (int y = box.y; y < box.y + box.height; ++y)
      for (int x = box.x; x < box.x + box.width; ++x)
        now[static_cast<std::size_t>(y * 320 + x)] = from[static_cast<std::size_t>(y * 320 + x)];
  };
  std::vector<std::vector<PictureWord>> seen;
  for (int y = 0; y < 200; y += 8) {
    const Box box{0, y, 320, 8};
    copy(computer, box);
    finder.Update(picture, {box});
    ASSERT_EQ(finder.words(), FindWords(picture)) << "rows from " << y;
    seen.push_back(finder.words());
  }
  uint32_t seed = 11;
  const auto next = [&](int n) {
    return static_cast<int>(((seed = seed * 1103515245u + 12345u) >> 8) % static_cast<uint32_t>(n));
  };
  for (int step = 0; step < 60; ++step) {
    const Box a{next(300), next(190), 1 + next(60), 1 + next(10)};
    const Box b{next(300), next(190), 1 + next(20), 1 + next(10)};
    const Box boxes[] = {{a.x, a.y, std::min(a.width, 320 - a.x), std::min(a.height, 200 - a.y)},
                         {b.x, b.y, std::min(b.width, 320 - b.x), std::min(b.height, 200 - b.y)}};
    for (const Box& box : boxes) copy(dedication, box);
    finder.Update(picture, {boxes[0], boxes[1]});
    ASSERT_EQ(finder.words(), FindWords(picture)) << "step " << step;
  }
  // Along the way the words came in whole, as the rows brought them.
  EXPECT_FALSE(Texts(seen[4]).contains("kalkulator cinta"));
  EXPECT_TRUE(Texts(seen[5]).contains("kalkulator cinta"));
}

// The text of row y of the mosaic: its letters, anything else a space.
std::string RowText(const MosaicWriter& writer, int columns, int y) {
  std::string row;
  for (int x = 0; x < columns; ++x) {
    const uint32_t g = writer.cells()[static_cast<std::size_t>(y * columns + x)].glyph;
    row += g > ' ' && g < 0x7F ? static_cast<char>(g) : ' ';
  }
  return row;
}

TEST(MosaicWords, WordsStandAsCharactersInTheirColoursAtEverySize) {
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  const RgbImage title = Image(lm::art::DrawTitleCard(fonts));
  for (const TerminalGeometry terminal :
       {TerminalGeometry{80, 25}, TerminalGeometry{250, 80}, TerminalGeometry{400, 120}}) {
    MosaicWriter writer(WriterOptions{});
    const MosaicPlacement place = PlaceMosaic(terminal);
    writer.Draw(title, place);
    std::string all;
    for (int y = 0; y < place.rows; ++y) all += RowText(writer, place.columns, y) + "\n";
    for (const char* phrase : {"mempersembahkan", "KALKULATOR CINTA", "Tekan Enter untuk mulai",
                               "Spasi: berhenti sejenak"}) {
      const std::size_t at = all.find(phrase);
      ASSERT_NE(at, std::string::npos) << phrase << " at " << place.columns << "\n" << all;
      const MosaicWriter::Cell& first = writer.cells()[at - at / (place.columns + 1)];
      EXPECT_NE(first.fg, first.bg);
    }
    // Letters only where words are.
    std::size_t letters = 0;
    for (char ch : all) letters += ch != ' ' && ch != '\n';
    EXPECT_EQ(letters, std::string("mempersembahkanKALKULATORCINTATekanEnteruntukmulai"
                                   "Spasi:berhentisejenak")
                           .size());
    // The picture without its words: the letters go, the mosaic is back.
    const RgbImage black{320, 200, std::vector<Rgb>(320 * 200, kCgaColors[0])};
    EXPECT_FALSE(writer.Draw(black, place).empty());
    for (const MosaicWriter::Cell& cell : writer.cells()) EXPECT_EQ(cell.glyph, uint32_t{' '});
  }
}

TEST(MosaicWords, DrawingWhatChangedEndsAsDrawingAfresh) {
  // One picture comes in over another in bands and in scattered boxes, as
  // the effects bring them; after every frame the cells are what a writer
  // that saw only that frame makes of it.
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  const RgbImage pictures[] = {Image(lm::art::DrawTitleCard(fonts)),
                               Image(lm::art::DrawComputer(fonts)),
                               Image(lm::art::DrawDedication(fonts))};
  for (const TerminalGeometry terminal : {TerminalGeometry{80, 25}, TerminalGeometry{400, 120}}) {
    const MosaicPlacement place = PlaceMosaic(terminal);
    MosaicWriter writer(WriterOptions{});
    RgbImage now = pictures[0];
    writer.Draw(now, place);
    uint32_t seed = 3;
    const auto next = [&](int n) {
      return static_cast<int>(((seed = seed * 1103515245u + 12345u) >> 8) %
                              static_cast<uint32_t>(n));
    };
    for (int frame = 0; frame < 40; ++frame) {
      const RgbImage& to = pictures[1 + frame / 20];
      if (frame % 20 < 10) {
        const Box band{0, frame % 20 * 20, 320, 20};
        CopyBoxes(to, {band}, now);
      } else {
        for (int k = 0; k < 6; ++k) {
          const int x = next(300), y = next(190);
          CopyBoxes(to, {{x, y, 1 + next(320 - x), 1 + next(200 - y)}}, now);
        }
      }
      writer.Draw(now, place);
      MosaicWriter fresh(WriterOptions{});
      fresh.Draw(now, place);
      ASSERT_EQ(writer.cells(), fresh.cells()) << "frame " << frame << " at " << place.columns;
    }
  }
}

TEST(MosaicWords, TheColoursOfTheTitle) {
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  MosaicWriter writer(WriterOptions{});
  const MosaicPlacement place = PlaceMosaic({80, 25});
  writer.Draw(Image(lm::art::DrawTitleCard(fonts)), place);
  for (int y = 0; y < place.rows; ++y) {
    const std::string row = RowText(writer, place.columns, y);
    const std::size_t at = row.find("Tekan");
    if (at == std::string::npos) continue;
    const MosaicWriter::Cell& t = writer.cells()[static_cast<std::size_t>(y * place.columns) + at];
    EXPECT_EQ(std::make_pair(t.fg, t.bg), std::make_pair(uint8_t{11}, uint8_t{0}));
    return;
  }
  ADD_FAILURE() << "no Tekan";
}

}  // namespace
}  // namespace pc
