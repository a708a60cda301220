// The application's enciphered text tables, deciphered once at start-up
// (the ciphers are in support/stored_text.h).
#pragma once

#include <array>
#include <cstdint>

#include "support/counted_string.h"
#include "support/stored_text.h"

namespace lm {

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
