#pragma once
// Welds the Rigidbody2D on its object to a connected body: from the moment the connection is
// made, the two keep their relative position and rotation. The weld goes away with either
// object (or when either body leaves the simulation) and comes back when both are there again.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"

class b2Joint;

namespace engine {

class Physics;
class Rigidbody2D;

/// A weld between the body on its object and `connectedBody` (see the top of this file).
class FixedJoint2D : public Component {
 public:
  /// The other body; empty: no weld.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  /// Connects (or reconnects) at the bodies' current poses.
  void SetConnectedBody(Rigidbody2D* other);
  /// Whether the weld is in the simulation right now.
  bool isConnected() const { return joint_ != nullptr; }

  static void Reflect(Reflector<FixedJoint2D>& r);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class Physics;
  Ref<Rigidbody2D> connectedBody_;

  Physics* physics_ = nullptr;
  b2Joint* joint_ = nullptr;
  Rigidbody2D* jointA_ = nullptr;   // connected body of the live weld
  Rigidbody2D* jointB_ = nullptr;   // own body of the live weld
};

}  // namespace engine
