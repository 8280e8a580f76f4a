/*
 * Turns a pointer drag into a shot. OnFrame runs press, held and release in that order: Press
 * stores the start point, Held derives velocity from the drag and redraws the aim, and Release
 * lets FireProjectile launch with that same velocity, so the dots and the shot agree. The tutorial
 * can stop each of the three phases. Each form has its own bow; ChangeState swaps them, and an
 * armed card crosses over through the GameManager, from which OnEnabled copies it.
 */
#include "Assets/Scripts/Controller.h"

#include <algorithm>

#include <cmath>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/SkillCard.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Prefs.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace game {

THRONE_COMPONENT(Controller)
THRONE_COMPONENT(TrajectoryOnOFF)

engine::Ref<Controller> Controller::instance;

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29578f;
// The key is read on each call, so the gates open as soon as the tutorial is marked done, even
// during a battle.
bool TutorialRunning() { return engine::Prefs::GetInt(PrefKeys::Tutorial) == 0; }
AudioManager* Audio() { return Require(AudioManager::instance, "bow"); }
TutorialData* Tutorial() {
  GameManager* gm = Require(GameManager::Instance, "bow");
  return gm ? gm->tutorialData.get() : nullptr;
}
}  // namespace

void Controller::Reflect(engine::Reflector<Controller>& r) {
  r.Field("allProjectiles", &Controller::allProjectiles)
      .Field("bowMover", &Controller::bowMover)
      .Field("projectileTemplate", &Controller::projectileTemplate)
      .Field("spawnPos", &Controller::spawnPos)
      .Field("bow", &Controller::bow)
      .Field("arrowHead", &Controller::arrowHead)
      .Field("LaunchingForce", &Controller::LaunchingForce)
      .Field("speedPerUpgrade", &Controller::speedPerUpgrade)
      .Field("pointTemplate", &Controller::pointTemplate)
      .Field("numberOfPoints", &Controller::numberOfPoints)
      .Field("spaceBtwPoints", &Controller::spaceBtwPoints)
      .Field("trajectory", &Controller::trajectory)
      .Field("otherForm", &Controller::otherForm)
      .Field("appearParticles", &Controller::appearParticles)
      .Field("isDemon", &Controller::isDemon)
      .Method("DisableMe", &Controller::DisableMe)
      .Method("EnableMe", &Controller::EnableMe);
}

// ---- life cycle -------------------------------------------------------------------------------

void Controller::OnCreate() {
  if (!instance) instance = this;
}

void Controller::OnEnabled() {
  // The form that OnCreate registered stops here; the rest is for a change of form.
  if (instance.get() == this) return;
  instance = this;
  ShowAim(false);
  // A card this form had armed may have been fired (and destroyed) by the other form: then
  // the reference reads empty but the armed flag is still up, and would fire a free card shot.
  if (selectedCard || useCard) {
    selectedCard = nullptr;
    useCard = false;
  }
  // A card armed in the other form stays armed.
  if (GameManager* gm = Require(GameManager::Instance, "bow"); gm && gm->SelectedCard) {
    useCard = gm->useCard;
    selectedCard = gm->SelectedCard;
    cardId = gm->CardID;
  }
}

void Controller::OnDisabled() { ShowAim(false); }

// The direction is divided by the full length and only the power uses the capped one. With the
// defaults and no upgrades, a drag of (3, 4) has length 5, capped to 2.5; 2.5^1.8 is about 5.2,
// times 0.5 gives speed 2.6, so the result is about (1.56, 2.08). A drag of almost no length gives
// zero instead of dividing by zero.
engine::Vec2 Controller::LaunchVelocity(Vec2 drag) const {
  float len = std::min(drag.Length(), maxDrag);
  Vec2 dir = len > 1e-5f ? drag / drag.Length() : Vec2{};
  // Speed upgrades are bought in the menu, so they are the same for the whole battle; a
  // saved count beyond reason is held at 100 upgrades.
  int upgrades = std::clamp(engine::Prefs::GetInt(PrefKeys::SkillTreeSpeed), 0, 100);
  return dir * std::pow(len, powerFactor) * LaunchingForce * (1 + speedPerUpgrade * static_cast<float>(upgrades));
}

void Controller::OnFirstFrame() {
  auto& children = transform().children();
  if (!children.empty()) animator = children.front()->GetComponent<engine::Animator>();
  if (bow) bowPos = bow->transform().position();
  points.assign(static_cast<size_t>(std::max(0, numberOfPoints)), engine::ObjectRef{});
  if (!trajectory || !pointTemplate || !spawnPos) return;
  for (int i = 0; i < numberOfPoints; ++i) {
    // Children already in the container count towards the limit: with 10 wanted and 4 present, 6
    // dots are cloned and slots 6 to 9 stay empty, which Held skips.
    if (static_cast<int>(trajectory->transform().children().size()) >= numberOfPoints) break;
    engine::GameObject& dot =
        world().Clone(*pointTemplate, spawnPos->transform().position(), engine::Quat{});
    dot.transform().SetParent(&trajectory->transform(), true);
    points[i] = dot;
  }
}

void Controller::OnDestroyed() {
  if (instance.get() == this) instance = nullptr;
}

// ---- input ------------------------------------------------------------------------------------

void Controller::OnFrame() {
  const engine::PointerState& p = world().pointer();
  // Decided once, at the press, so a drag that starts on the field and passes over a button still
  // aims.
  if (p.pressedThisFrame) gestureOnControl_ = PressOnControl();
  if (gestureOnControl_) {
    // The frame of the release returns as well, so letting go of a button does not reach Release.
    if (!p.held) gestureOnControl_ = false;
    return;
  }
  // Null after the tutorial, which disables the gates in Press and Held and the call to
  // TutorialReleaseGate.
  TutorialData* tutorial = TutorialRunning() ? Tutorial() : nullptr;
  if (p.pressedThisFrame && !Press(tutorial)) return;
  if (p.held && !Held(tutorial)) return;
  if (p.releasedThisFrame) {
    if (p.releaseCancelled) CancelAim();
    else Release(tutorial);
  }
}

bool Controller::PressOnControl() const {
  auto* ui = world().TryGet<engine::ui::UiSystem>();
  return ui && ui->ControlAt(world().pointer().position);
}

void Controller::CancelAim() {
  // Only the visuals go back to rest; velocity keeps its value.
  ShowAim(false);
  if (bowMover) engine::Tween::LocalMove(*bowMover, Vec3{0, 0, 0}, 0.2f);
  if (auto* a = animator.get()) a->SetBool("Attack", false);
}

Vec2 Controller::PointerWorld() const {
  Vec2 screen = world().pointer().position;
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera, drags are measured in raw screen units.
  if (!cam) return screen;
  Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

bool Controller::Press(TutorialData* tutorial) {
  // Stored before the gate, because later held frames measure from this point even if the tutorial
  // refused the press.
  startMousePos = PointerWorld();
  if (TutorialRunning() && tutorial &&
      (!tutorial->step1Completed || tutorial->stopController || world().time().timeScale == 0))
    return false;
  return true;
}

bool Controller::Held(TutorialData* tutorial) {
  float timeScale = world().time().timeScale;
  if (TutorialRunning() && tutorial && (!tutorial->step1Completed || timeScale == 0)) return false;
  currentMousePos = PointerWorld();
  Vec2 drag = startMousePos - currentMousePos;
  // Comparing squares avoids a root; the direction is kept and only the length is cut to maxDrag.
  if (drag.x * drag.x + drag.y * drag.y > maxDrag * maxDrag) drag = drag.Normalized() * maxDrag;
  if (drag.x < 0) return false;
  velocity = LaunchVelocity(drag);
  // Too weak to fire, so no aim is drawn yet, but the frame goes on. With the default force and no
  // upgrades, speed 1 needs a drag of about 1.47 units, since 1.47^1.8 is about 2.
  if (velocity.Length() <= 1) return true;

  if (TutorialRunning() && tutorial) {
    if (!tutorial->step2Completed) tutorial->CheckTutorialValues(tutorial->currentStep);
    // Tested after the call above, so a stop raised by that step takes effect in this same frame.
    if (tutorial->stopController) return false;
  }
  if (timeScale < 1) return false;
  if (bowMover) engine::Tween::LocalMove(*bowMover, Vec3{-0.3f, 0, 0}, 0.2f);
  if (auto* a = animator.get()) a->SetBool("Attack", true);
  ShowAim(true);
  // The second bound covers the time before the first frame, when points is still empty. Dot 0 is
  // at time 0 and so sits on spawnPos.
  for (int i = 0; i < numberOfPoints && i < static_cast<int>(points.size()); ++i) {
    if (auto* dot = points[i].get()) {
      Vec2 at = PointsData(spaceBtwPoints * static_cast<float>(i));
      dot->transform().SetPosition({at.x, at.y, 0});
    }
  }
  RotateBow();
  return true;
}

bool Controller::TutorialReleaseGate(TutorialData& t) {
  engine::Log::Info("bow", "Here we go");
  if (!t.step1Completed && engine::IsShown(t.step1)) {
    // While step 1 is shown, a release counts only once isPressing permits it, and that permission
    // is used up here.
    if (!isPressing) return false;
    t.CheckTutorialValues(t.currentStep);
    isPressing = false;
    return true;
  }
  const std::pair<const engine::ObjectRef*, bool> waiting[] = {
      {&t.step4, t.step4Completed}, {&t.step6, t.step6Completed}, {&t.step7, t.step7Completed},
      {&t.step9, t.step9Completed}, {&t.step11, t.step11Completed}};
  for (auto& [step, completed] : waiting) {
    // The first step that is shown and not completed decides: the release may advance the
    // tutorial, but it does not go on to fire.
    if (engine::IsShown(*step) && !completed) {
      if (isPressing) t.CheckTutorialValues(t.currentStep);
      return false;
    }
  }
  isPressing = false;
  return true;
}

void Controller::Release(TutorialData* tutorial) {
  if (TutorialRunning() && tutorial && !TutorialReleaseGate(*tutorial)) return;
  // Hidden before the speed test, so a release too weak to fire also leaves no aim on screen.
  ShowAim(false);
  if (velocity.Length() <= 1) return;
  // Runs whatever the key reads: once the tutorial is over its current step is empty.
  TutorialData* t = Tutorial();
  if (t && !t->step3Completed) t->CheckTutorialValues(t->currentStep);
  if ((t && t->stopController) || world().time().timeScale < 1) return;
  if (bowMover) engine::Tween::LocalMove(*bowMover, Vec3{0, 0, 0}, 0.2f);
  FireProjectile();
  if (auto* a = animator.get()) a->SetBool("Attack", false);
}

void Controller::ShowAim(bool shown) {
  engine::SetShown(trajectory, shown);
  engine::SetShown(arrowHead, shown);
}

// ---- flight and firing ------------------------------------------------------------------------

Vec2 Controller::PointsData(float t) const {
  Vec3 s = spawnPos ? spawnPos->transform().position() : Vec3{};
  Vec2 g = world().Get<engine::Physics>().gravity();
  // With velocity (4, 3), gravity (0, -10) and t = 0.5, the offset from spawnPos is (2, 1.5 -
  // 1.25) = (2, 0.25).
  return Vec2{s.x, s.y} + velocity * t + g * (0.5f * t * t);
}

void Controller::RotateBow() {
  if (!bow) return;
  // atan2 handles a vertical aim without dividing by zero; velocity (3, 3) gives 45 degrees.
  float angle = std::atan2(velocity.y, velocity.x) * kRadToDeg;
  bow->transform().SetRotation(engine::Quat::Z(angle));
}

void Controller::FireProjectile() {
  const engine::ObjectRef* shot = &projectileTemplate;
  if (useCard) {
    if (auto* a = Audio()) a->FireAttackSound();
    useCard = false;
    // With 4 templates the valid ids are 0 to 3. Id 4 leaves shot null: the error is logged and
    // nothing is launched, though the card is still used up below.
    shot = cardId >= 0 && cardId < static_cast<int>(allProjectiles.size()) ? &allProjectiles[cardId] : nullptr;
    if (!shot) engine::Log::Error("bow", "no card shot template for card id {0}", cardId);
  } else if (auto* a = Audio()) {
    a->ShootSound();
  }
  if (shot && *shot && spawnPos) {
    ++shotsFired;
    // Compares addresses, so a card shot is counted as one even if its entry refers to the same
    // template as the plain arrow.
    if (shot != &projectileTemplate) ++cardShotsFired;
    engine::GameObject& clone = world().Clone(**shot, spawnPos->transform().position(), engine::Quat{});
    if (auto* rb = clone.GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(velocity);
  }
  if (bow) bow->transform().SetPosition(bowPos);
  if (selectedCard) {
    if (GameManager* gm = Require(GameManager::Instance, "bow")) gm->ResetCardData();
    SkillCard* card = selectedCard->GetComponent<SkillCard>();
    // An ability card stays in place and changes its sprite; other cards, including objects
    // without a SkillCard, are destroyed.
    if (card && card->isAbility) card->ChangeSprite();
    else world().Destroy(*selectedCard);
    selectedCard = nullptr;
  }
}

void Controller::ChangeState() {
  if (auto* p = appearParticles.get()) p->Play();
  engine::SetShown(otherForm, true);
  // This object is only deactivated, not destroyed, so the rest of the method can still use its
  // fields.
  gameObject().SetActive(false);
  if (GameManager* gm = Require(GameManager::Instance, "bow")) gm->ResetFill();
  if (isDemon) {
    // The key turns 1 when the first demon time ends. Until then, entering demon form loads
    // tutorial step 11.
    if (engine::Prefs::GetInt(PrefKeys::FirstDemon) == 0) engine::Prefs::SetInt(PrefKeys::FirstDemon, 1);
    if (auto* a = Audio()) a->BackToHuman();
  } else {
    if (auto* a = Audio()) a->HumanToDemon();
    if (engine::Prefs::GetInt(PrefKeys::FirstDemon) == 0)
      if (TutorialData* t = Tutorial()) t->LoadStep11();
  }
}

void Controller::DisableMe() { SetEnabled(false); }
void Controller::EnableMe() { SetEnabled(true); }

// A missing entry reads as 0, so the first bow starts the sum and the next adds to it: 12 shots
// and then 5 give 17.
void Controller::Report(engine::Json& out) const {
  out["bowShots"] = out.value("bowShots", 0) + shotsFired;
  out["cardShots"] = out.value("cardShots", 0) + cardShotsFired;
}

// Held shows the container on every aiming frame, but only the change from hidden to shown gets
// here.
void TrajectoryOnOFF::OnEnabled() {
  if (auto* a = Audio()) a->BowStrech();
}

}  // namespace game
