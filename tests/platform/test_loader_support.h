#pragma once
// A throw-away data folder for loader tests: files are written into it and Assets reads from it.
// Like every data root it carries its index (index.txt), kept up to date by Write.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/Assets.h"

namespace coretest {

class TempDataRoot {
 public:
  TempDataRoot() : previous_(engine::Assets::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "throne_data_XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    engine::Assets::SetRoot(dir_.string());
    std::ofstream(dir_ / engine::Assets::kIndexFile) << "# the files this test wrote\n";
  }
  ~TempDataRoot() {
    engine::Assets::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    std::ofstream(dir_ / engine::Assets::kIndexFile, std::ios::app) << relative << "\n";
    engine::Assets::SetRoot(dir_.string());  // forgets the index read before
  }
  std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};

}  // namespace coretest
