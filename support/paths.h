// Paths and disks on the host: the log's name is a host path, kept whole
// (never cut to a counted string's 255 characters, so that the file the
// program tests and shows is the file it opens).
#pragma once

#include <cstdint>
#include <string>

#include "support/counted_string.h"

namespace lm {

using HostPath = std::string;

// The full form of a path: absolute, "." taken away, ".." stepping out of
// where the folder before it leads (a link followed, as the host's kernel
// does; a folder that is not there by name), the case kept. Empty when the
// current directory cannot be had (removed), or a ".." follows a folder the
// kernel refuses to follow (a loop of links, one it may not search).
HostPath ExpandPath(const HostPath& path);
// Directory with its closing "/", name, and extension with its dot (the last
// dot of the name part), none of them cut to DOS's 8.3 lengths. (A host
// file name is at most 255 bytes, so the name and extension fit.)
void SplitPath(const HostPath& path, HostPath& dir, String255& name, String255& ext);
// True when DOS gives the path's attributes and they are neither a
// directory's nor a volume label's.
bool FileExists(const HostPath& path);
// Free bytes of the filesystem holding the directory, as a signed 32-bit
// count capped at 2,147,483,647; -1 when there is no such directory.
int32_t DiskFree(const HostPath& directory);

}  // namespace lm
