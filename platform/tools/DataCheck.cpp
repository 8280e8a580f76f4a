#include "platform/tools/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "platform/anim/Animator.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/data/SceneManager.h"

namespace engine {
namespace {

std::map<std::string, FileCheck>& FileChecks() {
  static std::map<std::string, FileCheck> checks;
  return checks;
}

// A fault found through several files (a broken template used by eleven levels) gives the same
// line each time: keep each line once, in the order found.
class Faults {
 public:
  void Add(std::vector<std::string>& found) {
    for (std::string& e : found)
      if (seen_.insert(e).second) lines_.push_back(std::move(e));
    found.clear();
  }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> lines_;
};

// The data check looks at the folder as it is on disk (a desktop tool): a file the build's index
// does not list yet is checked too, and a stray one is found.
std::vector<std::string> FilesOnDisk(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code ec;
  const std::filesystem::path root(Assets::Root());
  for (auto& e : std::filesystem::recursive_directory_iterator(root / folder, ec)) {
    if (!e.is_regular_file() || e.path().extension() != extension) continue;
    out.push_back(std::filesystem::relative(e.path(), root).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void CheckBuildList(World& world, std::vector<std::string>& errors) {
  std::string error;
  SceneManager& scenes = world.Get<SceneManager>();
  if (!scenes.LoadBuildList(error)) errors.push_back(error);
  for (const std::string& s : scenes.buildList()) {
    if (Assets::Exists(s)) continue;
    std::string text, why;
    std::error_code ec;
    const bool there = std::filesystem::exists(Assets::Path(s), ec);  // a directory, a FIFO
    if (there) Assets::Read(s, text, &why);
    errors.push_back(Assets::Path("build.json") + ": scene file '" + s + "' " +
                     (there ? "cannot be read (" + why + ")" : "does not exist"));
  }
}

void CheckLists(std::vector<std::string>& errors, int& files) {
  for (const std::string& f : FilesOnDisk("lists", ".json")) {
    ++files;
    auto it = FileChecks().find(f);
    if (it == FileChecks().end()) errors.push_back(Assets::Path(f) + ": no reader knows this file");
    else it->second(f, errors);
  }
}

}  // namespace

bool RegisterFileCheck(std::string relPath, FileCheck check) {
  FileChecks()[std::move(relPath)] = std::move(check);
  return true;
}

std::vector<std::string> FindDataErrors(int* filesChecked) {
  Faults faults;
  std::vector<std::string> found;
  int files = 0;
  World world;
  CheckBuildList(world, found);
  faults.Add(found);

  DataLoader& loader = world.Get<DataLoader>();
  // A file that fails only through a broken file it uses adds no line: the fault is told once, at its file.
  loader.SetReportDependencyFailures(false);
  for (const char* folder : {"scenes", "templates"})
    for (const std::string& f : FilesOnDisk(folder, ".json")) {
      ++files;
      loader.CheckFile(f, found);
      faults.Add(found);
    }
  for (const std::string& f : FilesOnDisk("animations", ".json")) {
    ++files;
    AnimatorController::Load(f, found);
    faults.Add(found);
  }
  for (const std::string& f : FilesOnDisk("audio", ".json")) {
    ++files;
    // Read and synthesised, as the game does when a source first asks for it.
    SoundDesc desc;
    std::string error;
    if (!ReadSoundFile(Assets::Path(f), desc, error)) found.push_back(error);
    else if (Synthesize(desc).samples.empty()) found.push_back(Assets::Path(f) + ": synthesised to nothing");
    faults.Add(found);
  }
  CheckLists(found, files);
  faults.Add(found);
  if (filesChecked) *filesChecked = files;
  return faults.Take();
}

bool CheckAllData() {
  int files = 0;
  // The report is the list of faults: what components log while their data is built (the shop
  // reading a broken card list) would tell the same fault again in another form.
  const LogLevel level = Log::GetLevel();
  Log::SetLevel(LogLevel::Off);
  const std::vector<std::string> errors = FindDataErrors(&files);
  Log::SetLevel(level);
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::fprintf(stderr, "[data] checked %d files: %zu error%s\n", files, errors.size(), errors.size() == 1 ? "" : "s");
  return errors.empty();
}

}  // namespace engine
