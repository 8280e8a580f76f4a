#pragma once
// Small components and a world fixture shared by the engine-core tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace coretest {

using namespace engine;

/// Every call a probe receives, as "label:call", in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

inline std::string JoinJournal() {
  std::string out;
  for (auto& l : Journal()) out += (out.empty() ? "" : " ") + l;
  return out;
}

/// Writes every engine call into the journal. Optional hooks let a case act from inside a call.
class LifecycleProbe : public Behaviour {
 public:
  std::string label = "?";
  bool disableInFirstFrame = false;
  std::function<void(LifecycleProbe&)> onFrame;  // not reflected: set by the test

  void OnCreate() override { Note("create"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override {
    Note("first");
    if (disableInFirstFrame) SetEnabled(false);
  }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override {
    Note("frame");
    if (onFrame) onFrame(*this);
  }
  void OnDestroyed() override { Note("destroyed"); }

  static void Reflect(Reflector<LifecycleProbe>& r) {
    r.Field("label", &LifecycleProbe::label).Field("disableInFirstFrame", &LifecycleProbe::disableInFirstFrame);
  }

 private:
  void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

/// Adds a probe already labelled, so that calls made inside AddComponent carry the label.
inline LifecycleProbe* AddProbe(GameObject& o, const std::string& label) {
  auto p = std::make_unique<LifecycleProbe>();
  p->label = label;
  return static_cast<LifecycleProbe*>(o.AddComponent(std::move(p), &TypeOf<LifecycleProbe>()));
}

/// A world with the journal and the log captured; frames advance by a fixed, binary-exact step.
class CoreTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.0625f;  // 1/16 s: sums of it are exact

  void SetUp() override {
    Journal().clear();
    Log::StartCapture(&log_);
    world_.time().fixedDeltaTime = kStep;  // one physics step per frame
  }
  void TearDown() override {
    Log::StopCapture();
    Journal().clear();
  }

  /// Runs frames; each ends with "#" in the journal so that cases can tell frames apart.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world_.Frame(kStep);
      Journal().push_back("#");
    }
  }

  GameObject& Template(const std::string& name, const std::string& label) {
    GameObject& t = world_.CreateTemplateObject(name);
    AddProbe(t, label);
    return t;
  }

  bool Logged(LogLevel level, const std::string& part) const {
    for (auto& l : log_)
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
  }

  World world_;
  std::vector<Log::Line> log_;
};

}  // namespace coretest
