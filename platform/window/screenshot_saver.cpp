/*
 * Turns one emulated frame into a PNG file and into the words the window title shows about it.
 * Save scales the frame, picks the folder, names the file after the current second and writes it,
 * and each of those steps is a free function that keeps no state. The one thing kept between calls
 * is the time at which the plain title is due, which Save sets and TitleDue clears. Failures come
 * back as text and nothing is thrown on purpose, so the caller can show whatever Save returns.
 */
#include "platform/window/screenshot_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/video/png_writer.h"
#include "platform/window/sharp_scaler.h"
#include "platform/window/window_layout.h"

namespace pc {
namespace {

// Microseconds, the unit of the now_us values it is added to: four seconds.
constexpr int64_t kTitleShownUs = 4'000'000;
constexpr int kNamesTried = 100;  // STEM.png, STEM-2.png ... STEM-100.png
// zlib's own default: a full-screen picture is saved in a moment, where
// the smallest file would hold the window up for seconds.
constexpr int kCompression = 6;

// Follows links, so a link to a folder counts as one.
bool IsFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A user-dirs.dirs value: "$HOME/..." or "/...", quoted.
struct FolderValue {
  bool under_home = false;  // began with $HOME
  std::string path;         // the rest, its escapes taken
};

// The value between the quotes; nothing for anything a shell would expand
// or run other than the leading $HOME ($OTHER, ${HOME}, `...`, $(...)).
std::optional<FolderValue> ReadValue(std::string_view quoted) {
  // The opening quote is part of the prefix, so its size, 6, is also the index of the first
  // character after $HOME. That character must be a slash or the closing quote: "$HOMER/x" fails
  // the test and is then refused at its $ in the loop.
  constexpr std::string_view kHome = "\"$HOME";
  FolderValue value;
  std::size_t i = 1;
  if (quoted.starts_with(kHome) && quoted.size() > kHome.size() &&
      (quoted[kHome.size()] == '/' || quoted[kHome.size()] == '"')) {
    value.under_home = true;
    i = kHome.size();
  } else if (!quoted.starts_with("\"")) {
    return std::nullopt;
  }
  for (; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c == '"') {
      // Only blanks may follow the closing quote.
      if (quoted.substr(i + 1).find_first_not_of(" \t\r") != std::string_view::npos) {
        return std::nullopt;
      }
      return value;
    }
    // A zero byte is refused too, since the path later goes to system calls as a C string and
    // would end there.
    if (c == '$' || c == '`' || c == '\0') return std::nullopt;
    if (c == '\\') {
      if (i + 1 >= quoted.size()) return std::nullopt;
      const char next = quoted[++i];
      if (next != '"' && next != '\\' && next != '$' && next != '`') return std::nullopt;
      value.path += next;
      continue;
    }
    value.path += c;
  }
  return std::nullopt;  // no closing quote
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::optional<std::string> PicturesFolderFromUserDirs(std::string_view text,
                                                      std::string_view home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  std::optional<std::string> found;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A line of blanks gives npos here; the min turns that into the line's length, as
    // remove_prefix must not go past the end.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(kKey)) continue;
    // As the shell reads the file, the last assignment counts; one this
    // reading cannot take counts as none.
    found.reset();
    const auto value = ReadValue(line.substr(kKey.size()));
    if (!value) continue;
    std::string path = value->path;
    if (value->under_home) {
      if (home.empty() || home.front() != '/') continue;
      path = std::string(home) + path;
    } else if (!path.starts_with('/')) {
      continue;
    }
    // With the slashes gone from both sides, "$HOME/" and "$HOME" compare equal to home.
    path = WithoutTrailingSlashes(path);
    // Home itself: the folder turned off.
    if (path == WithoutTrailingSlashes(std::string(home))) continue;
    found = path;
  }
  return found;
}

std::string PicturesFolder() {
  const std::string home = Environment("HOME");
  const bool have_home = !home.empty() && home.front() == '/';
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = have_home ? home + "/.config" : "";
  if (!config.empty()) {
    // A file that cannot be opened reads as empty text, which names no folder, so the search goes
    // on below.
    std::ifstream in(config + "/user-dirs.dirs", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto folder = PicturesFolderFromUserDirs(text, have_home ? home : "");
        folder && IsFolder(*folder)) {
      return *folder;
    }
  }
  if (have_home && IsFolder(home + "/Pictures")) return home + "/Pictures";
  std::vector<char> here(4096);
  while (::getcwd(here.data(), here.size()) == nullptr) {
    // Only a buffer too small is worth another try; after any other failure the relative "." still
    // names the current folder.
    if (errno != ERANGE) return ".";
    here.resize(here.size() * 2);
  }
  return here.data();
}

RgbImage ScreenshotPicture(const RgbImage& frame, int shown_width) {
  // Rounded down to a multiple of 4 so that the height is exact: 1021 shown gives 1020 by 765.
  const int width = std::max(kWindowUnitWidth, shown_width / 4 * 4);
  const int height = width / 4 * 3;
  std::vector<uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The place covers the whole target and rows are packed (pitch equals width), so no black border
  // is left in the picture.
  SharpScaler().PaintAll(frame, {0, 0, width, height, PictureFit::kSharp},
                         {words.data(), width, width, height});
  RgbImage picture{width, height, std::vector<Rgb>(words.size())};
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Each cast keeps the low 8 bits: 0x00123456 becomes 0x12, 0x34, 0x56.
    picture.pixels[i] = {static_cast<uint8_t>(words[i] >> 16), static_cast<uint8_t>(words[i] >> 8),
                         static_cast<uint8_t>(words[i])};
  }
  return picture;
}

// Two pictures within one second get the same stem; SavePicture tells them apart by its number.
std::string ScreenshotStem(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char stem[64];
  std::strftime(stem, sizeof stem, "lovemeter-%Y%m%d-%H%M%S", &local);
  return stem;
}

SavedPicture SavePicture(const RgbImage& picture, const std::string& folder,
                         const std::string& stem) {
  SavedPicture saved;
  std::vector<uint8_t> png;
  // Encoded in memory before any file is made, so a failure here leaves nothing in the folder.
  if (!EncodePng(picture, kCompression, &png, &saved.error)) return saved;
  for (int n = 1; n <= kNamesTried; ++n) {
    // Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) of
    // a literal added in front of a temporary string.
    std::string path = folder + "/" + stem;
    if (n > 1) path.append("-").append(std::to_string(n));
    path.append(".png");
    // Made new, never through a link: nothing that is there is written.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a taken name moves on to the next number; another error, such as a folder without write
    // permission, ends the search at once.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      saved.error = "cannot write " + path + ": " + std::strerror(errno);
      return saved;
    }
    std::size_t done = 0;
    // One write may take only part of the bytes, so it goes on from where the last one stopped; a
    // signal's interruption is simply retried.
    while (done < png.size()) {
      const ssize_t n_written = ::write(fd, png.data() + done, png.size() - done);
      if (n_written < 0 && errno == EINTR) continue;
      if (n_written <= 0) break;
      done += static_cast<std::size_t>(n_written);
    }
    const int write_error = done < png.size() ? (errno != 0 ? errno : EIO) : 0;
    // close stands first so that it runs after a failed write too, and its own failure counts as a
    // failed save. Removing the path is right because O_EXCL made sure this call created it.
    if (::close(fd) != 0 || write_error != 0) {
      ::unlink(path.c_str());  // half a picture is no picture
      saved.error = "cannot write " + path + ": " + std::strerror(write_error ? write_error : EIO);
      return saved;
    }
    saved.ok = true;
    saved.path = path;
    return saved;
  }
  saved.error = "every name for the picture is taken in " + folder;
  return saved;
}

std::string ScreenshotSaver::Save(const RgbImage& frame, int shown_width, int64_t now_us) {
  // Set before anything can fail, so the failure messages leave the title after the same time. A
  // second save while a message is up starts the time anew.
  restore_at_us_ = now_us + kTitleShownUs;
  if (frame.pixels.empty()) return "nothing to save yet";
  const SavedPicture saved = SavePicture(ScreenshotPicture(frame, shown_width), PicturesFolder(),
                                         ScreenshotStem(std::time(nullptr)));
  if (!saved.ok) return "picture not saved: " + saved.error;
  return "picture saved: " + saved.path;
}

bool ScreenshotSaver::TitleDue(int64_t now_us) {
  if (!restore_at_us_ || now_us < *restore_at_us_) return false;
  restore_at_us_.reset();
  return true;
}

}  // namespace pc
