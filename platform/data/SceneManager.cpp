/*
 * Turns load requests into a scene swap at a frame boundary. LoadScene, LoadSceneAsync and
 * LoadSceneFile only fill pending_; FrameStart takes it and calls LoadNow, which clears the world
 * and hands the file to DataLoader. There is one slot, so a later request replaces an earlier one.
 * Build indices are checked against scenes_, which stays empty until LoadBuildList succeeds.
 */
#include "platform/data/SceneManager.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"

namespace engine {

bool SceneManager::LoadBuildList(std::string& error) {
  std::string text;
  if (!Assets::Read("build.json", text, &error)) return false;
  // Exceptions are off here, so malformed text comes back as a discarded value for the check
  // below.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = Assets::Path("build.json") + ": expected {\"scenes\": [\"scenes/x.json\", ...]}";
    return false;
  }
  // Built aside, so that a bad list leaves the one read before whole.
  std::vector<std::string> scenes;
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const Json& s = j["scenes"][i];
    if (!s.is_string()) {
      error = Assets::Path("build.json") + ": /scenes/" + std::to_string(i) + ": expected a file name";
      return false;
    }
    scenes.push_back(s.get<std::string>());
  }
  scenes_ = std::move(scenes);
  return true;
}

bool SceneManager::Resolve(const std::string& nameOrIndex, std::string& relPath, int& index) const {
  // With three scenes, "2" gives entry 2, while "3" fails here and is not tried as a file name.
  if (!nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string::npos) {
    // Digits only; a number too long for an int is simply not a build index.
    int parsed = -1;
    auto [end, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), parsed);
    if (ec != std::errc() || end != nameOrIndex.data() + nameOrIndex.size()) return false;
    if (parsed < 0 || parsed >= static_cast<int>(scenes_.size())) return false;
    index = parsed;
    relPath = scenes_[static_cast<size_t>(index)];
    return true;
  }
  // "showcase" becomes "scenes/showcase.json"; a name with a slash keeps its own folder.
  std::string rel = nameOrIndex;
  if (rel.find('/') == std::string::npos) rel = "scenes/" + rel;
  if (rel.size() < 5 || rel.substr(rel.size() - 5) != ".json") rel += ".json";
  // Stays -1 for a file outside the build list, which still resolves if the asset exists.
  index = -1;
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == rel) index = static_cast<int>(i);
  relPath = rel;
  return Assets::Exists(rel);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::Error("scene", "no scene with build index {0}", buildIndex);
    return;
  }
  pending_ = scenes_[static_cast<size_t>(buildIndex)];
  pendingIndex_ = buildIndex;
  pendingDelayFrames_ = 0;
}

void SceneManager::LoadSceneAsync(int buildIndex) {
  LoadScene(buildIndex);
  // One FrameStart is spent on the countdown, so the swap comes at the second one after the call.
  if (!pending_.empty()) pendingDelayFrames_ = 1;
}

void SceneManager::LoadSceneFile(std::string relPath) {
  pending_ = std::move(relPath);
  pendingIndex_ = -1;
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == pending_) pendingIndex_ = static_cast<int>(i);
  pendingDelayFrames_ = 0;
}

bool SceneManager::LoadNow(const std::string& relPath, std::vector<std::string>& errors) {
  world_.ClearScene();
  currentFile_ = relPath;
  currentIndex_ = -1;
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i] == relPath) currentIndex_ = static_cast<int>(i);
  Log::Info("scene", "loading {0}", relPath);
  return world_.Get<DataLoader>().LoadScene(relPath, errors);
}

void SceneManager::FrameStart() {
  if (pending_.empty()) return;
  if (pendingDelayFrames_ > 0) {
    --pendingDelayFrames_;
    return;
  }
  // Taken out before loading, so a request made during the load is kept for the next frame.
  std::string file = std::move(pending_);
  // A moved-from string has no guaranteed value, and only an empty one means no request.
  pending_.clear();
  lastErrors_.clear();
  if (!LoadNow(file, lastErrors_))
    for (auto& e : lastErrors_) Log::Error("data", "{0}", e);
}

}  // namespace engine
