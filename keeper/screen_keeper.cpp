/*
 * Saves the DOS screen at startup and puts it back when the exit chain runs. KeeperStartup
 * reserves the copy, hooks KeeperExit into the chain and then saves; KeeperExit restores unless a
 * restore has already run. ScreenSaved links the two halves: it tells RestoreDosScreen whether the
 * copy holds video memory or only the mode, page and cursor were noted.
 */
#include "keeper/screen_keeper.h"

#include <array>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/cga_layout.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/memory_access.h"
#include "platform/pc/segments.h"
#include "support/exit_chain.h"
#include "support/heap.h"

namespace lm {

uint8_t* DosScreenCopy = nullptr;
uint8_t ScreenSaved = 0;
uint16_t DosVideoSegment = pc::kColorSegment;
uint8_t DosVideoMode = 3;
uint8_t DosVideoPage = 0;
uint16_t DosCursorPos = 0;
uint16_t DosCursorShape = 0;
// Cleared as RestoreDosScreen begins, so a restore made before the end is not repeated by
// KeeperExit.
uint8_t RestorePending = 1;

namespace {

ExitProcedure g_previous_exit = nullptr;

constexpr char kNotEnoughMemory[] = "\r\nFatal error :\r\nNot enough memory.\r\n$";

}  // namespace

void KeeperStartup() {
  if (MemAvail() < static_cast<int32_t>(kDosScreenBytes)) {
    pc::dos::PrintDollarString(
        std::span(reinterpret_cast<const uint8_t*>(kNotEnoughMemory), sizeof kNotEnoughMemory - 1));
    // Comes before KeeperExit is hooked, so this ending never tries to restore from a copy that
    // was not reserved.
    Halt(1);
  }
  DosScreenCopy = ReserveBlock(kDosScreenBytes);
  g_previous_exit = ExitChain;
  ExitChain = KeeperExit;
  SaveDosScreen();
}

void SaveDosScreen() {
  ScreenSaved = 1;
  // Compared as a signed byte: 128 to 255 count as "up to 6".
  const auto mode = static_cast<int8_t>(pc::bios::GetVideoState().mode);
  if (mode == 7) {
    DosVideoSegment = pc::kMonoTextSegment;
  } else if (mode <= 6) {
    DosVideoSegment = pc::kColorSegment;
  } else {
    // Modes 8 to 127 land here: no segment is chosen and no video memory is copied, but mode, page
    // and cursor are still noted below.
    ScreenSaved = 0;
  }
  const pc::bios::VideoState state = pc::bios::GetVideoState();
  DosVideoMode = state.mode;
  DosVideoPage = state.active_page;
  const pc::bios::CursorInfo cursor = pc::bios::ReadCursor(DosVideoPage);
  // Row 24, column 5 packs to 1805h; RestoreDosScreen splits it the same way.
  DosCursorPos = static_cast<uint16_t>((cursor.row << 8) | cursor.column);
  DosCursorShape = static_cast<uint16_t>((cursor.start_line << 8) | cursor.end_line);
  if (ScreenSaved == 1) pc::MoveFromPc(DosVideoSegment, 0, DosScreenCopy, kDosScreenBytes);
}

void RestoreDosScreen() {
  RestorePending = 0;
  const auto shape_start = static_cast<uint8_t>(DosCursorShape >> 8);
  const auto shape_end = static_cast<uint8_t>(DosCursorShape & 0xFF);
  if (ScreenSaved == 1) {
    if (pc::bios::GetVideoState().mode != DosVideoMode) pc::bios::SetVideoMode(DosVideoMode);
    if (pc::bios::GetVideoState().active_page != DosVideoPage) {
      pc::bios::SelectActivePage(DosVideoPage);
    }
    pc::bios::SetCursorShape(shape_start, shape_end);
    pc::bios::SetCursorPosition(DosVideoPage, static_cast<uint8_t>(DosCursorPos >> 8),
                                static_cast<uint8_t>(DosCursorPos & 0xFF));
    // Written last, because a mode set normally clears the screen and would wipe the copied
    // contents.
    pc::MoveToPc(DosVideoSegment, 0, DosScreenCopy, kDosScreenBytes);
  } else {
    pc::bios::SetVideoMode(DosVideoMode);
    pc::bios::SelectActivePage(DosVideoPage);
    pc::bios::SetCursorShape(shape_start, shape_end);
  }
}

void KeeperExit() {
  if (RestorePending != 0) RestoreDosScreen();
  ExitChain = g_previous_exit;
}

}  // namespace lm
