/*
 * Keeps the joint listed in Physics while enabled; Physics itself makes and breaks the weld.
 */
#include "platform/physics/FixedJoint2D.h"

#include "platform/physics/Physics.h"

namespace engine {

void FixedJoint2D::Reflect(Reflector<FixedJoint2D>& r) { r.Field("connectedBody", &FixedJoint2D::connectedBody_); }
THRONE_COMPONENT(FixedJoint2D)

void FixedJoint2D::OnEnabled() { world().Get<Physics>().Add(*this); }
void FixedJoint2D::OnDisabled() {
  if (physics_) physics_->Remove(*this);
}

void FixedJoint2D::SetConnectedBody(Rigidbody2D* other) {
  connectedBody_ = other;
  // While not in Physics the new body is only stored; Add welds to it later.
  if (physics_) physics_->Reconnect(*this);
}

}  // namespace engine
