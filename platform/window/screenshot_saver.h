// Ctrl-F5 in the window: the screen as the window shows it saved as a PNG
// picture to share, 4:3 and sharply scaled (at least 640 pixels wide), in
// the user's pictures folder, named after the moment and never over a file
// that is there; the window's title says for a moment where it went.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/video/screen_render.h"

namespace pc {

// The pictures folder a user-dirs.dirs file names (XDG_PICTURES_DIR="..."),
// read as the file's own rules allow and no further: a quoted "$HOME/..."
// or absolute path, with \" \\ \$ \` as its only escapes; nothing else of a
// shell is expanded or run. Nothing when the file names none, names home
// itself (the folder turned off) or names it in any other form.
std::optional<std::string> PicturesFolderFromUserDirs(std::string_view text, std::string_view home);

// Where a picture goes: the folder user-dirs.dirs names (in XDG_CONFIG_HOME,
// else ~/.config) when it is there, else ~/Pictures when it is there, else
// the current folder. Read from the environment and the files each time.
std::string PicturesFolder();

// The window's picture as it is saved: `shown_width` wide (at least 640,
// a multiple of 4) and three quarters of that high, sharply scaled.
RgbImage ScreenshotPicture(const RgbImage& frame, int shown_width);

// "lovemeter-YYYYMMDD-HHMMSS" in local time.
std::string ScreenshotStem(std::time_t when);

struct SavedPicture {
  bool ok = false;
  std::string path;   // where it went
  std::string error;  // why it did not
};

// Writes the picture into the folder as STEM.png, or STEM-2.png and on
// when that is taken: an existing file is never written over.
SavedPicture SavePicture(const RgbImage& picture, const std::string& folder,
                         const std::string& stem);

// The key's whole work, and how long the title tells of it.
class ScreenshotSaver {
 public:
  // Saves the frame (nothing when the window has shown none yet); what the
  // title says of it now, after the window's name.
  std::string Save(const RgbImage& frame, int shown_width, int64_t now_us);
  // True once, when the moment is over and the plain title is due.
  bool TitleDue(int64_t now_us);

 private:
  std::optional<int64_t> restore_at_us_;
};

}  // namespace pc
