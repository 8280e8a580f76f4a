#pragma once
// The battle tutorial. Its lessons come with the tutorial's own work; here: the state the bow,
// the shots and the battle manager consult, and the operations they call.
#include <array>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace game {

/// The battle tutorial's lessons (steps 1 to 11), shown only while "Tutorial" reads 0.
class TutorialData : public engine::Behaviour {
 public:
  /// Lesson n is done.
  bool step1Completed = false, step2Completed = false, step3Completed = false, step4Completed = false,
       step5Completed = false, step6Completed = false, step7Completed = false, step8Completed = false,
       step9Completed = false, step10Completed = false, step11Completed = false;
  /// The panel of lesson n.
  engine::ObjectRef step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11;
  /// The panel that waits to be completed; empty when no message waits.
  engine::ObjectRef currentStep;
  /// The tutorial holds the game paused; the card countdown waits while it is true.
  bool FirstCardUsed = false;
  /// The bow may not aim or fire.
  bool stopController = false;

  /// Completes the step whose panel is `obj`; nothing for an empty or unknown object.
  void CheckTutorialValues(engine::ObjectRef obj);
  /// Brings up lesson 11, the first-demon message.
  void LoadStep11();
  /// Brings up lesson 6, the merge lesson after the first card shot lands.
  void Step6Load();
  /// Brings up the card lesson (step 5) 0.2 s (scaled) from now: slow motion, bow stopped,
  /// countdown held.
  void Step5Load();

  /// What the battle asked of the tutorial, in order (the lessons act on it).
  std::vector<engine::ObjectRef> checkRequests;
  /// Times LoadStep11 and Step6Load were called.
  int step11Loads = 0, step6Loads = 0;

  /// Authored fields.
  static void Reflect(engine::Reflector<TutorialData>& r);

 private:
  void Load5();
  /// The tap permission: the bow's isPressing is false for 2 s of real time.
  engine::Routine AddWait();
};

}  // namespace game
