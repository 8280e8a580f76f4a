#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/WalkthroughCutscene.h"
#include "app/UiTaps.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/RectTransform.h"

namespace app {

using engine::PointerEvent;
using engine::PointerEventKind;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr double kSettleSeconds = 1.0;  // a new scene is looked at this long before the first gesture
constexpr int kBattleEndWait = 150;     // frames the end panel stays before its button is tapped
constexpr int kSkipLookFrames = 60;     // the skip button is tapped this long after it shows
constexpr float kTapSeconds = 0.05f;    // press, a finger's small slip, release
constexpr double kTapPause = 0.2;       // seconds after a tap before the next gesture
const Vec2 kTapSlip{4, -3};             // pixels a finger moves during a tap
const Vec2 kPracticeDrag{1.7f, 0.6f};   // world units of drag: a shot far across the field
constexpr float kHighestDegrees = 80;   // launch angles tried, up to this
constexpr float kReaimSpreadDegrees = 6;  // a correction while drawing stays this close to the first aim

}  // namespace

void Autoplay::BeforeFrame() {
  ++frame_;
  double now = world_.time().realtimeSinceStartup;
  auto& scenes = world_.Get<engine::SceneManager>();
  // A new scene, or the same scene loaded again (a retry, the next battle), starts afresh.
  // Only a battle has a battle manager: its absence here is no fault, so no checked access.
  game::GameManager* gm = game::GameManager::Instance.get();
  engine::ObjectHandle battle = gm ? gm->gameObject().handle() : engine::ObjectHandle{};
  if (scenes.currentIndex() != sceneSeen_ || !(battle == battleSeen_)) {
    sceneSeen_ = scenes.currentIndex();
    battleSeen_ = battle;
    sceneFrames_ = 0;
    gestureActive_ = false;
    endSeen_ = -1;
    nextAction_ = now + kSettleSeconds;
    eyes_.Forget();
    onTheWay_.clear();
    baseFrontX_ = NAN;
    menu_.Reset();
  }
  ++sceneFrames_;
  if (sceneSeen_ == game::scenes::kSplash) return;  // it routes by itself after its five seconds
  if (sceneSeen_ == game::scenes::kWalkthrough) {
    SkipCutscene();
    return;
  }
  if (sceneSeen_ == game::scenes::kMenu) {
    menu_.BeforeFrame();
    return;
  }
  if (sceneSeen_ != game::scenes::kBattle) return;
  HandleBattleEnd();
  if (gm && endSeen_ < 0) eyes_.Look(world_, *gm, now);
  if (ContinueGesture(now) || endSeen_ >= 0) return;
  // A tutorial message is answered whatever the game's speed; the battle waits for it.
  if (AnswerTutorial(now)) return;

  if (now < nextAction_ || world_.time().timeScale < 1) return;
  Vec2 click;
  if (skill_.usesCards && cards_.PlanClick(click)) Begin(click, click + kTapSlip, kTapSeconds, false, now);
  else PlanShot(now);
}

void Autoplay::Begin(Vec2 press, Vec2 release, float seconds, bool isShot, double now) {
  gesture_ = Gesture{};
  gesture_.press = press;
  gesture_.release = release;
  gesture_.start = now;
  gesture_.seconds = seconds;
  gesture_.isShot = isShot;
  gestureActive_ = true;
  world_.QueuePointerEvent({PointerEventKind::Down, press});
}

bool Autoplay::ContinueGesture(double now) {
  if (!gestureActive_) return false;
  Gesture& g = gesture_;
  float t = static_cast<float>((now - g.start) / g.seconds);
  // The second half of a draw follows the dots: the bow turns and is pulled back with the aim.
  if (g.isShot && t >= 0.5f && !g.finalMoveSent) Reaim(now);
  if (t < 1) {
    world_.QueuePointerEvent({PointerEventKind::Move, g.press + (g.release - g.press) * t});
  } else if (!g.finalMoveSent) {
    // The bow reads the aim in a held frame: the last move comes a frame before the release.
    world_.QueuePointerEvent({PointerEventKind::Move, g.release});
    g.finalMoveSent = true;
  } else {
    world_.QueuePointerEvent({PointerEventKind::Up, g.release});
    gestureActive_ = false;
    nextAction_ = now + (g.isShot ? skill_.shotSeconds : kTapPause);
    if (g.isShot) ++shots_;
    if (g.isShot && !g.cardShot) onTheWay_.push_back({g.target, now + g.flightSeconds});
  }
  return true;
}

bool Autoplay::Tap(engine::ui::Button* button, double now) {
  Vec2 at;
  if (!button || !Tappable(world_, button->gameObject()) || !ScreenCentre(world_, button->gameObject(), at))
    return false;
  Begin(at, at + kTapSlip, kTapSeconds, false, now);
  return true;
}

bool Autoplay::AnswerTutorial(double now) {
  Vec2 at;
  switch (tutorial_.Next(at)) {
    case AutoplayTutorial::Ask::None:
      return false;
    case AutoplayTutorial::Ask::Wait:
      break;
    case AutoplayTutorial::Ask::Tap:
      Begin(at, at, 1e-3f, false, now);  // down, then up at once
      break;
    case AutoplayTutorial::Ask::Touch:
      Begin(at, at + kTapSlip, kTapSeconds, false, now);
      break;
    case AutoplayTutorial::Ask::Aim:
      if (!PlanShot(now)) PlanPracticeShot(now);
      break;
  }
  return true;
}

bool Autoplay::PlanPracticeShot(double now) {
  game::Controller* bow = game::Require(game::Controller::instance, "autoplay");
  engine::Camera* camera = engine::Camera::main();
  if (!bow || !camera || !bow->isActiveAndEnabled()) return false;
  Vec3 pressPx = camera->WorldToScreenPoint(camera->transform().position());
  gesture_.press = {pressPx.x, pressPx.y};
  Begin(gesture_.press, ReleasePoint(kPracticeDrag), skill_.drawSeconds, true, now);
  gesture_.cardShot = true;  // aimed at no one: not an arrow on its way to a target
  return true;
}

void Autoplay::SkipCutscene() {
  // Like a player who has seen the opening: taps the skip button a second after it shows.
  game::WalkthroughCutscene* cutscene = nullptr;
  for (engine::GameObject* root : world_.roots())
    if ((cutscene = root->GetComponent<game::WalkthroughCutscene>())) break;
  if (!cutscene || cutscene->leaving() || !engine::IsShown(cutscene->skip)) {
    skipSeen_ = -1;
    return;
  }
  if (skipSeen_ < 0) skipSeen_ = frame_;
  auto* rect = cutscene->skip->GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  engine::Vec3 corners[4];
  rect->GetWorldCorners(corners);  // screen pixels, y up
  float height = static_cast<float>(world_.Get<engine::Display>().screen().height);
  Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, height - (corners[0].y + corners[2].y) * 0.5f};
  int since = frame_ - skipSeen_;
  if (since == kSkipLookFrames) world_.QueuePointerEvent({PointerEventKind::Down, centre});
  else if (since == kSkipLookFrames + 2) world_.QueuePointerEvent({PointerEventKind::Up, centre});
}

void Autoplay::HandleBattleEnd() {
  game::GameManager* gm = game::Require(game::GameManager::Instance, "autoplay");
  if (!gm) return;
  bool won = engine::IsShown(gm->levelCompletePanel);
  if (!won && !engine::IsShown(gm->levelFailedPanel)) return;
  double now = world_.time().realtimeSinceStartup;
  if (endSeen_ < 0) {
    endSeen_ = frame_;
    ++battlesEnded_;
    // A drag under way is let go where it is.
    if (gestureActive_ && gesture_.isShot) {
      world_.QueuePointerEvent({PointerEventKind::Up, gesture_.release});
      gestureActive_ = false;
    }
    return;
  }
  // Won: on to the menu; lost: the same battle again.
  if (gestureActive_ || frame_ - endSeen_ < kBattleEndWait || now < nextAction_) return;
  engine::GameObject* panel = won ? gm->levelCompletePanel.get() : gm->levelFailedPanel.get();
  Tap(panel ? FindButton(*panel, won ? "CompleteLevel" : "Restart") : nullptr, now);
}

bool Autoplay::EnoughOnTheWay(const SeenEnemy& target, double now) const {
  if (skill_.inFlightPerTarget <= 0) return false;
  int coming = 0;
  for (const ArrowOnItsWay& a : onTheWay_) coming += a.target == target.id && a.arrives > now;
  if (target.shownHealth < 0) return coming >= skill_.inFlightPerTarget;
  return coming * std::max(1, eyes_.arrowDamage()) >= target.shownHealth;
}

bool Autoplay::PlanShot(double now) {
  // Arrows that have arrived (or missed) no longer count.
  std::erase_if(onTheWay_, [&](const ArrowOnItsWay& a) { return a.arrives <= now; });
  game::GameManager* gm = game::Require(game::GameManager::Instance, "autoplay");
  game::Controller* bow = game::Require(game::Controller::instance, "autoplay");
  engine::Camera* camera = engine::Camera::main();
  if (!gm || !bow || !camera || !bow->spawnPos || !bow->isActiveAndEnabled()) return false;

  if (std::isnan(baseFrontX_)) baseFrontX_ = BaseFrontX(world_);  // once a battle: the base does not move
  std::vector<const SeenEnemy*> order = TargetOrder(eyes_.enemies(), skill_, now, baseFrontX_);
  if (order.empty()) return false;
  // A plain arrow goes to the first the skill would shoot, a card shot to the thickest group.
  if (cards_.CardArmed()) {
    std::vector<game::Enemy*> enemies;
    for (const SeenEnemy* s : order) enemies.push_back(s->enemy);
    game::Enemy* thickest = cards_.ThickestGroup(enemies);
    std::stable_partition(order.begin(), order.end(), [&](const SeenEnemy* s) { return s->enemy == thickest; });
  }
  Vec2 drag;
  float flight = 0, degrees = 0;
  const SeenEnemy* aimedAt = nullptr;
  bool cardShot = cards_.CardArmed();
  // Solve reads the shot's error from the gesture: drawn once, it holds while the aim is corrected.
  AimError error = AimError::Draw(skill_, random_);
  gesture_.error = error;
  for (const SeenEnemy* target : order) {
    if (!cardShot && EnoughOnTheWay(*target, now)) continue;
    if (Solve(*target, skill_.drawSeconds, drag, flight, degrees)) {
      aimedAt = target;
      break;
    }
  }
  if (!aimedAt) return false;
  Vec3 pressPx = camera->WorldToScreenPoint(camera->transform().position());
  gesture_.press = {pressPx.x, pressPx.y};
  Begin(gesture_.press, ReleasePoint(drag), skill_.drawSeconds, true, now);
  gesture_.target = aimedAt->id;
  gesture_.error = error;
  gesture_.flightSeconds = flight;
  gesture_.cardShot = cardShot;
  gesture_.degrees = degrees;
  return true;
}

bool Autoplay::Solve(const SeenEnemy& target, float delaySeconds, Vec2& drag, float& flightSeconds,
                     float& aimDegrees, float aroundDegrees, float spreadDegrees) const {
  game::Controller* bow = game::Controller::instance.get();
  if (!bow || !bow->spawnPos) return false;
  BowFeel feel = BowFeel::Of(world_, *bow, baseFrontX_);
  float lowest = std::max(skill_.lowestAngleDegrees, aroundDegrees - spreadDegrees);
  float highest = std::min(kHighestDegrees, aroundDegrees + spreadDegrees);
  if (!FindDrag(feel, target, skill_.leadFraction, lowest, highest, delaySeconds, drag, flightSeconds)) return false;
  aimDegrees = std::atan2(drag.y, drag.x) * 180.0f / 3.14159265f;
  drag = Scatter(drag, gesture_.error, feel.maxDrag);
  return true;
}

Vec2 Autoplay::ReleasePoint(Vec2 drag) const {
  // The press is in the middle of the screen; the release where the drag ends (the shot goes opposite).
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return gesture_.press;
  Vec3 pressWorld = camera->ScreenToWorldPoint({gesture_.press.x, gesture_.press.y, 0});
  Vec3 releasePx = camera->WorldToScreenPoint({pressWorld.x - drag.x, pressWorld.y - drag.y, 0});
  return {releasePx.x, releasePx.y};
}

bool Autoplay::Reaim(double now) {
  for (const SeenEnemy& s : eyes_.enemies()) {
    if (!(s.id == gesture_.target)) continue;
    float left = static_cast<float>(gesture_.seconds - (now - gesture_.start));
    Vec2 drag;
    float flight = 0, degrees = 0;
    if (!Solve(s, std::max(0.0f, left), drag, flight, degrees, gesture_.degrees, kReaimSpreadDegrees)) return false;
    gesture_.degrees = degrees;
    gesture_.release = ReleasePoint(drag);
    gesture_.flightSeconds = flight;
    return true;
  }
  return false;
}

}  // namespace app
