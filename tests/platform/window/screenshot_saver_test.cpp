/*
 * Checks where a screenshot is saved, under which name and with which pixels. The folder tests go
 * from parsing the user-dirs text up to the choice made from the environment and the folders that
 * exist. The picture test scales a dithered frame, saves it, reads the PNG back and compares it
 * with the window scaler's own output. Tests that change environment variables do so through a
 * scoped object, so later tests find the old values.
 */
#include "platform/window/screenshot_saver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/window/sharp_scaler.h"
#include "tests/platform/window/png_read.h"
#include "tests/scratch_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotSaver, ThePicturesFolderIsReadAsUserDirsWritesItAndNeverExpandedFurther) {
  // A line counts only when its whole value is a quoted path that is absolute or begins with
  // $HOME/, with a folder named after it. A later line that fails this also cancels a good earlier
  // one, as the $HOME/a and $(id) case shows. $HOMEDIR must not be taken for $HOME followed by
  // more text.
  struct Case {
    const char* text;
    const char* want;  // nullptr: none named
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pictures/\"\n", "/srv/pictures"},
      {"# made by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$1\"\r\n",
       "/home/u/My \"Pics\" $1"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/"
       "b\"",
       "/home/u/b"},  // the last one counts, as for a shell
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$(id)\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", nullptr},  // home itself: turned off
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"`id`/x\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"${HOME}/x\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"$HOMEDIR/x\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"$HOME/$OTHER\"\n", nullptr},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", nullptr},  // relative
      {"XDG_PICTURES_DIR=$HOME/x\n", nullptr},       // unquoted
      {"XDG_PICTURES_DIR=\"$HOME/x\"; rm -rf ~\n", nullptr},
      {"XDG_PICTURES_DIR=\"$HOME/x\n", nullptr},  // no closing quote
      {"# XDG_PICTURES_DIR=\"/x\"\n", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = PicturesFolderFromUserDirs(c.text, "/home/u");
    if (c.want == nullptr) {
      EXPECT_FALSE(got.has_value()) << c.text << " gave " << got.value_or("");
    } else {
      EXPECT_EQ(got.value_or("(none)"), c.want) << c.text;
    }
  }
  EXPECT_FALSE(PicturesFolderFromUserDirs("XDG_PICTURES_DIR=\"$HOME/x\"\n", "").has_value());
}

// The environment a test sets, put back as it was at its end.
class SetEnvironment {
 public:
  SetEnvironment(const char* name, const std::string& value) : name_(name) {
    // Copied before the variable is set, because setenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A variable that was unset is removed again, not left empty. Two objects for the same name
  // unwind correctly because the later one is destroyed first.
  ~SetEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ScreenshotSaver, PicturesGoToTheNamedFolderElsePicturesElseTheCurrentFolder) {
  lmtest::ScratchDir home("lovemeter_pictures");
  const SetEnvironment home_set("HOME", home.path.string());
  const SetEnvironment config_set("XDG_CONFIG_HOME", "");
  fs::create_directories(home.path / ".config");
  // The temporary stream closes at the end of the statement, so the text is written out before
  // PicturesFolder looks for it.
  std::ofstream(home.path / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Shots\"\n";
  EXPECT_EQ(PicturesFolder(), fs::current_path().string());  // neither is there
  fs::create_directory(home.path / "Pictures");
  // Shots is named but does not exist yet, so Pictures is chosen; once Shots is created it wins.
  EXPECT_EQ(PicturesFolder(), (home.path / "Pictures").string());
  fs::create_directory(home.path / "Shots");
  EXPECT_EQ(PicturesFolder(), (home.path / "Shots").string());
  // XDG_CONFIG_HOME moves the file.
  const SetEnvironment moved("XDG_CONFIG_HOME", (home.path / "elsewhere").string());
  EXPECT_EQ(PicturesFolder(), (home.path / "Pictures").string());
}

RgbImage Dither() {
  RgbImage picture{kRenderWidth, kRenderHeight,
                   std::vector<Rgb>(static_cast<std::size_t>(kRenderWidth * kRenderHeight))};
  for (int y = 0; y < kRenderHeight; ++y) {
    for (int x = 0; x < kRenderWidth; ++x) {
      // The colours alternate at each pixel across and swap every two rows: rows 0 and 1 start
      // yellow, rows 2 and 3 blue. Any shift or different blending in the scaling therefore shows
      // up in the comparison.
      picture.At(x, y) = (x + y / 2) % 2 ? Rgb{0, 0, 0xAA} : Rgb{0xFF, 0xFF, 0x55};
    }
  }
  return picture;
}

TEST(ScreenshotSaver, ThePictureIsTheWindowsSharpScalingAtFourToThreeNeverOverAFile) {
  lmtest::ScratchDir folder("lovemeter_shots");
  const RgbImage frame = Dither();
  const std::string stem = "lovemeter-20250214-100000";
  std::ofstream(folder.path / (stem + ".png")) << "someone's picture";
  // A link whose target does not exist. A check that follows links would take this name for free,
  // and writing to it would create elsewhere.png, so the first free name must be -3.
  fs::create_symlink(folder.path / "elsewhere.png", folder.path / (stem + "-2.png"));
  // The rows depend on their order, since each saved file takes the next number. Widths come out
  // as multiples of four with three quarters of that as height: 1001 gives 1000 by 750.
  struct Case {
    int shown_width;
    int width;
    int height;
    const char* saved;
  } cases[] = {
      {100, 640, 480, "-3"},  // a small window: still 640 wide
      {1000, 1000, 750, "-4"},
      {1001, 1000, 750, "-5"},
      {1280, 1280, 960, "-6"},
  };
  for (const Case& c : cases) {
    const SavedPicture saved =
        SavePicture(ScreenshotPicture(frame, c.shown_width), folder.path.string(), stem);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, (folder.path / (stem + c.saved + ".png")).string());
    const auto read = lmtest::ReadPng(saved.path);
    ASSERT_TRUE(read.has_value()) << saved.path;
    ASSERT_EQ(read->width, c.width);
    ASSERT_EQ(read->height, c.height);
    std::vector<uint32_t> words(static_cast<std::size_t>(c.width * c.height));
    SharpScaler().PaintAll(frame, {0, 0, c.width, c.height, PictureFit::kSharp},
                           {words.data(), c.width, c.width, c.height});
    for (std::size_t i = 0; i < words.size(); ++i) {
      // A window word holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFFFF55
      // is the dither's yellow.
      const Rgb want{static_cast<uint8_t>(words[i] >> 16), static_cast<uint8_t>(words[i] >> 8),
                     static_cast<uint8_t>(words[i])};
      ASSERT_TRUE(read->pixels[i] == want) << c.shown_width << " at " << i;
    }
  }
  std::ifstream kept(folder.path / (stem + ".png"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone's picture");
  EXPECT_FALSE(fs::exists(folder.path / "elsewhere.png"));

  // A folder that takes nothing: told, no file.
  const SavedPicture refused = SavePicture(frame, (folder.path / "missing").string(), stem);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("missing"), std::string::npos) << refused.error;
}

TEST(ScreenshotSaver, TheNameIsTheLocalMoment) {
  {
    // The inner block ends before the last tzset, so that call picks up the restored zone and
    // later tests do not run in UTC.
    const SetEnvironment zone("TZ", "UTC");
    ::tzset();
    // This moment is 36005 seconds past midnight UTC, which is 10:00:05.
    EXPECT_EQ(ScreenshotStem(1739527205), "lovemeter-20250214-100005");
  }
  ::tzset();
}

}  // namespace
}  // namespace pc
