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

void FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "Dynamic") { out = RigidbodyType2D::Dynamic; return; }
    if (s == "Kinematic") { out = RigidbodyType2D::Kinematic; return; }
    if (s == "Static") { out = RigidbodyType2D::Static; return; }
    return ctx.Error("unknown body type '" + s + "' (expected \"Dynamic\", \"Kinematic\" or \"Static\")");
  }
  ctx.Error("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + detail::JsonTypeName(j));
}

Json FieldCodec<RigidbodyType2D>::Write(const RigidbodyType2D& v) {
  switch (v) {
    case RigidbodyType2D::Dynamic: return "Dynamic";
    case RigidbodyType2D::Kinematic: return "Kinematic";
    case RigidbodyType2D::Static: return "Static";
  }
  return "Dynamic";
}

void FieldCodec<RigidbodyConstraints2D>::Read(const Json& j, RigidbodyConstraints2D& out, LoadContext& ctx) {
  auto one = [&](const Json& e, RigidbodyConstraints2D& flag) {
    if (!e.is_string()) { ctx.Error("expected a constraint name, got " + detail::JsonTypeName(e)); return false; }
    if (!ConstraintByName(e.get<std::string>(), flag)) {
      ctx.Error("unknown constraint '" + e.get<std::string>() +
                "' (expected FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation, FreezeAll or None)");
      return false;
    }
    return true;
  };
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
  Json list = Json::array();
  if (HasFlag(v, RigidbodyConstraints2D::FreezePositionX)) list.push_back("FreezePositionX");
  if (HasFlag(v, RigidbodyConstraints2D::FreezePositionY)) list.push_back("FreezePositionY");
  if (HasFlag(v, RigidbodyConstraints2D::FreezeRotation)) list.push_back("FreezeRotation");
  return list;
}

void Rigidbody2D::Reflect(Reflector<Rigidbody2D>& r) {
  r.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("drag", &Rigidbody2D::drag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Field("constraints", &Rigidbody2D::constraints_)
      .Field("simulated", &Rigidbody2D::simulated_);
}
THRONE_COMPONENT(Rigidbody2D)

// ---- lifecycle --------------------------------------------------------------------------

void Rigidbody2D::OnEnabled() { world().Get<Physics>().Add(*this); }
void Rigidbody2D::OnDisabled() {
  if (physics_) physics_->Remove(*this);
}

// ---- state ------------------------------------------------------------------------------

Vec2 Rigidbody2D::HalfStepLag() const {
  // Box2D moves a body by its velocity after the step's gravity kick. Keeping its velocity
  // half a step of gravity behind the reported one makes free flight land exactly on
  // p + v t + g t²/2, the curve the bow's aiming dots draw.
  if (!physics_ || bodyType_ != RigidbodyType2D::Dynamic || !simulated_ || welds_ > 0) return {};
  Vec2 lag = physics_->gravity() * (gravityScale_ * 0.5f * world().time().fixedDeltaTime);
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
  if (!body_) { pendingVelocity_ = v; return; }
  Vec2 inner = v - HalfStepLag();
  body_->SetLinearVelocity({inner.x, inner.y});
}

float Rigidbody2D::angularVelocity() const {
  if (FreezesRotation()) return 0;
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (FreezesRotation()) degreesPerSecond = 0;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
  else pendingAngular_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    SetVelocity(velocity() + force / mass_);
    return;
  }
  // Box2D clears forces after each step: this one acts over exactly the next step.
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
  else pendingForce_ += force;
}

void Rigidbody2D::SetMass(float kg) {
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Error("physics", "'{0}': mass must be above 0, got {1}; kept {2}", gameObject().Path(), kg, mass_);
    return;
  }
  mass_ = kg;
  massDirty_ = true;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
  Vec2 v = velocity();
  gravityScale_ = s;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

void Rigidbody2D::SetDrag(float d) {
  if (!(d >= 0)) {
    Log::Error("physics", "'{0}': drag must be 0 or more, got {1}; kept {2}", gameObject().Path(), d, drag_);
    return;
  }
  drag_ = d;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  Vec2 v = velocity();
  float w = angularVelocity();
  constraints_ = c;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
  SetAngularVelocity(w);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  Vec2 v = velocity();
  simulated_ = on;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (bodyType_ == t) return;
  Vec2 v = velocity();
  bodyType_ = t;
  massDirty_ = true;
  if (physics_) physics_->BodySettingsChanged(*this);
  SetVelocity(v);
}

Vec2 Rigidbody2D::position() const {
  if (body_) { b2Vec2 p = body_->GetPosition(); return {p.x, p.y}; }
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation().ZAngle();
}

}  // namespace engine
