#pragma once
// Running the game binary from an end-to-end test: the command's exit code, its output, and the
// JSON report lines it printed (--report, --report-every).
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

/// What one run of the binary left behind.
struct GameRun {
  int exitCode = -1;                      ///< the process's exit status; -1 when it did not exit
  std::string output;                     ///< everything it printed on standard output
  std::string err;                        ///< its standard error, when RunBinary caught it
  std::vector<nlohmann::json> reports;    ///< every line of the output that is a JSON object, in order
  nlohmann::json report;                  ///< the last of them (the --report at exit); null when none
  /// The lines of `err`, without empty ones.
  int errLines() const {
    int n = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }
};

/// A fresh, empty folder of its own below the system's temporary folder, removed when it goes.
class TempDir {
 public:
  explicit TempDir(const std::string& what) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("throne-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  /// A path inside the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// Reads a whole file; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Writes a whole file, making its folder if needed.
inline void WriteFile(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

/// Runs a shell command line and reads what it printed.
inline GameRun RunCommand(const std::string& cmd) {
  GameRun run;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
  int status = ::pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object()) run.reports.push_back(std::move(j));
  }
  if (!run.reports.empty()) run.report = run.reports.back();
  return run;
}

/// Runs the game headless on the data directory `dataDir` with `args`, its errors only in the log,
/// standard error dropped, and a report at exit.
inline GameRun RunGame(const std::string& dataDir, const std::string& args) {
  return RunCommand(std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" + dataDir +
                    "' " + args + " 2>/dev/null");
}

/// Runs `prefix THRONE_ARCHER_BIN args` through the shell (prefix: environment settings), with
/// its standard error caught in `err`.
inline GameRun RunBinary(const std::string& args, const std::string& prefix = "") {
  TempDir errFile("stderr");
  GameRun run = RunCommand(prefix + " " + std::string(THRONE_ARCHER_BIN) + " " + args + " 2>'" + (errFile / "err") + "'");
  run.err = ReadFile(errFile / "err");
  return run;
}

}  // namespace e2e
