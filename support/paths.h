// Paths and disks on the host: the log's name is a host path.
#pragma once

#include <cstdint>

#include "support/counted_string.h"

namespace lm {

// The full form of a path: absolute, "." and ".." resolved by name (not by
// following links), the case kept.
String255 ExpandPath(const String255& path);
// Directory with its closing "/", name, and extension with its dot (the last
// dot of the name part), none of them cut to DOS's 8.3 lengths.
void SplitPath(const String255& path, String255& dir, String255& name, String255& ext);
// True when the path names an existing entry that is not a directory.
bool FileExists(const String255& path);
// Free bytes of the filesystem holding the directory, as a signed 32-bit
// count capped at 2,147,483,647; -1 when there is no such directory.
int32_t DiskFree(const String255& directory);

}  // namespace lm
