#pragma once
// Components that add fields to the --report JSON printed at exit.
#include "platform/core/Reflect.h"

namespace engine {

/// A component that adds fields to the --report JSON (implemented next to Component).
class Reporter {
 public:
  virtual ~Reporter() = default;
  /// Adds this component's fields to the report object.
  virtual void Report(Json& out) const = 0;
};

/// Collects the fields of every Reporter component in the scene, shown or hidden.
void CollectReport(World& world, Json& out);

}  // namespace engine
