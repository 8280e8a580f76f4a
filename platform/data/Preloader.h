#pragma once
// Loads ahead, a little at a time, what coming scenes will need, so that no frame of theirs
// waits for it: the template files they clone from (built once and cached by the loader), their
// animation files, their pictures (rasterised for this screen) and their sounds (synthesised).
//
//   Preloader preload(world);
//   preload.Add("scenes/battle.json");
//   // every frame, while something else is on screen:
//   preload.Step(0.008f);             // at most about 8 ms of work
//
// What a scene needs is read from its data: every string in it (and, followed, in the template
// and animation files it names) that names a data file, a picture of data/art or a sound of
// data/audio. The cheap work comes first (files, templates, animations, sounds), then the
// pictures, smallest first: many small ones that every scene draws before the few large
// backgrounds of which a battle shows one. Nothing is shown, no component is called, and a file
// with errors is only skipped (the scene load that follows reports them).
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace engine {

struct Sprite;

class Preloader {
 public:
  /// What one kind of work has done so far.
  struct Counts {
    int files = 0;       ///< scene, template and animation files read and followed
    int templates = 0;   ///< template files built into the loader's cache
    int sprites = 0;     ///< pictures rasterised into textures
    int sounds = 0;      ///< sounds synthesised (or found synthesised already)
  };

  /// `rasterise` false leaves pictures to be made when first drawn (headless runs, which draw
  /// only when a screenshot asks).
  explicit Preloader(World& world, bool rasterise = true) : world_(world), rasterise_(rasterise) {}

  /// Art scale the pictures are made for (see Display::artScale); 0 (default): the one the
  /// screen shows now. The coming scenes' own scale, so that they need not make them again.
  void SetArtScale(float scale) { artScale_ = scale; }
  /// Queues a scene or template file (path below the data root) and everything it names.
  void Add(const std::string& relPath);
  /// Leaves a file out (path below the data root; call before Add): neither it nor what only it
  /// names is queued. For what the coming scene is not expected to show; what it does show of it
  /// anyway is made when first drawn.
  void Leave(const std::string& relPath);
  /// Works through the queue until `budgetSeconds` of real time have passed (at least one item
  /// per call, so it always moves). True when nothing is left.
  bool Step(float budgetSeconds);
  /// Runs the whole queue at once (tools, tests).
  void Finish();

  /// True when nothing is left to do.
  bool done() const { return pending() == 0; }
  /// Items done against items found so far, 0..1 (1 when nothing was queued).
  float progress() const;
  const Counts& counts() const { return counts_; }
  /// Items still queued.
  size_t pending() const { return work_.size() + pictures_.size(); }
  /// Real seconds spent working, in every Step and Finish so far (for the log and benchmarks).
  double seconds() const { return seconds_; }

 private:
  enum class Kind { File, Template, Animation, Sprite, Sound };
  struct Item {
    Kind kind;
    std::string name;
  };
  void Queue(Kind kind, const std::string& name);
  Item Next();
  void Do(const Item& item);
  void Follow(const std::string& relPath);
  void Scan(const Json& j);
  void Consider(const std::string& s);

  World& world_;
  bool rasterise_;
  float artScale_ = 0;
  std::deque<Item> work_;              // files, templates, animations, sounds: in the order found
  std::vector<const Sprite*> pictures_;  // taken smallest first
  std::unordered_set<std::string> seen_;  // kind-prefixed names already queued or rejected
  size_t found_ = 0, finished_ = 0;
  Counts counts_;
  double seconds_ = 0;
};

}  // namespace engine
