/*
 * Routes an animation event's argument to each binding listed under that name, in list order, and
 * warns when none matches.
 */
#include "platform/anim/EventForwarder.h"

#include "platform/core/Log.h"

namespace engine {

THRONE_COMPONENT(EventForwarder)

void EventForwarder::Forward(std::string name) {
  bool found = false;
  for (auto& e : events) {
    if (e.name != name) continue;
    found = true;
    e.call.Invoke();
  }
  if (!found) Log::Warning("anim", "{0}: no forwarded event '{1}'", gameObject().Path(), name);
}

}  // namespace engine
