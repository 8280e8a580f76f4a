#pragma once
// The battle tutorial of the first three battles: eleven message panels, one at a time. A panel
// pauses or slows the game while it waits, blocks or frees the bow, holds or restarts the card
// generator, and is completed by the action it asks for: a tap, an aim, a release, a card click
// or the card-row switch. The lesson of a battle follows the battle manager's level index:
//
//   battle 0: step 1 (tap), step 4 (the demon bar; tap), step 2 (aim), step 3 (release)
//   battle 1: step 9 (cards; tap), step 5 (click the first card), step 6 (the merge; tap)
//   battle 2: step 7 (red gems; tap), step 8 (press the switch), step 10 (click a card: the end)
//   any:      step 11 (the first demon form; tap)
//
// A tap completes a message only once its permission has come, 2 s of real time after the
// message's permission routine started (the bow's isPressing). Completing step 10 stores
// "Tutorial" = 1: from then on the battle shows the tutorial's object no more and every tutorial
// check of the battle is off.
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"

namespace game {

class Skills;

/// The battle tutorial, on the tutorial's object (hidden unless "Tutorial" reads 0).
class TutorialData : public engine::Behaviour, public engine::Reporter {
 public:
  /// Preference key of the tutorial's end (int; 1 once step 10 is completed).
  static constexpr const char* TUTORIAL = PrefKeys::Tutorial;
  /// Number of message panels.
  static constexpr int kSteps = 11;
  /// Real seconds from a permission routine's start until a tap may complete the message.
  static constexpr float kTapPermissionSeconds = 2;

  /// Step n is done; all false when a battle starts.
  bool step1Completed = false, step2Completed = false, step3Completed = false, step4Completed = false,
       step5Completed = false, step6Completed = false, step7Completed = false, step8Completed = false,
       step9Completed = false, step10Completed = false, step11Completed = false;
  /// The message panel of step n (authored, hidden at start).
  engine::ObjectRef step1, step2, step3, step4, step5, step6, step7, step8, step9, step10, step11;
  /// The panel that waits to be completed; empty when no message waits.
  engine::ObjectRef currentStep;
  /// The card generator (authored): started, held and made to deal the merge lesson's cards.
  engine::Ref<Skills> cardGenerator;
  /// The tutorial holds the game paused; the card countdown waits while it is true.
  bool FirstCardUsed = false;
  /// The bow may not aim or fire.
  bool stopController = false;
  /// Hidden when the first tutorial battle starts (authored; the card row's empty places, as
  /// that battle deals no cards).
  engine::ObjectRef carGeneratorImage;

  /// Starts a tap permission and brings up the battle's first step 1 s (scaled) later.
  void OnEnabled() override;

  /// Completes the step whose panel is `obj` (callers pass currentStep); nothing for an empty
  /// object or one that is not a panel. Virtual so that tests of the battle's own parts can see
  /// their hooks fire without the lessons acting.
  virtual void CheckTutorialValues(engine::ObjectRef obj);
  /// Hides `obj` and clears currentStep.
  void StepCompleted(engine::ObjectRef obj);
  /// 0: the tutorial's pause (time scale 0, the aim hidden, the countdown held); 1: resume
  /// (time scale 1, the countdown free).
  void PauseGame(int value);
  /// Step 4, the demon bar shown full: a tap permission, the bow stopped, the game paused.
  void Step4Load();
  /// The card lesson (step 5) 0.2 s (scaled) from now: slow motion, bow stopped, countdown held.
  void Step5Load();
  /// The merge lesson after the first card shot lands: any waiting step is completed, the
  /// generator shown, and step 6 comes up with three cards dealt at least 1.2 s (scaled) later.
  virtual void Step6Load();
  /// A fresh tap permission once no step waits (bound to the step 7 panel's appearing).
  void Step7Load();
  /// Step 8: a tap permission, the bow stopped, the switch button shown, the game paused.
  void Step8Load();
  /// The first-demon message (step 11), 1.5 s (scaled) from now, pausing the game.
  virtual void LoadStep11();

  /// Panel `n` (1..11); empty for any other number.
  engine::ObjectRef Panel(int n) const;
  /// Whether step `n` (1..11) is completed.
  bool Completed(int n) const;
  /// The number (1..11) of the panel that waits now; 0 when none does.
  int CurrentStepNumber() const;

  /// Adds "tutorialStep": the waiting step's number, 0 when none.
  void Report(engine::Json& out) const override;

  /// Authored fields and the operations called by name or bound in data.
  static void Reflect(engine::Reflector<TutorialData>& r);

 private:
  void ActiveFirstStep();
  void ReduceSpeed();
  void Load5();
  void Show(int n);
  /// The tap permission: the bow's isPressing false now, true 2 s of real time later.
  engine::Routine AddWait();
  engine::Routine LoadLevel6();
  engine::Routine Step7();
  engine::Routine Step11load();
};

}  // namespace game
