/*
 * Holds the settings and motion of one body and turns calls on it into Box2D calls, or into
 * pending values while there is no Box2D body. A setting is stored first, then Physics, if the
 * body is registered with it, is told through BodySettingsChanged. Velocities pass through
 * HalfStepLag in both directions, so the one Box2D holds differs from the one callers see. Setters
 * that change what the lag or the frozen axes depend on therefore read the velocity before the
 * change and set it again after it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace engine {

// ---- data -------------------------------------------------------------------------------

namespace {
struct ConstraintName { const char* name; RigidbodyConstraints2D value; };
constexpr ConstraintName kConstraintNames[] = {
    {"None", RigidbodyConstraints2D::None},
    {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
    {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
};

bool ConstraintByName(const std::string& name, RigidbodyConstraints2D& out) {
  for (const auto& c : kConstraintNames)
    if (name == c.name) { out = c.value; return true; }
  return false;
}
}  // namespace

void FieldCodec<RigidbodyConstraints2D>::Read(const Json& j, RigidbodyConstraints2D& out, LoadContext& ctx) {
  // Reports its own error and returns false, so the callers only have to stop.
  auto one = [&](const Json& e, RigidbodyConstraints2D& flag) {
    if (!e.is_string()) { ctx.Error("expected a constraint name, got " + detail::JsonTypeName(e)); return false; }
    if (!ConstraintByName(e.get<std::string>(), flag)) {
      ctx.Error("unknown constraint '" + e.get<std::string>() +
                "' (expected FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation, FreezeAll or None)");
      return false;
    }
    return true;
  };
  // Collected in a local, so a bad entry leaves `out` as it was. ["FreezePositionX",
  // "FreezeRotation"] gives 1 | 4 = 5; an empty list gives None.
  RigidbodyConstraints2D result = RigidbodyConstraints2D::None;
  if (j.is_array()) {
    for (const Json& e : j) {
      RigidbodyConstraints2D flag;
      if (!one(e, flag)) return;
      result = result | flag;
    }
  } else if (!one(j, result)) {
    return;
  }
  out = result;
}

Json FieldCodec<RigidbodyConstraints2D>::Write(const RigidbodyConstraints2D& v) {
  if (v == RigidbodyConstraints2D::None) return "None";
  if (v == RigidbodyConstraints2D::FreezeAll) return "FreezeAll";
  // FreezePosition is written as its two axes: 3 becomes ["FreezePositionX", "FreezePositionY"],
  // which Read combines to 3 again.
  Json list = Json::array();
  if (HasFlag(v, RigidbodyConstraints2D::FreezePositionX)) list.push_back("FreezePositionX");
  if (HasFlag(v, RigidbodyConstraints2D::FreezePositionY)) list.push_back("FreezePositionY");
  if (HasFlag(v, RigidbodyConstraints2D::FreezeRotation)) list.push_back("FreezeRotation");
  return list;
}

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>& r) {
  using R = Rigidbody2D;
  r.Field("bodyType", &R::bodyType_, &R::SetBodyType, Rule().Doc("Dynamic, Kinematic or Static"))
      .Field("mass", &R::mass_, &R::SetMass, Rule().Above(0).Doc("kilograms"))
      .Field("gravityScale", &R::gravityScale_, &R::SetGravityScale, Rule().Doc("times the world gravity"))
      .Field("drag", &R::drag_, &R::SetDrag, Rule().Min(0).Doc("linear damping, 1/s"))
      .Field("angularDrag", &R::angularDrag_, &R::SetAngularDrag, Rule().Min(0).Doc("angular damping, 1/s"))
      .Field("constraints", &R::constraints_, &R::SetConstraints, Rule().Doc("frozen axes"))
      .Field("simulated", &R::simulated_, &R::SetSimulated, Rule().Doc("takes part in the simulation"));
}
THRONE_COMPONENT(Rigidbody2D)

// ---- lifecycle --------------------------------------------------------------------------

void Rigidbody2D::OnEnabled() { world().Get<Physics>().Add(*this); }
void Rigidbody2D::OnDisabled() {
  // physics_ is null while the body is not registered; there is nothing to remove then.
  if (physics_) physics_->Remove(*this);
}

// ---- state ------------------------------------------------------------------------------

Vec2 Rigidbody2D::HalfStepLag() const {
  // Box2D moves a body by its velocity after the step's gravity kick. Keeping its velocity
  // half a step of gravity behind the reported one makes free flight land exactly on
  // p + v t + g t²/2, the curve the bow's aiming dots draw.
  if (!physics_ || bodyType_ != RigidbodyType2D::Dynamic || !simulated_ || welds_ > 0) return {};
  // With gravity -9.81, scale 1 and a 0.02 s step the lag is -0.0981. A reported velocity of 0 is
  // held as +0.0981; the step's kick of -0.1962 makes it -0.0981, and adding the lag reports
  // -0.1962, one full step of gravity.
  Vec2 lag = physics_->gravity() * (gravityScale_ * 0.5f * world().time().fixedDeltaTime);
  // SetVelocity subtracts the lag after zeroing frozen axes, so a lag left here would give a
  // frozen axis a velocity of its own.
  if (FreezesX()) lag.x = 0;
  if (FreezesY()) lag.y = 0;
  return lag;
}

Vec2 Rigidbody2D::velocity() const {
  Vec2 v = pendingVelocity_;
  if (body_) {
    b2Vec2 b = body_->GetLinearVelocity();
    v = Vec2{b.x, b.y} + HalfStepLag();
  }
  if (bodyType_ == RigidbodyType2D::Static) return {};
  if (FreezesX()) v.x = 0;
  if (FreezesY()) v.y = 0;
  return v;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
    Log::Error("physics", "'{0}': velocity ({1}, {2}) is not finite; kept the old one", gameObject().Path(), v.x, v.y);
    return;
  }
  if (FreezesX()) v.x = 0;
  if (FreezesY()) v.y = 0;
  // The pending value is the reported velocity without any lag taken off, just as velocity() hands
  // it back while there is no body.
  if (!body_) { pendingVelocity_ = v; return; }
  Vec2 inner = v - HalfStepLag();
  body_->SetLinearVelocity({inner.x, inner.y});
}

float Rigidbody2D::angularVelocity() const {
  if (FreezesRotation()) return 0;
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::Error("physics", "'{0}': angular velocity {1} is not finite; kept the old one", gameObject().Path(),
               degreesPerSecond);
    return;
  }
  if (FreezesRotation()) degreesPerSecond = 0;
  // Box2D counts in radians, pendingAngular_ stays in degrees: 180 is handed to the body as about
  // 3.14.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else pendingAngular_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!std::isfinite(force.x) || !std::isfinite(force.y)) {
    Log::Error("physics", "'{0}': force ({1}, {2}) is not finite; ignored", gameObject().Path(), force.x, force.y);
    return;
  }
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    // Going through SetVelocity keeps frozen axes at 0 and also works before the body exists. An
    // impulse of 6 on 2 kg adds 3 units per second; the rule that mass is above 0 keeps the
    // division valid.
    SetVelocity(velocity() + force / mass_);
    return;
  }
  // Box2D clears forces after each step: this one acts over exactly the next step.
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
  else pendingForce_ += force;
}

void Rigidbody2D::SetMass(float kg) {
  if (!Admit(*this, "mass", kg, mass_, "physics")) return;
  mass_ = kg;
  // Set before the call below, so that Physics finds the flag and the new mass together.
  massDirty_ = true;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!Admit(*this, "gravityScale", s, gravityScale_, "physics")) return;
  // The lag depends on gravityScale_, so the reported velocity is read under the old scale and set
  // under the new one. Otherwise going from 1 to 2 at a 0.02 s step would shift it by -0.0981.
  Vec2 v = velocity();
  gravityScale_ = s;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

void Rigidbody2D::SetDrag(float d) {
  if (!Admit(*this, "drag", d, drag_, "physics")) return;
  drag_ = d;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!Admit(*this, "angularDrag", d, angularDrag_, "physics")) return;
  angularDrag_ = d;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  // Read under the old constraints and set under the new: axes that are now frozen are zeroed by
  // the setters, and an axis just released starts from 0, because it read as 0 while frozen.
  Vec2 v = velocity();
  float w = angularVelocity();
  constraints_ = c;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
  SetAngularVelocity(w);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  // HalfStepLag is zero for a body that is not simulated, so this must be read before the flag
  // changes.
  Vec2 v = velocity();
  simulated_ = on;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (bodyType_ == t || !Admit(*this, "bodyType", t, bodyType_, "physics")) return;
  // Only dynamic bodies have a lag, so the velocity is read while the old type still holds.
  Vec2 v = velocity();
  bodyType_ = t;
  massDirty_ = true;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

Vec2 Rigidbody2D::position() const {
  // The simulation's pose wins over the transform; the two differ when code has moved the
  // transform and Sync has not run yet.
  if (body_) { b2Vec2 p = body_->GetPosition(); return {p.x, p.y}; }
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation().ZAngle();
}

}  // namespace engine
