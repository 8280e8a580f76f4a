#pragma once
// A 2D rigid body on its object. Colliders on the object and on its children (down to the
// next body) become the body's shapes. Dynamic bodies are moved by the simulation and write
// their position and rotation into the transform after every step; kinematic and static
// bodies follow their transform.
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

class b2Body;

namespace engine {

class Physics;

/// Dynamic: moved by the simulation. Kinematic: follows its transform and pushes. Static: never moves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How a force is applied: over the next step (Force) or at once as a change of momentum (Impulse).
enum class ForceMode2D { Force, Impulse };

/// Frozen degrees of freedom, as flags.
enum class RigidbodyConstraints2D : uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
inline RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// Data: "Dynamic", "Kinematic" or "Static".
template <> struct EnumNames<RigidbodyType2D> {
  static constexpr std::array<const char*, 3> names{"Dynamic", "Kinematic", "Static"};
  static constexpr const char* what = "body type";
};

/// Data: one name or a list of names of "None", "FreezePositionX", "FreezePositionY",
/// "FreezePosition", "FreezeRotation", "FreezeAll".
template <> struct FieldCodec<RigidbodyConstraints2D> {
  static void Read(const Json& j, RigidbodyConstraints2D& out, LoadContext& ctx);
  static void Copy(const RigidbodyConstraints2D& s, RigidbodyConstraints2D& d, const CloneMap&) { d = s; }
  static Json Write(const RigidbodyConstraints2D& v);
};

/// A 2D rigid body (see the top of this file). Settings go through setters that refuse bad values
/// (logged, old value kept); scene data goes through the same rules.
class Rigidbody2D : public Component {
 public:
  /// How the body moves; default Dynamic.
  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Changes how the body moves, keeping its velocity.
  void SetBodyType(RigidbodyType2D t);
  /// True for a kinematic body.
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  /// World units per second. Frozen axes read and stay 0.
  Vec2 velocity() const;
  /// Sets the velocity, world units per second; a non-finite value is refused (logged).
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  /// Sets the spin, degrees per second; a non-finite value is refused (logged).
  void SetAngularVelocity(float degreesPerSecond);

  /// Force: world units·kg/s², spread over the next physics step. Impulse: kg·units/s, at once.
  /// Only dynamic bodies respond.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  /// Kilograms, above 0. Default 1.
  float mass() const { return mass_; }
  /// Sets the mass; a value the rule refuses is logged and the old one kept.
  void SetMass(float kg);
  /// Multiplies the world gravity for this body; finite, default 1.
  float gravityScale() const { return gravityScale_; }
  /// Sets the gravity factor (velocity kept); a non-finite value is refused (logged).
  void SetGravityScale(float s);
  /// Linear damping, 1/s, at least 0; default 0.
  float drag() const { return drag_; }
  /// Sets the linear damping; a negative value is refused (logged) and the old one kept.
  void SetDrag(float d);
  /// Angular damping, 1/s, at least 0; default 0.05.
  float angularDrag() const { return angularDrag_; }
  /// Sets the angular damping; a negative value is refused (logged) and the old one kept.
  void SetAngularDrag(float d);

  /// Frozen axes; default None.
  RigidbodyConstraints2D constraints() const { return constraints_; }
  /// Frozen axes keep their value and lose their velocity. A fixed joint on the body
  /// overrides its constraints: the joint decides where it goes.
  void SetConstraints(RigidbodyConstraints2D c);

  /// Off: the body and its colliders leave the simulation (no motion, no contacts, no queries). Default on.
  bool simulated() const { return simulated_; }
  /// Takes the body into or out of the simulation (velocity kept).
  void SetSimulated(bool on);

  /// World position (x, y) of the body as the simulation has it.
  Vec2 position() const;
  /// World rotation of the body, degrees counter-clockwise.
  float rotation() const;

  static void Reflect(Reflector<Rigidbody2D>& r);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;
  friend class FixedJoint2D;
  /// Half a step of gravity that the simulation's velocity lags behind the reported one.
  Vec2 HalfStepLag() const;
  bool FreezesX() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX) && welds_ == 0; }
  bool FreezesY() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY) && welds_ == 0; }
  bool FreezesRotation() const { return HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation) && welds_ == 0; }

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  bool simulated_ = true;

  // Simulation state, owned by Physics.
  Physics* physics_ = nullptr;        // set while registered
  b2Body* body_ = nullptr;
  uint32_t index_ = 0;                // in Physics::bodies_
  uint32_t syncedVersion_ = 0;        // transform version last pushed or written
  bool massDirty_ = true;
  int welds_ = 0;                     // live fixed joints on this body
  Vec2 pendingVelocity_{};            // before the body exists
  float pendingAngular_ = 0;
  Vec2 pendingForce_{};
  Vec2 prePosition_{};               // simulation pose before the current step
  float preAngle_ = 0;
};

}  // namespace engine
