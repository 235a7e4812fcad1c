// Runs the real game binary (princess-spa, built next to the test binary's folder) as a child
// process and gathers its exit status and standard error. Tests skip when it was not built.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct GameRun {
  bool exited = false;  // false: killed by a signal (a crash)
  int status = -1;      // the exit status when it exited
  std::string err;      // everything written to stderr
  std::vector<std::string> errLines() const {
    std::vector<std::string> out;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) out.push_back(l);
    return out;
  }
};

// "<build>/princess-spa" for "<build>/tests/unit_tests"; PRINCESS_SPA_BIN overrides it.
inline std::string GameBinary() {
  if (const char* env = std::getenv("PRINCESS_SPA_BIN")) return env;
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  auto bin = self.parent_path().parent_path() / "princess-spa";
  return std::filesystem::is_regular_file(bin, ec) ? bin.string() : "";
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::string& workDir) {
  GameRun run;
  std::string errFile = workDir + "/stderr.txt";
  std::vector<std::string> all{GameBinary()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return run;
  int ws = 0;
  waitpid(pid, &ws, 0);
  run.exited = WIFEXITED(ws);
  run.status = run.exited ? WEXITSTATUS(ws) : -WTERMSIG(ws);
  std::ifstream in(errFile);
  std::ostringstream ss;
  ss << in.rdbuf();
  run.err = ss.str();
  return run;
}

// A fresh empty folder for one test.
inline std::string TempFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("princess_spa_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testing_support
