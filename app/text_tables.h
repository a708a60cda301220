// The application's enciphered text tables, deciphered once at start-up,
// and the two self-inverse ciphers they are stored with.
#pragma once

#include <array>
#include <cstdint>

#include "support/counted_string.h"

namespace lm {

// The characters of each cipher; each is its own inverse.
constexpr uint8_t GeneratorMix(uint8_t c, uint16_t r) {
  return static_cast<uint8_t>(r - c);
}
constexpr uint8_t PositionMix(uint8_t c, int position) {
  return static_cast<uint8_t>((position % 10) - c - 1);
}

// One NextRandom(12) per character, drawn before the character changes.
String255 DecipherByGenerator(const String255& s);
String255 DecipherByPosition(const String255& s);

// Tables indexed from 1 (entry 0 unused), enciphered until DecipherTables.
extern std::array<CountedString<37>, 18> DecorLines;
extern std::array<CountedString<27>, 5> NoteLines;
extern std::array<CountedString<52>, 11> HelpLines;
extern CountedString<18> DefaultName1;
extern std::array<String255, 10> NameCandidates;
extern const CountedString<5> ReplacementName;  // stays enciphered
extern String255 DefaultName2;

void DecipherTables();
// Puts every table back into its stored form (tests run start-up again).
void ResetTextTables();

}  // namespace lm
