/*
 * Checks the two ciphers alone, then the tables that DecipherTables fills from the random state
 * and the clock. The generator texts read back only from the right starting state, while the clock
 * settles which candidate becomes the second default name. The tests therefore fix the state, the
 * time or both before deciphering.
 */
#include "app/text_tables.h"

#include <gtest/gtest.h>

#include "support/random.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

TEST(Ciphers, ByPositionMatchesTheWorkedExampleAndIsItsOwnInverse) {
  // Position and letter rise together, so all three give one byte: 1 - 97 - 1 is -97, which wraps
  // to 159, or 0x9F.
  EXPECT_EQ(DecipherByPosition("abc").View(), "\x9F\x9F\x9F");
  EXPECT_EQ(DecipherByPosition("\x9F\x9F\x9F").View(), "abc");
  const String255 ten = DecipherByPosition(String255(std::string(11, 'a')));
  EXPECT_EQ(ten.At(10), 0x9E);  // position 10 mixes in 0
  EXPECT_EQ(ten.At(11), 0x9F);
  EXPECT_EQ(DecipherByPosition("").Length(), 0);
}

TEST(Ciphers, ByGeneratorRepeatsWithTheSameState) {
  SetRandomState(12345);
  const String255 plain = "Kadar cinta \x03 99%";
  const String255 stored = DecipherByGenerator(plain);
  EXPECT_NE(stored, plain);
  EXPECT_EQ(stored.Length(), plain.Length());
  const uint32_t after = RandomState();
  // The cipher undoes itself only with the same draws, so the state goes back to where enciphering
  // began.
  SetRandomState(12345);
  EXPECT_EQ(DecipherByGenerator(stored), plain);
  EXPECT_EQ(RandomState(), after);  // one draw per character
  SetRandomState(7);
  DecipherByGenerator("");
  EXPECT_EQ(RandomState(), 7u);  // an empty text draws nothing
}

TEST(TextTables, FromTheStartingStateTheTextsReadBack) {
  pc::Settings s = lmtest::TestSettings();  // 14:03:07 draws candidate 7
  lmtest::HeadlessPc pc(s);
  DecipherTables();
  EXPECT_EQ(Copy(DecorLines[3], 8, 7).View(), "T R U E");
  EXPECT_EQ(Copy(HelpLines[1], 1, 9).View(), "LOVEMETER");
  EXPECT_EQ(NoteLines[4].Length(), 27);
  EXPECT_EQ(DefaultName1.View(), "Rangga Pratama Adi");
  EXPECT_EQ(DefaultName2.View(), "Nadia Putri Utami");
  EXPECT_EQ(NameCandidates[9].View(), "Jodoh Yang Tertunda");
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(DecorLines[i].Length(), 37);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(HelpLines[i].Length(), 52);
}

TEST(TextTables, AnotherStartingStateGivesUnreadableTextsButTheSameCandidates) {
  lmtest::HeadlessPc pc;
  // The state has to be set before DecipherTables, whose generator texts depend on it from the
  // first character.
  SetRandomState(kInitialRandomState + 1);
  DecipherTables();
  EXPECT_NE(Copy(HelpLines[1], 1, 9).View(), "LOVEMETER");
  EXPECT_NE(DefaultName1.View(), "Rangga Pratama Adi");
  EXPECT_EQ(NameCandidates[1].View(), "Dian Kartika Sari");
  // The second default name is still the one drawn at the default test time, so the draw does not
  // depend on the starting state.
  EXPECT_EQ(DefaultName2.View(), "Nadia Putri Utami");
}

TEST(TextTables, CandidateNineBringsInTheReplacementName) {
  pc::Settings s = lmtest::TestSettings();
  // Only the seconds differ from the default test time, 18 in place of 7, and that is enough to
  // change the draw.
  s.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 14, 3, 18);  // draws candidate 9
  lmtest::HeadlessPc pc(s);
  DecipherTables();
  EXPECT_EQ(DefaultName2.View(), "Jodoh Yang Tertunda");
  // Candidate 9 changes both names: it becomes the second itself, and the first gives way to the
  // deciphered replacement.
  EXPECT_EQ(DefaultName1.View(), "Jomlo");
  EXPECT_NE(ReplacementName.View(), "Jomlo");  // the constant itself stays enciphered
}

}  // namespace
}  // namespace lm
