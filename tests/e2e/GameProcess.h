#pragma once
// Runs the game binary as a player's machine would, in a scratch folder of its own: the exit code,
// what it printed, its last --report line. Each scratch folder is removed with its object.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace e2e {

/// One run's outcome.
struct GameResult {
  int exitCode = -1;       ///< the process's exit status; -1 when it did not exit normally
  std::string out, err;    ///< standard output and standard error
  nlohmann::json report;   ///< the last line of `out` that starts with "{", parsed; null when none
  /// The lines of `err`, without empty ones.
  int errLines() const {
    int n = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }
};

/// A scratch folder for one test: save folders, recordings, screenshots.
class Scratch {
 public:
  explicit Scratch(const std::string& tag) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("throne-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  /// A path inside the folder.
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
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

/// Runs `prefix THRONE_ARCHER_BIN args` through the shell (prefix: environment settings).
inline GameResult RunGame(const std::string& args, const std::string& prefix = "") {
  Scratch errFile("stderr");
  std::string cmd = prefix + " " + std::string(THRONE_ARCHER_BIN) + " " + args + " 2>'" + (errFile / "err") + "'";
  GameResult r;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  r.err = ReadFile(errFile / "err");
  auto line = r.out.rfind("\n{");
  std::string last = line == std::string::npos ? (r.out.rfind('{', 0) == 0 ? r.out : "") : r.out.substr(line + 1);
  if (!last.empty()) r.report = nlohmann::json::parse(last, nullptr, false);
  return r;
}

}  // namespace e2e
