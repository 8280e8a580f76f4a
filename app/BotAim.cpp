#include "app/BotAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Assets/Scripts/Base.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace app {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr double kMotionWindow = 0.4;  // seconds of sightings that tell an enemy's motion
constexpr double kForgetAfter = 1.0;   // seconds out of view before an enemy is forgotten
constexpr float kPi = 3.14159265f;
constexpr float kShortestDrag = 0.6f;  // world units; shorter drags barely leave the bow
constexpr float kLongestFlight = 4.0f; // seconds

bool OnScreen(engine::Camera& camera, const engine::ScreenInfo& screen, Vec2 p) {
  Vec3 s = camera.WorldToScreenPoint({p.x, p.y, 0});
  return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(screen.width) && s.y <= static_cast<float>(screen.height);
}

// Standing in front of the throne: within a body of the base's front and not walking.
bool AtTheBase(const SeenEnemy& e, float stopX) {
  return e.centre.x < stopX + 2 * e.halfSize.x && std::fabs(e.velocity.x) < 0.1f;
}
}  // namespace

float BaseFrontX(engine::World& world) {
  std::vector<engine::GameObject*> open(world.roots().begin(), world.roots().end());
  while (!open.empty()) {
    engine::GameObject* o = open.back();
    open.pop_back();
    if (o->GetComponent<game::Base>()) {
      if (auto* c = o->GetComponent<engine::Collider2D>()) return c->bounds().max().x;
      return o->transform().position().x;
    }
    for (engine::GameObject* child : o->transform().children()) open.push_back(child);
  }
  return -1e9f;
}

// ---- eyes -------------------------------------------------------------------------------------

void BotEyes::Forget() {
  tracks_.clear();
  arrowDamage_ = 0;
  seen_.clear();
}

void BotEyes::Look(engine::World& world, const game::GameManager& gm, double now) {
  seen_.clear();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::ScreenInfo& screen = world.Get<engine::Display>().screen();
  for (const engine::ObjectRef& ref : gm.enemiesThisWave) {
    if (!engine::IsShown(ref)) continue;
    auto* e = ref->GetComponent<game::Enemy>();
    if (!e || e->isDead || !e->col) continue;
    engine::Bounds b = e->col->bounds();
    Vec2 centre{b.center.x, b.center.y};
    if (!OnScreen(*camera, screen, centre)) continue;
    Track& track = tracks_[ref->handle()];
    if (track.samples.empty() || now - track.lastSeen > kForgetAfter) {
      track.samples.clear();
      track.firstSeen = now;
    }
    track.lastSeen = now;
    track.samples.emplace_back(now, centre);
    while (track.samples.size() > 2 && now - track.samples.front().first > kMotionWindow) track.samples.pop_front();

    SeenEnemy s;
    s.enemy = e;
    s.centre = centre;
    s.halfSize = {b.extents.x, b.extents.y};
    double span = now - track.samples.front().first;
    if (span > 1e-6) s.velocity = (centre - track.samples.front().second) / static_cast<float>(span);
    s.firstSeen = track.firstSeen;
    s.ranged = e->isRanged;
    s.hittable = e->col->isActiveAndEnabled();
    s.id = ref->handle();
    if (engine::IsShown(e->healthData)) s.shownHealth = static_cast<int>(std::ceil(e->health));
    if (s.shownHealth >= 0 && track.shownHealth > s.shownHealth) {
      int drop = track.shownHealth - s.shownHealth;
      if (arrowDamage_ == 0 || drop < arrowDamage_) arrowDamage_ = drop;
    }
    track.shownHealth = s.shownHealth;
    seen_.push_back(s);
  }
  // Enemies long out of view are forgotten, so the table stays small over a long battle.
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (now - it->second.lastSeen > kForgetAfter) it = tracks_.erase(it);
    else ++it;
  }
}

// ---- hand -------------------------------------------------------------------------------------

BowFeel BowFeel::Of(engine::World& world, const game::Controller& bow, float stopX) {
  BowFeel f;
  if (bow.spawnPos) {
    Vec3 p = bow.spawnPos->transform().position();
    f.from = {p.x, p.y};
  }
  f.gravity = world.Get<engine::Physics>().gravity();
  f.launchingForce = bow.LaunchingForce;
  f.powerFactor = bow.powerFactor;
  f.maxDrag = bow.maxDrag;
  f.stopX = stopX;
  return f;
}

bool FindDrag(const BowFeel& bow, const SeenEnemy& target, float lead, float lowestDegrees, float highestDegrees,
              float delaySeconds, Vec2& drag, float& flightSeconds) {
  Vec2 motion = target.velocity * lead;
  Vec2 start = target.centre + motion * delaySeconds;  // where it will be at the release
  // A walking enemy stops at the base: after `stopsIn` seconds of flight it stands there.
  bool stops = motion.x < 0 && start.x > bow.stopX;
  float stopsIn = stops ? (start.x - bow.stopX) / -motion.x : 0;
  float bestScore = std::numeric_limits<float>::max();
  bool found = false;
  for (float deg = lowestDegrees; deg <= highestDegrees + 1e-3f; deg += 1.0f) {
    float a = deg * kPi / 180.0f;
    Vec2 dir{std::cos(a), std::sin(a)};
    for (float len = kShortestDrag; len <= bow.maxDrag + 1e-4f; len += 0.02f) {
      Vec2 v = dir * (std::pow(len, bow.powerFactor) * bow.launchingForce);
      // When the flight meets the target's x: while it walks, or once it stands at the base.
      float closing = v.x - motion.x;
      if (closing <= 0.1f) continue;
      float t = (start.x - bow.from.x) / closing;
      Vec2 aim = start + motion * t;
      if (stops && t > stopsIn) {
        t = (bow.stopX - bow.from.x) / v.x;
        aim = {bow.stopX, start.y + motion.y * stopsIn};
      }
      if (t <= 0 || t > kLongestFlight) continue;
      float y = bow.from.y + v.y * t + 0.5f * bow.gravity.y * t * t;
      float miss = std::fabs(y - aim.y) / std::max(0.05f, target.halfSize.y);
      if (miss > 0.6f) continue;
      // Near the middle of the body, and a short flight: less time for the target to do otherwise.
      float score = miss + 0.15f * t;
      if (score < bestScore) {
        bestScore = score;
        drag = dir * len;
        flightSeconds = t;
        found = true;
      }
    }
  }
  return found;
}

AimError AimError::Draw(const BotSkill& skill, BotRandom& random) {
  AimError e;
  e.radians = static_cast<float>(random.Gaussian()) * skill.angleErrorDegrees * kPi / 180.0f;
  e.pull = static_cast<float>(random.Gaussian()) * skill.pullError;
  return e;
}

Vec2 Scatter(Vec2 drag, const AimError& error, float maxDrag) {
  float len = drag.Length();
  if (len < 1e-5f) return drag;
  float angle = std::atan2(drag.y, drag.x) + error.radians;
  len *= 1.0f + error.pull;
  len = std::clamp(len, 0.3f, maxDrag);
  // A drag forward of the bow keeps the last aim: the hand never slips that far.
  angle = std::clamp(angle, -kPi / 2 + 0.01f, kPi / 2 - 0.01f);
  return Vec2{std::cos(angle), std::sin(angle)} * len;
}

std::vector<const SeenEnemy*> TargetOrder(const std::vector<SeenEnemy>& seen, const BotSkill& skill, double now,
                                          float stopX) {
  std::vector<const SeenEnemy*> order;
  for (const SeenEnemy& s : seen) {
    if (!s.hittable || now - s.firstSeen < skill.reactionSeconds) continue;
    if (AtTheBase(s, stopX) && !skill.shootsAtTheBase) continue;
    order.push_back(&s);
  }
  // 0: about to strike the base, 1: a wizard, 2: the rest; then the nearest first.
  auto rank = [&](const SeenEnemy* e) {
    if (!skill.wizardsFirst) return 0;
    float distance = e->centre.x - stopX;
    bool urgent = AtTheBase(*e, stopX) || distance <= 0 ||
                  (e->velocity.x < -0.05f && distance / -e->velocity.x <= skill.urgentSeconds);
    return urgent && !e->ranged ? 0 : e->ranged ? 1 : 2;
  };
  std::stable_sort(order.begin(), order.end(), [&](const SeenEnemy* a, const SeenEnemy* b) {
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    return a->centre.x < b->centre.x;
  });
  return order;
}

}  // namespace app
