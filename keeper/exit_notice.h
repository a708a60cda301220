// The exit notice printed through the BIOS teletype at every end of the
// program, on the DOS screen the keeper has just put back.
#pragma once

#include <cstdint>

#include "support/counted_string.h"

namespace lm {

extern uint16_t NoticeAmount;
extern const CountedString<88> NoticeText1;   // enciphered by position
extern const CountedString<229> NoticeText2;  // enciphered by position

void NoticeStartup();
void NoticeExit();
// The characters up to, not including, the first "$".
void PrintDollarText(const String255& s);
// The decimal digits with a comma after the thousands digit; 0 prints nothing.
void PrintAmount(uint16_t n);

}  // namespace lm
