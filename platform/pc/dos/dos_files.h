// INT 21h file services on handles, with DOS's numbers and error codes.
// Paths are host paths, whole: nothing is cut to DOS's lengths. A path whose
// base name is a DOS device name opens that device (dos_devices.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/dos/dos_error.h"

namespace pc::dos {

using Handle = uint16_t;

// DOS gives a program 20 handles; 0 to 4 are its standard ones (input,
// output, error, auxiliary, printer), which the program reaches through
// other services here, so the first handle a file gets is 5.
inline constexpr std::size_t kHandleCount = 20;
inline constexpr Handle kFirstFileHandle = 5;

// 3Dh AL bits 0-2.
enum class Access : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

// Where writes land. DOS writes at the handle's position; a file that other
// programs may append to at the same time needs each write put at the end
// in one piece (the host's O_APPEND), so that writes never interleave.
enum class Placement : uint8_t { kAtPosition, kAtEnd };

// 42h AL.
enum class SeekOrigin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

// File attributes, 43h CX.
inline constexpr uint16_t kAttrReadOnly = 0x01;
inline constexpr uint16_t kAttrVolumeLabel = 0x08;
inline constexpr uint16_t kAttrDirectory = 0x10;
inline constexpr uint16_t kAttrArchive = 0x20;

// Device information, 4400h DX.
inline constexpr uint16_t kInfoConsoleInput = 0x01;
inline constexpr uint16_t kInfoConsoleOutput = 0x02;
inline constexpr uint16_t kInfoNul = 0x04;
inline constexpr uint16_t kInfoClock = 0x08;
inline constexpr uint16_t kInfoDevice = 0x80;  // a character device, not a disk file

// 3Ch: creates the file, emptying it if it exists.
DosResult<Handle> CreateFile(std::string_view path, Placement placement = Placement::kAtPosition);
// 5Bh: creates the file only if there is none: kFileExists otherwise.
DosResult<Handle> CreateNewFile(std::string_view path,
                                Placement placement = Placement::kAtPosition);
// 3Dh: opens an existing file (kFileNotFound when there is none).
DosResult<Handle> OpenFile(std::string_view path, Access access,
                           Placement placement = Placement::kAtPosition);
// 3Eh.
DosError CloseFile(Handle handle);
// 3Fh: how many bytes were read, 0 at the end of the file.
DosResult<uint16_t> ReadFile(Handle handle, std::span<uint8_t> bytes);
// 40h: how many bytes were written. As DOS does, a disk that is full takes
// fewer than asked without an error code, and writing 0 bytes cuts a file
// at the handle's position. Writing to CON puts the text on the emulated
// screen through the BIOS teletype.
DosResult<uint16_t> WriteFile(Handle handle, std::span<const uint8_t> bytes);
// 42h: the new position from the start of the file. Positions are the
// host's, wider than DOS's 32 bits.
DosResult<int64_t> SeekFile(Handle handle, int64_t offset, SeekOrigin origin);
// 4300h: the entry's attributes; a device name has none.
DosResult<uint16_t> GetFileAttributes(std::string_view path);
// 4400h.
DosResult<uint16_t> GetDeviceInformation(Handle handle);
// 47h: the current directory as a whole host path, from the root.
DosResult<std::string> GetCurrentDirectory();
// 60h: the true name of an existing directory or file, as the host's kernel
// reaches it: every link followed, "." and ".." taken where the links lead.
// kPathNotFound when there is no such entry, kAccessDenied when the kernel
// refuses the path (a loop of links, a folder it may not search).
DosResult<std::string> TrueName(std::string_view path);

}  // namespace pc::dos
