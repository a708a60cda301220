// Writing to a host file descriptor until everything is out: the one loop
// that copes with interrupted calls, short writes and a descriptor that
// would block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace pc {

// Writes all of bytes to fd. Returns how many went out: fewer only when the
// host refused the rest (its errno then in *error, if given) or a
// non-blocking descriptor took nothing for a second.
std::size_t WriteAll(int fd, std::span<const uint8_t> bytes, int* error = nullptr);
std::size_t WriteAll(int fd, std::string_view bytes, int* error = nullptr);

}  // namespace pc
