/*
 * Prints a farewell at program end. The two texts are enciphered at compile time and deciphered
 * only for printing. NoticeStartup puts NoticeExit into ExitChain and keeps the procedure that was
 * there; NoticeExit prints the first text, the amount, ".00" and the second text as one running
 * message, then puts that procedure back.
 */
#include "keeper/exit_notice.h"

#include "platform/pc/bios/bios_video.h"
#include "support/exit_chain.h"
#include "support/stored_text.h"

namespace lm {
namespace {

// The teletype's colour in graphics modes.
constexpr uint8_t kTeletypeColor = 3;

constexpr std::string_view kPlainNotice1 =
    "\r\nTerima kasih sudah memakai LOVEMETER!\r\n"
    "Suka? Traktir pembuatnya segelas es teh, Rp $";
constexpr std::string_view kPlainNotice2 =
    " saja.\r\nSemoga cinta kalian awet, rukun dan bahagia selalu.\r\n"
    "Sampai jumpa lagi, dan jangan lupa senyum!\r\n$";

constexpr auto kStored1 = EncipherTextByPosition<88>(kPlainNotice1);
constexpr auto kStored2 = EncipherTextByPosition<229>(kPlainNotice2);

template <std::size_t Max>
CountedString<Max> Stored(const PositionStored<Max>& s) {
  return CountedString<Max>(
      std::string_view(reinterpret_cast<const char*>(s.chars.data()), s.length));
}

ExitProcedure g_previous_exit = nullptr;

void Teletype(uint8_t page, uint8_t c) {
  pc::bios::TeletypeOutput(c, page, kTeletypeColor);
}

}  // namespace

uint16_t NoticeAmount = 10000;
const CountedString<88> NoticeText1 = Stored(kStored1);
const CountedString<229> NoticeText2 = Stored(kStored2);

// Call it once: a second call would save NoticeExit as its own predecessor.
void NoticeStartup() {
  g_previous_exit = ExitChain;
  ExitChain = NoticeExit;
}

void NoticeExit() {
  PrintDollarText(DecipherByPosition(NoticeText1));
  PrintAmount(NoticeAmount);
  PrintDollarText(".00$");
  PrintDollarText(DecipherByPosition(NoticeText2));
  ExitChain = g_previous_exit;
}

void PrintDollarText(const String255& s) {
  const uint8_t page = pc::bios::GetVideoState().active_page;
  // Counted strings are indexed from 1; the length test ends a text that has no "$".
  for (int i = 1; i <= s.Length() && s.At(i) != '$'; ++i) Teletype(page, s.At(i));
}

void PrintAmount(uint16_t n) {
  const uint8_t page = pc::bios::GetVideoState().active_page;
  unsigned value = n;
  bool started = false;
  // Zeros are skipped until a first digit is written: 10000 gives 10,000, while 500 gives 500 with
  // no comma, as nothing was written at its thousands place.
  for (unsigned d = 10000; d > 0;) {
    const unsigned q = value / d;
    value %= d;
    d /= 10;
    if (q != 0 || started) {
      started = true;
      Teletype(page, static_cast<uint8_t>('0' + q));
      if (d == 100) Teletype(page, ',');  // the thousands digit was just written
    }
  }
}

}  // namespace lm
