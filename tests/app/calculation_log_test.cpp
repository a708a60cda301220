/*
 * Checks the log's header line and clock text against exact strings, and which base names count as
 * plain files rather than devices.
 */
#include "app/calculation_log.h"

#include <gtest/gtest.h>

#include "app/love_form.h"

namespace lm {
namespace {

TEST(LogHeader, SingleDigitDayAndMorningTime) {
  EXPECT_EQ(LogHeaderLine(1, 5, 1, 1998, 9, 5, 3).View(), "Senin, 5 Januari 1998, 09:05:03 WIB");
  EXPECT_EQ(LogHeaderLine(0, 31, 12, 2026, 23, 59, 0).View(),
            "Minggu, 31 Desember 2026, 23:59:00 WIB");
  // The weekday is the caller's number, 0 for Minggu to 6 for Sabtu, and is not worked out from
  // the date: this day was a Friday.
  EXPECT_EQ(LogHeaderLine(6, 12, 5, 2000, 0, 0, 0).View(), "Sabtu, 12 Mei 2000, 00:00:00 WIB");
}

TEST(Clock, KeepsItsLeadingZeros) {
  EXPECT_EQ(ClockText(9, 5, 3).View(), "09:05:03");
  EXPECT_EQ(ClockText(0, 0, 0).View(), "00:00:00");
  EXPECT_EQ(ClockText(23, 59, 59).View(), "23:59:59");
  EXPECT_EQ(ClockText(10, 0, 9).View(), "10:00:09");
}

TEST(Devices, RecognisedByBaseNameInAnyCase) {
  for (const char* device : {"NUL", "nul", "Prn", "LPT1", "CLOCK$", "com2", "aux", "con"}) {
    EXPECT_FALSE(IsPlainFile(device)) << device;
  }
  // A device name must match whole, so NULL is plain, and so is an empty name.
  for (const char* plain : {"NULL", "LPT4", "cinta", "", "PRN.TXT"}) {
    EXPECT_TRUE(IsPlainFile(plain)) << plain;  // only the base name is ever passed
  }
}

}  // namespace
}  // namespace lm
