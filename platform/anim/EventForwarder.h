#pragma once
// Passes animation events on to operations of other objects. An animation event can only call
// the animated object's own components; a banner whose show animation must tell the battle
// manager it has ended carries one of these:
//
//   { "type": "EventForwarder", "events": [
//       { "name": "ReadyShown", "call": { "target": "#GameManager", "method": "ReadyAnimation" } } ] }
//   ... and in the clip: "events": [ { "time": 1.2, "function": "Forward", "arg": "ReadyShown" } ]
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine {

struct ForwardedEvent {
  std::string name;
  Binding call;
  static void Reflect(Reflector<ForwardedEvent>& r) {
    r.Field("name", &ForwardedEvent::name).Field("call", &ForwardedEvent::call);
  }
};

class EventForwarder : public Behaviour {
 public:
  std::vector<ForwardedEvent> events;

  /// Calls every binding registered under `name`; an unknown name is logged.
  void Forward(std::string name);

  static void Reflect(Reflector<EventForwarder>& r) {
    r.Field("events", &EventForwarder::events).Method("Forward", &EventForwarder::Forward);
  }
};

}  // namespace engine
