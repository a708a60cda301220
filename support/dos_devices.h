// The DOS character devices, recognised by a path's base name in any case,
// whatever its directory and extension (PRN.TXT is the printer), and what
// stands in for each of them on the host.
#pragma once

#include <optional>
#include <string_view>

namespace lm {

enum class DosDevice { kClock, kCon, kAux, kCom1, kCom2, kPrn, kLpt1, kLpt2, kLpt3, kNul };

std::optional<DosDevice> DeviceNamed(std::string_view path);

// An open device: a file descriptor, and the print spooler's process when
// the output goes to one.
struct OpenedDevice {
  int fd = -1;
  int spooler_pid = -1;
};

// NUL and CLOCK$ discard; PRN and LPT1-3 feed the host's print spooler (lpr)
// when one is installed; COM1, COM2 and AUX are the host's serial ports;
// CON is the emulated console (fd -1, spooler -1, and the caller writes to
// the screen). Nothing when the device cannot be opened.
std::optional<OpenedDevice> OpenDevice(DosDevice device);
// Waits for the spooler to take the output, if there is one.
void CloseSpooler(int spooler_pid);

}  // namespace lm
