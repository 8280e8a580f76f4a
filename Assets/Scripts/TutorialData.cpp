/*
 * Runs the battle's lessons as a small state machine. A step comes up when its panel is shown and
 * stored in currentStep; CheckTutorialValues ends it by hiding the panel, setting its flag,
 * restoring normal speed and starting whatever follows. Some steps lead straight to the next,
 * others arrive later through named calls or routines that sit out a delay. The steps share
 * currentStep, the world's time scale, stopController and FirstCardUsed, while AddWait drives the
 * bow's isPressing.
 */
#include "Assets/Scripts/TutorialData.h"

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Skills.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(TutorialData)

namespace {
constexpr float kFirstStepDelay = 1;     // scaled seconds from the battle's start to its first message
constexpr float kCardLessonDelay = 0.2f;  // from the first dealt card to the card lesson
constexpr float kCardLessonSpeed = 0.25f;
constexpr float kMergeLessonWait = 0.5f;  // from the card shot's landing, then until no step waits
constexpr float kMergeLessonDeal = 0.7f;  // then the three cards and the message
constexpr float kSlowDownDelay = 0.5f;    // from the switch press to the last lesson's slow motion
constexpr float kLastLessonSpeed = 0.15f;
constexpr float kDemonMessageDelay = 1.5f;

// Step n's panel and completed flag, at index n - 1.
engine::ObjectRef TutorialData::*const kPanels[TutorialData::kSteps] = {
    &TutorialData::step1, &TutorialData::step2, &TutorialData::step3, &TutorialData::step4,
    &TutorialData::step5, &TutorialData::step6, &TutorialData::step7, &TutorialData::step8,
    &TutorialData::step9, &TutorialData::step10, &TutorialData::step11};
// Both tables must stay in step order and have kSteps entries. A missing entry would compile as a
// null member pointer, and using it through Panel or Completed would be undefined.
bool TutorialData::*const kCompleted[TutorialData::kSteps] = {
    &TutorialData::step1Completed, &TutorialData::step2Completed, &TutorialData::step3Completed,
    &TutorialData::step4Completed, &TutorialData::step5Completed, &TutorialData::step6Completed,
    &TutorialData::step7Completed, &TutorialData::step8Completed, &TutorialData::step9Completed,
    &TutorialData::step10Completed, &TutorialData::step11Completed};
bool IsStep(int n) { return n >= 1 && n <= TutorialData::kSteps; }

GameManager* Battle() { return Require(GameManager::Instance, "tutorial"); }
Controller* Bow() { return Require(Controller::instance, "tutorial"); }
}  // namespace

void TutorialData::Reflect(engine::Reflector<TutorialData>& r) {
  // Invoke finds its target by these names, so renaming ActiveFirstStep, ReduceSpeed or Load5 here
  // means changing the string at its Invoke call too.
  r.Field("step1", &TutorialData::step1)
      .Field("step2", &TutorialData::step2)
      .Field("step3", &TutorialData::step3)
      .Field("step4", &TutorialData::step4)
      .Field("step5", &TutorialData::step5)
      .Field("step6", &TutorialData::step6)
      .Field("step7", &TutorialData::step7)
      .Field("step8", &TutorialData::step8)
      .Field("step9", &TutorialData::step9)
      .Field("step10", &TutorialData::step10)
      .Field("step11", &TutorialData::step11)
      .Field("cardGenerator", &TutorialData::cardGenerator)
      .Field("carGeneratorImage", &TutorialData::carGeneratorImage)
      .Method("PauseGame", &TutorialData::PauseGame)
      .Method("Step4Load", &TutorialData::Step4Load)
      .Method("Step5Load", &TutorialData::Step5Load)
      .Method("Step6Load", &TutorialData::Step6Load)
      .Method("Step7Load", &TutorialData::Step7Load)
      .Method("Step8Load", &TutorialData::Step8Load)
      .Method("LoadStep11", &TutorialData::LoadStep11)
      // Called by name after their delays.
      .Method("ActiveFirstStep", &TutorialData::ActiveFirstStep)
      .Method("ReduceSpeed", &TutorialData::ReduceSpeed)
      .Method("Load5", &TutorialData::Load5);
}

// ---- panels -----------------------------------------------------------------------------------

engine::ObjectRef TutorialData::Panel(int n) const { return IsStep(n) ? this->*kPanels[n - 1] : engine::ObjectRef{}; }

bool TutorialData::Completed(int n) const { return IsStep(n) && this->*kCompleted[n - 1]; }

int TutorialData::CurrentStepNumber() const {
  // A step is current from the start of a tutorial battle on (step 1) but waits only once shown.
  if (!engine::IsShown(currentStep)) return 0;
  for (int n = 1; n <= kSteps; ++n)
    if (Panel(n) == currentStep) return n;
  return 0;
}

// Replaces currentStep without hiding the panel it held; in CheckTutorialValues, StepCompleted has
// done that beforehand.
void TutorialData::Show(int n) {
  engine::SetShown(Panel(n), true);
  currentStep = Panel(n);
}

// Clears currentStep whichever object is passed, which also lets the routines waiting for it to
// become empty go on.
void TutorialData::StepCompleted(engine::ObjectRef obj) {
  engine::SetShown(obj, false);
  currentStep = nullptr;
}

// ---- start ------------------------------------------------------------------------------------

void TutorialData::OnEnabled() {
  // The permission counts real time and the first message scaled time. At scale 1 the message
  // shows after 1 s and the permission comes after 2 s, so a tap counts about 1 s after the
  // message appears.
  StartRoutine(AddWait());
  Invoke("ActiveFirstStep", kFirstStepDelay);
  currentStep = step1;
}

void TutorialData::ActiveFirstStep() {
  if (!isActiveAndEnabled()) return;  // the battle ended meanwhile
  GameManager* gm = Battle();
  if (!gm) return;
  switch (gm->currentLevel) {
    case 0:
      Show(1);
      PauseGame(0);
      engine::SetShown(carGeneratorImage, false);
      break;
    case 1:
      // The flags start false in every battle, so lessons belonging to the earlier battle are
      // marked as done by hand.
      step1Completed = step2Completed = step3Completed = step4Completed = true;
      Show(9);
      PauseGame(0);
      if (Skills* g = cardGenerator.get()) g->StartGeneratingCard();  // held until the pause ends
      break;
    case 2:
      step9Completed = true;
      stopController = true;
      step1Completed = step2Completed = step3Completed = step4Completed = step5Completed = step6Completed = true;
      Show(7);
      PauseGame(0);
      // The pause set just above holds the countdown. Completing step 7 resumes only until
      // Step8Load pauses again in the same call, so the countdown really gets going once step 8 is
      // completed.
      if (Skills* g = cardGenerator.get()) g->StartGeneratingCard();
      break;
    default:
      break;
  }
}

// ---- completing a step ------------------------------------------------------------------------

void TutorialData::CheckTutorialValues(engine::ObjectRef obj) {
  if (!obj) return;
  int n = 1;
  while (n <= kSteps && !(Panel(n) == obj)) ++n;
  if (n > kSteps) return;
  StepCompleted(currentStep);
  this->*kCompleted[n - 1] = true;
  // Resuming has to come before the switch: steps 1 and 7 open a following step that pauses again,
  // and a resume after that would cancel its pause. Steps 2, 3 and 10 are shown from here without
  // a new pause, so they begin at normal speed.
  PauseGame(1);
  GameManager* gm = Battle();
  switch (n) {
    case 1:
      Step4Load();
      break;
    case 2:
      Show(3);
      break;
    case 3:
      // The generator is shown but deals nothing in this battle.
      if (gm) engine::SetShown(gm->skillCardGenerator, true);
      break;
    case 4:
      // Counterpart of the FillForTutorial(1) made in Step4Load when this panel came up.
      if (gm) gm->FillForTutorial(0);
      stopController = false;
      Show(2);
      break;
    case 5:
      FirstCardUsed = false;
      if (gm) engine::SetShown(gm->skillCardGenerator, false);  // back when the card shot lands
      stopController = false;
      break;
    case 6:
      FirstCardUsed = false;
      // Completing step 5 hid the generator, which ends dealing, so dealing is started anew after
      // the merge lesson.
      if (Skills* g = cardGenerator.get()) g->StartGeneratingCard();
      stopController = false;
      break;
    case 7:
      stopController = false;
      Step8Load();
      break;
    case 8:
      Show(10);
      // The last lesson opens at normal speed and drops to 0.15 only after this delay, provided
      // step 10 is still waiting then.
      Invoke("ReduceSpeed", kSlowDownDelay);
      break;
    case 9:
      stopController = false;
      break;
    case 10:
      engine::Prefs::SetInt(TUTORIAL, 1);
      stopController = false;
      break;
    // Step 11 arrives here: it needs nothing beyond the common part above, which hides its panel,
    // sets its flag and resumes the game.
    default:
      break;
  }
}

// A value other than 0 or 1 changes the time scale alone and leaves FirstCardUsed as it was.
void TutorialData::PauseGame(int value) {
  world().time().timeScale = static_cast<float>(value);
  if (value == 1) {
    FirstCardUsed = false;
  } else if (value == 0) {
    if (Controller* bow = Bow(); bow && engine::IsShown(bow->trajectory)) engine::SetShown(bow->trajectory, false);
    FirstCardUsed = true;
  }
}

// ---- bringing steps up ------------------------------------------------------------------------

void TutorialData::Step4Load() {
  StartRoutine(AddWait());
  stopController = true;
  if (Controller* bow = Bow()) bow->isPressing = false;
  if (GameManager* gm = Battle()) gm->FillForTutorial(1);
  Show(4);
  PauseGame(0);
}

void TutorialData::Step5Load() { Invoke("Load5", kCardLessonDelay); }

void TutorialData::Load5() {
  if (!isActiveAndEnabled()) return;
  StartRoutine(AddWait());
  Show(5);
  stopController = true;
  // Set directly because PauseGame takes an int, which would cut 0.25 to 0 and stop the game.
  // FirstCardUsed therefore has to be set separately to hold the countdown.
  world().time().timeScale = kCardLessonSpeed;
  FirstCardUsed = true;
}

void TutorialData::Step6Load() {
  // Must run before the generator is shown: if step 5 is the one still waiting, its completion
  // hides the generator and would undo the next line. It also clears currentStep, which LoadLevel6
  // waits for.
  if (currentStep) CheckTutorialValues(currentStep);
  if (Skills* g = cardGenerator.get()) g->gameObject().SetActive(true);
  StartRoutine(LoadLevel6());
}

engine::Routine TutorialData::LoadLevel6() {
  co_await engine::WaitSeconds{kMergeLessonWait};
  // If another message came up during the first delay, the lesson holds here until that one is
  // completed, so two panels do not compete for currentStep.
  co_await engine::WaitWhile{[this] { return static_cast<bool>(currentStep); }};
  // Started before the second delay, so part of the permission time has passed when the message
  // shows: at scale 1 a tap counts about 1.3 s after it appears (2 - 0.7).
  StartRoutine(AddWait());
  co_await engine::WaitSeconds{kMergeLessonDeal};
  engine::Log::Info("tutorial", "we ARE HERE");
  stopController = true;
  if (Skills* g = cardGenerator.get()) g->CreateCardForTutorial();  // three cards: they merge
  FirstCardUsed = true;
  Show(6);
  PauseGame(0);  // the merge waits for the pause to end
}

void TutorialData::Step7Load() { StartRoutine(Step7()); }

engine::Routine TutorialData::Step7() {
  co_await engine::WaitWhile{[this] { return static_cast<bool>(currentStep); }};
  StartRoutine(AddWait());
}

void TutorialData::Step8Load() {
  StartRoutine(AddWait());
  // Overrides the release made just before when step 7 was completed. Completing step 8 leaves
  // this set; completing step 10 frees the bow.
  stopController = true;
  Show(8);
  if (GameManager* gm = Battle()) engine::SetShown(gm->switchButton, true);
  PauseGame(0);
}

void TutorialData::ReduceSpeed() {
  // Only while the last lesson still waits: a card clicked within the delay has ended the
  // tutorial, and slowing down then would leave the rest of the battle in slow motion.
  if (!isActiveAndEnabled() || step10Completed || !(currentStep == step10)) return;
  // Normal speed returns through PauseGame(1) when step 10 is completed.
  world().time().timeScale = kLastLessonSpeed;
}

void TutorialData::LoadStep11() {
  // Runs alongside the message delay instead of after it: at scale 1 the message appears at 1.5 s
  // and can be tapped about 0.5 s later.
  StartRoutine(AddWait());
  StartRoutine(Step11load());
}

engine::Routine TutorialData::Step11load() {
  co_await engine::WaitSeconds{kDemonMessageDelay};
  Show(11);
  PauseGame(0);
}

engine::Routine TutorialData::AddWait() {
  if (Controller* bow = Bow()) bow->isPressing = false;
  // Must be real time: several callers set the time scale to 0 right after starting this routine,
  // and a scaled wait would then never end, leaving the message impossible to tap away.
  co_await engine::WaitRealSeconds{kTapPermissionSeconds};
  // The bow is looked up again because it may have gone away during the wait.
  if (Controller* bow = Bow()) bow->isPressing = true;
}

// ---- report -----------------------------------------------------------------------------------

void TutorialData::Report(engine::Json& out) const { out["tutorialStep"] = CurrentStepNumber(); }

}  // namespace game
