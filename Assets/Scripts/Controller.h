#pragma once
// The player's bow, one per player form: press anywhere, drag back to aim (dots show the flight),
// release to shoot. `instance` is the form that is enabled now; ChangeState swaps the forms.
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class TutorialData;

class Controller : public engine::Behaviour, public engine::Reporter {
 public:
  static engine::Ref<Controller> instance;

  bool useCard = false;
  engine::ObjectRef selectedCard;
  int cardId = 0;
  std::vector<engine::ObjectRef> allProjectiles;
  engine::ObjectRef bowMover;
  engine::ObjectRef projectileTemplate;
  engine::ObjectRef spawnPos;
  engine::ObjectRef bow;
  engine::ObjectRef arrowHead;
  float LaunchingForce = 0.5f;
  float powerFactor = 1.8f;
  float maxDrag = 2.5f;
  engine::Vec2 velocity{};
  engine::Vec2 startMousePos{};
  engine::Vec2 currentMousePos{};
  engine::Vec3 bowPos{};
  engine::ObjectRef pointTemplate;
  std::vector<engine::ObjectRef> points;
  int numberOfPoints = 0;
  float spaceBtwPoints = 0;
  engine::ObjectRef trajectory;
  engine::ObjectRef otherForm;
  engine::Ref<engine::ParticleSystem> appearParticles;
  engine::Ref<engine::Animator> animator;
  bool isDemon = false;
  bool isPressing = false;
  /// Shots this form has fired, and how many of them were card shots (the report adds both
  /// forms' counts).
  int shotsFired = 0, cardShotsFired = 0;

  void OnCreate() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

  void ChangeState();
  void DisableMe();
  void EnableMe();
  void FireProjectile();
  void RotateBow();
  engine::Vec2 PointsData(float t) const;

  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<Controller>& r);

 private:
  /// The three input phases of a frame; each returns false to stop the frame's handling.
  bool Press(TutorialData* tutorial);
  bool Held(TutorialData* tutorial);
  void Release(TutorialData* tutorial);
  /// The tutorial's say on a release; false stops it.
  bool TutorialReleaseGate(TutorialData& tutorial);
  engine::Vec2 PointerWorld() const;
  void ShowAim(bool shown);
};

/// Plays the bow-stretch sound each time the dot container is shown: once per aim.
class TrajectoryOnOFF : public engine::Behaviour {
 public:
  void OnEnabled() override;
  static void Reflect(engine::Reflector<TrajectoryOnOFF>&) {}
};

}  // namespace game
