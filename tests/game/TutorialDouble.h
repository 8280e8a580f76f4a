#pragma once
// A battle tutorial that only records what the battle asks of it: the tests of the bow, the shots
// and the battle manager see their tutorial hooks fire without the lessons acting on the battle
// (test_tutorial.cpp plays the real lessons on the authored scene). Known to scene data as
// "RecordingTutorial" (tests only); BattleFixture puts it in the real scene's place.
#include <vector>

#include "Assets/Scripts/TutorialData.h"

class RecordingTutorial : public game::TutorialData {
 public:
  /// The panels the battle asked to complete, in order.
  std::vector<engine::ObjectRef> checkRequests;
  /// Times LoadStep11 and Step6Load were called.
  int step11Loads = 0, step6Loads = 0;

  void OnEnabled() override {}  // no lesson starts
  void CheckTutorialValues(engine::ObjectRef obj) override { checkRequests.push_back(obj); }
  void LoadStep11() override { ++step11Loads; }
  void Step6Load() override { ++step6Loads; }

  static void Reflect(engine::Reflector<RecordingTutorial>& r) { r.Base<game::TutorialData>(); }
};
