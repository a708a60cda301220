/*
 * Keeps the application's texts enciphered in the program and turns them into plain text at
 * start-up. The consteval functions encipher them during the build, Loaded and Entry copy the
 * stored bytes into the global strings, and DecipherTables replaces those with the plain texts.
 * Four tables depend on one running random state, so they must be deciphered in the order they
 * were enciphered; the name candidates and the replacement name are each enciphered on their own.
 */
#include "app/text_tables.h"

#include <string_view>

#include "app/text_texts.h"
#include "platform/pc/cp437.h"
#include "support/random.h"

namespace lm {
namespace {

// A table's stored form: fixed-size entries with their lengths.
template <std::size_t Entries, std::size_t Max>
struct StoredTable {
  std::array<std::array<uint8_t, Max>, Entries> chars{};
  std::array<uint8_t, Entries> lengths{};
};

// The state moves one step per character and is handed on through the pointer, so each entry
// continues where the one before it stopped.
template <std::size_t Max, std::size_t Entries>
consteval StoredTable<Entries, Max> EncipherByGenerator(
    const std::array<std::string_view, Entries>& texts, std::size_t exact_length, uint32_t* state) {
  StoredTable<Entries, Max> table;
  for (std::size_t e = 0; e < Entries; ++e) {
    table.chars[e] = ToCp437<Max>(texts[e], &table.lengths[e]);
    // Lengths count code page 437 bytes, not UTF-8 ones. In a consteval function a throw that is
    // reached stops the build, so a text of the wrong length cannot get into the program.
    if (table.lengths[e] != exact_length) throw "a text has not its table's exact length";
    for (std::size_t i = 0; i < table.lengths[e]; ++i) {
      *state = StepRandomState(*state);
      table.chars[e][i] = GeneratorMix(table.chars[e][i], ScaleRandom(*state, 12));
    }
  }
  return table;
}

// No state passes between entries, so their order is free and their lengths may differ.
template <std::size_t Max, std::size_t Entries>
consteval StoredTable<Entries, Max> EncipherByPosition(
    const std::array<std::string_view, Entries>& texts) {
  StoredTable<Entries, Max> table;
  for (std::size_t e = 0; e < Entries; ++e) {
    const PositionStored<Max> one = EncipherTextByPosition<Max>(texts[e]);
    table.chars[e] = one.chars;
    table.lengths[e] = one.length;
  }
  return table;
}

// The four generator tables form one stream, in the order DecipherTables
// reads them, from the generator's starting state.
struct GeneratorTables {
  StoredTable<17, 37> decor;
  StoredTable<4, 27> notes;
  StoredTable<10, 52> help;
  StoredTable<1, 18> name1;
};

// Changing the order or a length here shifts the stream for what follows: decor takes 629 steps
// (17 times 37), so notes begin at step 630.
consteval GeneratorTables EncipherGeneratorTables() {
  uint32_t state = kInitialRandomState;
  GeneratorTables t;
  t.decor = EncipherByGenerator<37>(plain::kDecorLines, 37, &state);
  t.notes = EncipherByGenerator<27>(plain::kNoteLines, 27, &state);
  t.help = EncipherByGenerator<52>(plain::kHelpLines, 52, &state);
  t.name1 = EncipherByGenerator<18>(std::array{plain::kDefaultName1}, 18, &state);
  return t;
}

constexpr GeneratorTables kStoredGenerator = EncipherGeneratorTables();
constexpr StoredTable<9, 255> kStoredCandidates = EncipherByPosition<255>(plain::kNameCandidates);
constexpr StoredTable<1, 5> kStoredReplacement =
    EncipherByPosition<5>(std::array{plain::kReplacementName});

// Takes only the counted bytes and leaves out the padding up to Max.
template <std::size_t Max, std::size_t Entries>
CountedString<Max> Entry(const StoredTable<Entries, Max>& table, std::size_t e) {
  return CountedString<Max>(
      std::string_view(reinterpret_cast<const char*>(table.chars[e].data()), table.lengths[e]));
}

// A table's entries indexed from 1, entry 0 unused.
template <std::size_t Max, std::size_t Entries>
std::array<CountedString<Max>, Entries + 1> Loaded(const StoredTable<Entries, Max>& table) {
  std::array<CountedString<Max>, Entries + 1> entries;
  for (std::size_t e = 0; e < Entries; ++e) entries[e + 1] = Entry(table, e);
  return entries;
}

}  // namespace

std::array<CountedString<37>, 18> DecorLines = Loaded(kStoredGenerator.decor);
std::array<CountedString<27>, 5> NoteLines = Loaded(kStoredGenerator.notes);
std::array<CountedString<52>, 11> HelpLines = Loaded(kStoredGenerator.help);
CountedString<18> DefaultName1 = Entry(kStoredGenerator.name1, 0);
std::array<String255, 10> NameCandidates = Loaded(kStoredCandidates);
const CountedString<5> ReplacementName = Entry(kStoredReplacement, 0);
String255 DefaultName2;

// ReplacementName is const and needs no reset; DefaultName2 has no stored form and is emptied.
void ResetTextTables() {
  DecorLines = Loaded(kStoredGenerator.decor);
  NoteLines = Loaded(kStoredGenerator.notes);
  HelpLines = Loaded(kStoredGenerator.help);
  DefaultName1 = Entry(kStoredGenerator.name1, 0);
  NameCandidates = Loaded(kStoredCandidates);
  DefaultName2 = String255();
}

// Works in place, so it may run once per load of the tables: a second pass would take plain text
// for stored text.
void DecipherTables() {
  for (int i = 1; i <= 17; ++i) DecorLines[i] = DecipherByGenerator(DecorLines[i]);
  for (int i = 1; i <= 4; ++i) NoteLines[i] = DecipherByGenerator(NoteLines[i]);
  for (int i = 1; i <= 10; ++i) HelpLines[i] = DecipherByGenerator(HelpLines[i]);
  DefaultName1 = DecipherByGenerator(DefaultName1);
  for (int i = 1; i <= 9; ++i) NameCandidates[i] = DecipherByPosition(NameCandidates[i]);
  // Seeding replaces the state that the four generator tables depend on, so it must wait until
  // they are deciphered.
  SeedRandomFromClock();
  // The draw is 0 to 8 and the candidates count from 1, so a draw of 3 picks entry 4.
  const int j = NextRandom(9) + 1;
  DefaultName2 = NameCandidates[j];
  // The ninth candidate also changes the first name; the replacement is deciphered straight into
  // DefaultName1 and its own copy stays enciphered.
  if (DefaultName2 == NameCandidates[9]) DefaultName1 = DecipherByPosition(ReplacementName);
}

}  // namespace lm
