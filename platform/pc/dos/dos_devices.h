// DOS's character devices: the device table, recognising a device by a
// path's base name, and what stands in for each device on the host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/dos/dos_error.h"

namespace pc::dos {

enum class Device : uint8_t { kClock, kCon, kAux, kCom1, kCom2, kPrn, kLpt1, kLpt2, kLpt3, kNul };

struct DeviceEntry {
  std::string_view name;
  Device device;
};

// Every device DOS knows by name. Anything that needs the device names
// (the program's own test for a plain file) reads them from here.
inline constexpr std::array<DeviceEntry, 10> kDevices = {{
    {"CLOCK$", Device::kClock},
    {"CON", Device::kCon},
    {"AUX", Device::kAux},
    {"COM1", Device::kCom1},
    {"COM2", Device::kCom2},
    {"PRN", Device::kPrn},
    {"LPT1", Device::kLpt1},
    {"LPT2", Device::kLpt2},
    {"LPT3", Device::kLpt3},
    {"NUL", Device::kNul},
}};

// The device a path names, as DOS sees it: the base name in any case,
// whatever the directory and extension (PRN.TXT is the printer).
std::optional<Device> DeviceNamed(std::string_view path);

// The device's name as DOS's table spells it ("PRN").
std::string_view DeviceName(Device device);

// The device information word of 21h/4400h for a device.
uint16_t DeviceInformation(Device device);

// An open device on the host: a descriptor, and the print spooler's process
// when the output goes to one. CON has neither: its output is the emulated
// console. A printer or serial port the host does not have is open all the
// same, as on the PC, where opening a device never fails: nothing is
// connected, and every write to it fails as a write fault.
struct HostDevice {
  int fd = -1;
  int spooler_pid = -1;
  bool connected = true;
};

// NUL and CLOCK$ discard; PRN and LPT1-3 feed the host's print spooler (lpr,
// else lp) when one is installed; COM1, COM2 and AUX are the host's serial
// ports. Fails only when the host has no descriptor left.
DosResult<HostDevice> OpenHostDevice(Device device);
// Closes the descriptor and waits for the spooler to take the output.
DosError CloseHostDevice(const HostDevice& device);

}  // namespace pc::dos
