/*
 * Pins the path rules against the real file system. Expanding a path is mostly work on its text,
 * but ".." after a symbolic link depends on where the link leads, so that test builds real links
 * in a scratch folder. The others cover splitting, telling files from directories, and free space
 * held to a signed 32-bit number.
 */
#include "support/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/pc/dos/dos.h"
#include "tests/headless_pc.h"
#include "tests/scratch_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// A ".." at the root stays at the root, and a name without a leading slash is taken from the
// current folder.
TEST(Paths, ExpandMakesAbsoluteResolvesDotsAndKeepsCase) {
  const std::string cwd = fs::current_path().string();
  struct Case {
    std::string in, out;
  } cases[] = {
      {"/a/b/../C/./Log.TXT", "/a/C/Log.TXT"},
      {"/../../x", "/x"},
      {"/a//b", "/a/b"},
      {"Love.log", cwd + "/Love.log"},
      {"./sub/../Love.log", cwd + "/Love.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.in), c.out) << c.in;
}

TEST(Paths, DotDotAfterALinkedFolderLeadsWhereTheLinkLeads) {
  const lmtest::ScratchDir scratch("lovemeter_links");
  // The scratch path may itself run through a link; the canonical form keeps that out of the
  // expected strings.
  const fs::path dir = fs::canonical(scratch.path);
  fs::create_directories(dir / "here" / "sub");
  fs::create_directories(dir / "other" / "deep");
  fs::create_directory_symlink("../other/deep", dir / "here" / "link");
  // A link's relative target is read from the folder the link stands in, so both links lead to
  // other/deep, and ".." after either one is other.
  fs::create_symlink("deep", dir / "other" / "again");
  const std::string d = dir.string();
  struct Case {
    std::string in, out;
  } cases[] = {
      {d + "/here/link/../x.log", d + "/other/x.log"},
      {d + "/here/link/../../x.log", d + "/x.log"},
      {d + "/here/link/./../again/../x.log", d + "/other/x.log"},
      // Through a link without "..": the name as given.
      {d + "/here/link/x.log", d + "/here/link/x.log"},
      // No link, or a folder that is not there: by name.
      {d + "/here/sub/../x.log", d + "/here/x.log"},
      {d + "/here/none/../x.log", d + "/here/x.log"},
      {d + "/here/link/none/../x.log", d + "/here/link/x.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.in), c.out) << c.in;
}

// The extension starts at the last dot of the last component: archive.tar.gz gives .gz, while the
// dot in /a.b/file belongs to the folder and leaves the extension empty.
TEST(Paths, SplitKeepsLongNamesWhole) {
  struct Case {
    const char *path, *dir, *name, *ext;
  } cases[] = {
      {"/home/user/catatan-cinta.panjang", "/home/user/", "catatan-cinta", ".panjang"},
      {"/LOG/LPT1.LOG", "/LOG/", "LPT1", ".LOG"},
      {"/tmp/nul", "/tmp/", "nul", ""},
      {"/a.b/file", "/a.b/", "file", ""},
      {"/x/archive.tar.gz", "/x/", "archive.tar", ".gz"},
  };
  for (const Case& c : cases) {
    HostPath dir;
    String255 name, ext;
    SplitPath(c.path, dir, name, ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name.View(), c.name) << c.path;
    EXPECT_EQ(ext.View(), c.ext) << c.path;
  }
}

TEST(Paths, FileExistsIsFalseForDirectoriesAndMissingFiles) {
  const lmtest::ScratchDir scratch("lovemeter_paths");
  const fs::path& dir = scratch.path;
  std::ofstream(dir / "f.log") << "x";
  EXPECT_TRUE(FileExists((dir / "f.log").string()));
  EXPECT_FALSE(FileExists(dir.string()));
  EXPECT_FALSE(FileExists((dir / "missing").string()));
}

TEST(Paths, FreeSpaceIsCappedAndMissingDirectoriesGiveMinusOne) {
  EXPECT_EQ(pc::dos::CapFreeSpace(0), 0);
  EXPECT_EQ(pc::dos::CapFreeSpace(9'999), 9'999);
  EXPECT_EQ(pc::dos::CapFreeSpace(2'147'483'647ull), 2'147'483'647);
  // One more than a signed 32-bit number can hold: the first value that is cut.
  EXPECT_EQ(pc::dos::CapFreeSpace(2'147'483'648ull), 2'147'483'647);
  EXPECT_EQ(pc::dos::CapFreeSpace(5'000'000'000'000ull), 2'147'483'647);
  lmtest::HeadlessPc pc;
  EXPECT_GE(DiskFree("/"), 0);
  EXPECT_EQ(DiskFree("/no/such/directory/"), -1);
}

}  // namespace
}  // namespace lm
