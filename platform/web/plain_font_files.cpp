// The page carries the console fonts uncompressed; the font reader's gzip
// calls read them as zlib reads a file that is not compressed: byte for byte.
#include <zlib.h>

#include <cstdio>

extern "C" {

gzFile gzopen(const char* path, const char* mode) {
  return reinterpret_cast<gzFile>(std::fopen(path, mode));
}

int gzread(gzFile file, voidp buffer, unsigned length) {
  const std::size_t n = std::fread(buffer, 1, length, reinterpret_cast<std::FILE*>(file));
  return std::ferror(reinterpret_cast<std::FILE*>(file)) ? -1 : static_cast<int>(n);
}

int gzclose(gzFile file) {
  return std::fclose(reinterpret_cast<std::FILE*>(file)) == 0 ? Z_OK : Z_ERRNO;
}
}
