#pragma once
// The player's bow, one per player form: press anywhere, drag back to aim (dots show the flight),
// release to shoot. `instance` is the form that is enabled now; ChangeState swaps the forms.
// A forward drag (x < 0) keeps the last aim; an aim of speed 1 or less fires nothing (a tap).
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class TutorialData;

/// One form's bow: velocity = LaunchingForce x dir x |drag|^powerFactor, drag = press - pointer.
class Controller : public engine::Behaviour, public engine::Reporter {
 public:
  /// The bow of the enabled form; moves to each form as it becomes enabled.
  static engine::Ref<Controller> instance;

  bool useCard = false;                           ///< the next release fires the armed card shot
  engine::ObjectRef selectedCard;                 ///< the battle card whose shot is armed; empty: none
  int cardId = 0;                                 ///< index into allProjectiles of the armed card shot
  std::vector<engine::ObjectRef> allProjectiles;  ///< card shot templates, indexed by card id
  engine::ObjectRef bowMover;                     ///< pulled back to local (-0.3, 0, 0) while aiming
  engine::ObjectRef projectileTemplate;           ///< the plain arrow's template
  engine::ObjectRef spawnPos;                     ///< where shots appear and the predicted flight starts
  engine::ObjectRef bow;                          ///< turned along the aim
  engine::ObjectRef arrowHead;                    ///< the nocked arrow, shown while aiming
  /// Speed scale: world units per second per (world unit of drag)^powerFactor; authored, default 0.5.
  float LaunchingForce = 0.5f;
  /// Exponent of the drag length (not authored): a longer pull speeds the shot up more than linearly.
  float powerFactor = 1.8f;
  /// World units; the longest drag that counts (not authored): the top speed is LaunchingForce x 5.2.
  float maxDrag = 2.5f;
  /// Extra launch speed per skill-tree speed upgrade bought ("SkillTree_Speed"), as a fraction:
  /// 0.05 makes every shot 5 % faster per upgrade. Authored, default 0.
  float speedPerUpgrade = 0;
  /// World units per second: the launch velocity of a drag (press minus pointer, world units, held
  /// at maxDrag), as a release would fire it now, speed upgrades included.
  engine::Vec2 LaunchVelocity(engine::Vec2 drag) const;
  /// World units per second: the launch velocity of the current aim; kept between gestures.
  engine::Vec2 velocity{};
  engine::Vec2 startMousePos{};    ///< world position of the last press
  engine::Vec2 currentMousePos{};  ///< world position of the pointer in the last held frame
  engine::Vec3 bowPos{};           ///< bow's world position on the first frame; it returns there after a shot
  engine::ObjectRef pointTemplate;        ///< template of one trajectory dot
  std::vector<engine::ObjectRef> points;  ///< the dots: numberOfPoints slots, made on the first frame
  int numberOfPoints = 0;                 ///< count of trajectory dots (authored)
  /// Seconds of flight between two dots (authored): dot i shows where the shot is i x this after launch.
  float spaceBtwPoints = 0;
  engine::ObjectRef trajectory;  ///< the dots' container (with TrajectoryOnOFF), shown while aiming
  engine::ObjectRef otherForm;   ///< the other form's object, shown by ChangeState
  engine::Ref<engine::ParticleSystem> appearParticles;  ///< played at each change of form
  engine::Ref<engine::Animator> animator;  ///< the first child's animator (bool "Attack" while aiming)
  bool isDemon = false;                    ///< this is the demon form's bow (authored)
  /// Tutorial tap permission: the tutorial sets it once a message may be dismissed; a tap clears it.
  bool isPressing = false;
  /// Shots this form has fired, and how many of them were card shots (the report adds both
  /// forms' counts).
  int shotsFired = 0, cardShotsFired = 0;

  /// Becomes `instance` if none is alive (the form shown at scene load).
  void OnCreate() override;
  /// Becomes `instance`, hides the aim, and takes over a card armed in the other form.
  void OnEnabled() override;
  /// A bow switched off (a lost battle, the other form taking over) leaves no aim drawn.
  void OnDisabled() override;
  /// Finds the animator and the bow's rest position and makes the dots.
  void OnFirstFrame() override;
  /// Press, held and release handling of pointer 0; the tutorial may stop each phase. A gesture
  /// that starts on a UI control (a card, a button) is the control's: the bow leaves it alone to
  /// its release. A release the app cancelled (it left mid-aim) takes the aim down unfired.
  void OnFrame() override;
  /// Clears `instance` when it is this bow.
  void OnDestroyed() override;

  /// Swaps to the other form (demon bar full, or demon time over) and plays the form's sound.
  void ChangeState();
  /// Switches this component off (bound to animation events).
  void DisableMe();
  /// Switches this component on (bound to animation events).
  void EnableMe();
  /// Clones the armed card shot, or the plain arrow, at spawnPos with `velocity`; uses up the card.
  void FireProjectile();
  /// Turns `bow` to the direction of `velocity`.
  void RotateBow();
  /// Predicted shot position `t` seconds after launch: spawnPos + velocity t + gravity t^2 / 2.
  engine::Vec2 PointsData(float t) const;

  void Report(engine::Json& out) const override;

  /// Authored fields and the operations data may bind.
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
  /// The press at the pointer lands on a UI control.
  bool PressOnControl() const;
  /// Takes the aim down without a shot.
  void CancelAim();

  bool gestureOnControl_ = false;  // the pointer went down on a control and has not come up
};

/// Plays the bow-stretch sound each time the dot container is shown: once per aim.
class TrajectoryOnOFF : public engine::Behaviour {
 public:
  /// Plays AudioManager::BowStrech.
  void OnEnabled() override;
  /// No fields, no operations for data.
  static void Reflect(engine::Reflector<TrajectoryOnOFF>&) {}
};

}  // namespace game
