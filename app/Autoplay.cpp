#include "app/Autoplay.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/WalkthroughCutscene.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {

using engine::PointerEvent;
using engine::PointerEventKind;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr int kDragFrames = 6;      // press, five moves, then release
constexpr int kShotPause = 40;      // frames between gestures
constexpr int kBattleEndWait = 150; // frames the end panel stays before the next battle
constexpr int kMenuWait = 60;
constexpr int kSkipLookFrames = 60;  // the skip button is tapped this long after it shows
constexpr int kClickFrames = 3;     // press, a finger's small slip, release
constexpr int kClickPause = 12;
const Vec2 kClickSlip{4, -3};       // pixels a finger moves during a tap
const Vec2 kPracticeDrag{1.7f, 0.6f};  // world units of drag: a shot far across the field

}  // namespace

void Autoplay::BeforeFrame() {
  ++frame_;
  auto& scenes = world_.Get<engine::SceneManager>();
  // A new scene, or the same scene loaded again (a retry, the next battle), starts afresh.
  // Only a battle has a battle manager: its absence here is no fault, so no checked access.
  game::GameManager* gm = game::GameManager::Instance.get();
  engine::ObjectHandle battle = gm ? gm->gameObject().handle() : engine::ObjectHandle{};
  if (scenes.currentIndex() != sceneSeen_ || !(battle == battleSeen_)) {
    sceneSeen_ = scenes.currentIndex();
    battleSeen_ = battle;
    sceneFrames_ = 0;
    gestureStart_ = -1;
    endSeen_ = -1;
    nextShot_ = frame_ + 90;
    menu_.Reset();
  }
  ++sceneFrames_;
  if (sceneSeen_ == game::scenes::kSplash) return;  // it routes by itself after its five seconds
  if (sceneSeen_ == game::scenes::kWalkthrough) {
    SkipCutscene();
    return;
  }
  endTap_.BeforeFrame(world_);
  if (sceneSeen_ == game::scenes::kMenu) {
    menu_.BeforeFrame();
    return;
  }
  if (sceneSeen_ != 2) {
    // Until the front end plays itself, go straight to the battle.
    if (sceneFrames_ == kMenuWait) scenes.LoadScene(2);
    return;
  }
  HandleBattleEnd();

  if (gestureStart_ >= 0) {
    int step = frame_ - gestureStart_;
    if (step <= gestureFrames_ - 1) {
      float t = static_cast<float>(step) / static_cast<float>(gestureFrames_ - 1);
      world_.QueuePointerEvent({PointerEventKind::Move, pressPx_ + (releasePx_ - pressPx_) * t});
    } else {
      world_.QueuePointerEvent({PointerEventKind::Up, releasePx_});
      gestureStart_ = -1;
      nextShot_ = frame_ + (gestureIsShot_ ? kShotPause : kClickPause);
      if (gestureIsShot_) ++shots_;
    }
    return;
  }
  if (endSeen_ >= 0) return;
  // A tutorial message is answered whatever the game's speed; the battle waits for it.
  if (AnswerTutorial()) return;
  if (frame_ < nextShot_ || world_.time().timeScale < 1) return;
  Vec2 click;
  if (cards_.PlanClick(click)) StartGesture(click, click + kClickSlip, kClickFrames, false);
  else if (PlanShot()) StartGesture(pressPx_, releasePx_, kDragFrames, true);
}

void Autoplay::StartGesture(Vec2 press, Vec2 release, int frames, bool isShot) {
  pressPx_ = press;
  releasePx_ = release;
  gestureFrames_ = frames;
  gestureIsShot_ = isShot;
  gestureStart_ = frame_;
  world_.QueuePointerEvent({PointerEventKind::Down, pressPx_});
}

bool Autoplay::AnswerTutorial() {
  Vec2 at;
  switch (tutorial_.Next(at)) {
    case AutoplayTutorial::Ask::None:
      return false;
    case AutoplayTutorial::Ask::Wait:
      break;
    case AutoplayTutorial::Ask::Tap:
      StartGesture(at, at, 1, false);  // down, then up the next frame
      break;
    case AutoplayTutorial::Ask::Touch:
      StartGesture(at, at + kClickSlip, kClickFrames, false);
      break;
    case AutoplayTutorial::Ask::Aim:
      if (PlanShot() || PlanPracticeShot()) StartGesture(pressPx_, releasePx_, kDragFrames, true);
      break;
  }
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
  bool over = engine::IsShown(gm->levelCompletePanel) || engine::IsShown(gm->levelFailedPanel);
  if (!over) return;
  if (endSeen_ < 0) {
    endSeen_ = frame_;
    if (gestureStart_ >= 0) world_.QueuePointerEvent({PointerEventKind::Up, releasePx_});
    gestureStart_ = -1;
  }
  // Won: on to the menu; lost: the same level again. The panel's own buttons, as a player would.
  if (frame_ - endSeen_ < kBattleEndWait || endTap_.pending()) return;
  bool won = engine::IsShown(gm->levelCompletePanel);
  engine::GameObject* panel = won ? gm->levelCompletePanel.get() : gm->levelFailedPanel.get();
  engine::ui::Button* next = panel ? FindButton(*panel, won ? "CompleteLevel" : "Restart") : nullptr;
  // Tapped again now and then in case a tap went astray.
  if (next && (frame_ - endSeen_) % kBattleEndWait == 0 && Tappable(world_, next->gameObject()))
    endTap_.Start(world_, next->gameObject());
}

bool Autoplay::PlanPracticeShot() {
  game::Controller* bow = game::Require(game::Controller::instance, "autoplay");
  engine::Camera* camera = engine::Camera::main();
  if (!bow || !camera || !bow->isActiveAndEnabled()) return false;
  Vec3 startWorld = camera->transform().position();
  Vec3 pressPx = camera->WorldToScreenPoint(startWorld);
  Vec3 releasePx = camera->WorldToScreenPoint({startWorld.x - kPracticeDrag.x, startWorld.y - kPracticeDrag.y, 0});
  pressPx_ = {pressPx.x, pressPx.y};
  releasePx_ = {releasePx.x, releasePx.y};
  return true;
}

bool Autoplay::PlanShot() {
  game::GameManager* gm = game::Require(game::GameManager::Instance, "autoplay");
  game::Controller* bow = game::Require(game::Controller::instance, "autoplay");
  engine::Camera* camera = engine::Camera::main();
  if (!gm || !bow || !camera || !bow->spawnPos || !bow->isActiveAndEnabled()) return false;

  // The enemies on screen that can be hit; a plain arrow goes to the one nearest the throne, a
  // card shot to the thickest group.
  std::vector<game::Enemy*> targets;
  game::Enemy* target = nullptr;
  for (auto& ref : gm->enemiesThisWave) {
    if (!engine::IsShown(ref)) continue;
    auto* e = ref->GetComponent<game::Enemy>();
    if (!e || e->isDead || !e->col || !e->col->isActiveAndEnabled()) continue;
    if (ref->transform().position().x > 9.0f) continue;
    targets.push_back(e);
    if (!target || ref->transform().position().x < target->transform().position().x) target = e;
  }
  if (!target) return false;
  if (cards_.CardArmed()) target = cards_.ThickestGroup(targets);

  Vec3 from3 = bow->spawnPos->transform().position();
  Vec2 from{from3.x, from3.y};
  engine::Bounds b = target->col->bounds();
  Vec2 aim{b.center.x, b.center.y};
  Vec2 g = world_.Get<engine::Physics>().gravity();

  // Search the drag (angle and length) whose flight passes closest to where the enemy will be.
  float bestError = std::numeric_limits<float>::max();
  Vec2 bestDrag{};
  for (int deg = -10; deg <= 70; deg += 2) {
    float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
    Vec2 dir{std::cos(a), std::sin(a)};
    for (float len = 0.6f; len <= bow->maxDrag + 1e-4f; len += 0.05f) {
      Vec2 v = bow->LaunchVelocity(dir * len);
      if (v.x <= 0.1f) continue;
      // Where the flight crosses the enemy's x, allowing for its walk meanwhile.
      float t = (aim.x - from.x) / (v.x + target->speed);
      if (t <= 0) continue;
      float targetX = aim.x - target->speed * t;
      t = (targetX - from.x) / v.x;
      float y = from.y + v.y * t + 0.5f * g.y * t * t;
      float error = std::fabs(y - aim.y) + 0.02f * t;
      if (error < bestError) {
        bestError = error;
        bestDrag = dir * len;
      }
    }
  }
  if (bestError > 0.4f) return false;

  // Press in the middle of the screen, release where the drag ends (the shot goes opposite).
  Vec3 startWorld = camera->transform().position();
  Vec3 pressPx = camera->WorldToScreenPoint(startWorld);
  Vec3 releasePx = camera->WorldToScreenPoint({startWorld.x - bestDrag.x, startWorld.y - bestDrag.y, 0});
  pressPx_ = {pressPx.x, pressPx.y};
  releasePx_ = {releasePx.x, releasePx.y};
  return true;
}

}  // namespace app
