#pragma once
// The build list of scenes (data/build.json) and scene loading by build index or file name.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace engine {

/// The build list and the loading of scenes (world.Get<SceneManager>()).
class SceneManager : public Subsystem {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  /// The scene manager of the current world.
  static SceneManager& Get() { return World::Current().Get<SceneManager>(); }

  /// Reads {"scenes": ["scenes/splash.json", ...]}: build index i is entry i.
  bool LoadBuildList(std::string& error);
  /// Scene files by build index.
  const std::vector<std::string>& buildList() const { return scenes_; }

  /// Replaces the current scene at the start of the next frame (never inside the caller's call,
  /// which may belong to an object of the scene being replaced). Kept objects stay.
  void LoadScene(int buildIndex);
  /// The same, loading in the background: the swap happens at the start of a later frame.
  void LoadSceneAsync(int buildIndex);
  /// A scene file by path (for scenes outside the build list, such as the showcase).
  void LoadSceneFile(std::string relPath);
  /// Swaps at once; false with errors when the data is bad (the old scene is gone by then).
  bool LoadNow(const std::string& relPath, std::vector<std::string>& errors);

  int currentIndex() const { return currentIndex_; }     ///< -1 for a scene outside the build list
  /// The scene file loaded last.
  const std::string& currentFile() const { return currentFile_; }
  /// A scene's build index from a number or a file name ("2", "showcase", "scenes/battle.json").
  bool Resolve(const std::string& nameOrIndex, std::string& relPath, int& index) const;
  /// A scene load has been asked for and has not happened yet.
  bool loadPending() const { return !pending_.empty(); }
  /// Set when a scheduled load failed; the app stops with this message.
  const std::vector<std::string>& lastErrors() const { return lastErrors_; }

  void FrameStart() override;
  int Order() const override { return -100; }

 private:
  World& world_;
  std::vector<std::string> scenes_;
  std::string pending_;
  int pendingIndex_ = -1;
  int pendingDelayFrames_ = 0;
  int currentIndex_ = -1;
  std::string currentFile_;
  std::vector<std::string> lastErrors_;
};

}  // namespace engine
