// The VGA console fonts of Debian's console-setup (PSF files with Unicode
// tables), read at run time and arranged by code page 437. No one font
// there holds every CP437 picture, so a second VGA font fills the gaps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {

inline constexpr const char* kVgaFont16Path = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
inline constexpr const char* kVgaFont16FillPath = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz";
inline constexpr const char* kVgaFont8Path = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";
inline constexpr const char* kVgaFont8FillPath = "/usr/share/consolefonts/FullGreek-VGA8.psf.gz";

class VgaFont {
 public:
  // The 8x16 font; nothing, and a message in *error, when it cannot be read.
  static std::optional<VgaFont> Load16(std::string* error);
  // The 8x8 font, the shape of the PC's character ROM.
  static std::optional<VgaFont> Load8(std::string* error);
  // Each font read once for the process; nullptr (and *error) when it
  // cannot be read.
  static const VgaFont* Shared16(std::string* error);
  static const VgaFont* Shared8(std::string* error);
  // From PSF files in order of preference.
  static std::optional<VgaFont> Load(const std::vector<std::string>& paths, std::string* error);

  int height() const { return height_; }
  // One byte per scan line, the leftmost pixel in bit 7.
  const uint8_t* Glyph(uint8_t cp437) const {
    return &bits_[static_cast<std::size_t>(cp437) * static_cast<std::size_t>(height_)];
  }
  // Codes no file had a glyph for (drawn as "?").
  int missing() const { return missing_; }

 private:
  int height_ = 16;
  std::vector<uint8_t> bits_;
  int missing_ = 0;
};

}  // namespace pc
