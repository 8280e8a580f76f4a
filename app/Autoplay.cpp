#include "app/Autoplay.h"

#include <cmath>
#include <limits>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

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

}  // namespace

void Autoplay::BeforeFrame() {
  ++frame_;
  auto& scenes = world_.Get<engine::SceneManager>();
  // A new scene, or the same scene loaded again (a retry, the next battle), starts afresh.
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
  endTap_.BeforeFrame(world_);
  if (sceneSeen_ == 1) {
    menu_.BeforeFrame();
    return;
  }
  if (sceneSeen_ != 2) {
    // Until the front end plays itself, go straight to the battle.
    if (sceneFrames_ == kMenuWait) scenes.LoadScene(2);
    return;
  }
  HandleBattleEnd();
  if (endSeen_ >= 0) return;

  if (gestureStart_ >= 0) {
    int step = frame_ - gestureStart_;
    if (step <= kDragFrames - 1) {
      float t = static_cast<float>(step) / static_cast<float>(kDragFrames - 1);
      world_.QueuePointerEvent({PointerEventKind::Move, pressPx_ + (releasePx_ - pressPx_) * t});
    } else {
      world_.QueuePointerEvent({PointerEventKind::Up, releasePx_});
      gestureStart_ = -1;
      nextShot_ = frame_ + kShotPause;
      ++shots_;
    }
    return;
  }
  if (frame_ >= nextShot_ && world_.time().timeScale >= 1 && PlanShot()) {
    gestureStart_ = frame_;
    world_.QueuePointerEvent({PointerEventKind::Down, pressPx_});
  }
}

void Autoplay::HandleBattleEnd() {
  game::GameManager* gm = game::GameManager::Instance.get();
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

bool Autoplay::PlanShot() {
  game::GameManager* gm = game::GameManager::Instance.get();
  game::Controller* bow = game::Controller::instance.get();
  engine::Camera* camera = engine::Camera::main();
  if (!gm || !bow || !camera || !bow->spawnPos || !bow->isActiveAndEnabled()) return false;

  // The enemy nearest the throne that is on screen and can be hit.
  game::Enemy* target = nullptr;
  for (auto& ref : gm->enemiesThisWave) {
    if (!engine::IsShown(ref)) continue;
    auto* e = ref->GetComponent<game::Enemy>();
    if (!e || e->isDead || !e->col || !e->col->isActiveAndEnabled()) continue;
    if (ref->transform().position().x > 9.0f) continue;
    if (!target || ref->transform().position().x < target->transform().position().x) target = e;
  }
  if (!target) return false;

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
      Vec2 v = dir * std::pow(len, bow->powerFactor) * bow->LaunchingForce;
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
