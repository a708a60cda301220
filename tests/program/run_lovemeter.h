// Runs the built lovemeter as a black box through the headless driver.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "tests/scratch_dir.h"

namespace lmtest {

namespace fs = std::filesystem;

// One screen of the dump file, rows and attribute rows as written.
struct Screen {
  std::string header;
  std::vector<std::string> rows;   // UTF-8
  std::vector<std::string> attrs;  // hex digits, two per cell

  // The attribute byte of a 1-based cell.
  int Attr(int column, int row) const {
    return std::stoi(attrs[static_cast<std::size_t>(row - 1)].substr(
                         static_cast<std::size_t>((column - 1) * 2), 2),
                     nullptr, 16);
  }
  // Columns from..to (1-based) of a row, as UTF-8.
  std::string Text(int row, int from, int to) const {
    const std::string& r = rows[static_cast<std::size_t>(row - 1)];
    std::string out;
    int column = 1;
    for (std::size_t i = 0; i < r.size();) {
      const std::size_t len =
          std::max<std::size_t>(1, pc::Utf8SequenceLength(static_cast<uint8_t>(r[i])));
      if (column >= from && column <= to) out += r.substr(i, len);
      i += len;
      ++column;
    }
    return out;
  }
  bool Contains(int row, const std::string& text) const {
    return rows[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos;
  }
};

struct Outcome {
  int exit_code = -1;
  std::string out;
  std::string err;
  std::vector<Screen> screens;
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<Screen> ParseScreens(const std::string& text) {
  std::vector<Screen> screens;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("== ", 0) == 0) {
      screens.push_back({line, {}, {}});
    } else if (!screens.empty()) {
      Screen& s = screens.back();
      (s.rows.size() < 25 ? s.rows : s.attrs).push_back(line);
    }
  }
  return screens;
}

// Enter ends the intro's first effect; its two-second wait then runs out
// before the form takes keys.
inline const std::string kPastIntro = "Enter wait:3s ";

// chdir to a folder however long its path: one folder at a time where the
// whole path is more than the host takes in one call.
inline bool ChangeDirectory(const fs::path& folder) {
  if (chdir(folder.c_str()) == 0) return true;
  if (errno != ENAMETOOLONG) return false;
  for (const fs::path& part : folder) {
    if (chdir(part.c_str()) != 0) return false;
  }
  return true;
}

// A scratch directory as the program's working directory.
class ProgramTest : public ::testing::Test {
 protected:
  Outcome Lovemeter(const std::string& keys, const std::vector<std::string>& args = {},
                    const std::map<std::string, std::string>& env = {}) {
    const fs::path screen = dir_ / "screen.txt", out = dir_ / "out.txt", err = dir_ / "err.txt";
    fs::remove(screen);
    std::map<std::string, std::string> vars = {
        {"LOVEMETER_DISPLAY", "headless"}, {"LOVEMETER_CLOCK", "1998-01-05 14:03:07"},
        {"LOVEMETER_KEYS", keys},          {"LOVEMETER_SCREEN", screen.string()},
        {"PATH", "/usr/bin:/bin"},
    };
    for (const auto& [k, v] : env) vars[k] = v;
    std::vector<std::string> env_strings;
    env_strings.reserve(vars.size());
    for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    envp.reserve(env_strings.size() + 1);
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_strings = {LOVEMETER_BINARY};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argv_strings.size() + 1);
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
      if (!ChangeDirectory(cwd_.empty() ? dir_ : cwd_)) _exit(126);
      if (remove_cwd_ && rmdir(cwd_.c_str()) != 0) _exit(126);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int n = open("/dev/null", O_RDONLY);
      dup2(n, 0);
      dup2(o, 1);
      dup2(e, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    run.screens = ParseScreens(ReadAll(screen));
    return run;
  }

  lmtest::ScratchDir scratch_{"lovemeter_e2e"};
  const fs::path& dir_ = scratch_.path;
  fs::path cwd_;             // the program's working directory when not dir_
  bool remove_cwd_ = false;  // removed before the program starts in it
};

}  // namespace lmtest
