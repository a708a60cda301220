// What a DOS service hands back: on failure the carry flag is set and AX
// holds one of DOS's error codes; on success the registers hold the result.
#pragma once

#include <cstdint>

namespace pc::dos {

// DOS's own numbering of the errors its services report.
enum class DosError : uint16_t {
  kNone = 0x00,
  kFileNotFound = 0x02,
  kPathNotFound = 0x03,
  kTooManyOpenFiles = 0x04,
  kAccessDenied = 0x05,
  kInvalidHandle = 0x06,
  kInsufficientMemory = 0x08,
  kInvalidBlock = 0x09,
  kInvalidAccessCode = 0x0C,
  kWriteFault = 0x1D,
  kReadFault = 0x1E,
  kFileExists = 0x50,
};

template <typename T>
struct DosResult {
  T value{};
  DosError error = DosError::kNone;

  bool ok() const { return error == DosError::kNone; }
};

template <typename T>
DosResult<T> Failed(DosError error) {
  return DosResult<T>{T{}, error};
}

}  // namespace pc::dos
