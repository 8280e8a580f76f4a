/*
 * Overwrites the body's velocity once, on the first frame; without a Rigidbody2D nothing happens.
 */
#include "platform/physics/LaunchVelocity.h"

#include "platform/physics/Rigidbody2D.h"

namespace engine {

THRONE_COMPONENT(LaunchVelocity)

void LaunchVelocity::OnFirstFrame() {
  if (auto* rb = GetComponent<Rigidbody2D>()) rb->SetVelocity(velocity);
}

}  // namespace engine
