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

/// One name an animation event forwards, and the operation it calls.
struct ForwardedEvent {
  std::string name;  ///< the event's argument that selects this entry
  Binding call;      ///< the operation called
  static void Reflect(Reflector<ForwardedEvent>& r) {
    r.Field("name", &ForwardedEvent::name, Rule().Required().Doc("the event's argument"))
        .Field("call", &ForwardedEvent::call, Rule().Doc("the operation called"));
  }
};

/// Forwards animation events of its object to operations of other objects.
class EventForwarder : public Behaviour {
 public:
  std::vector<ForwardedEvent> events;  ///< by name

  /// Calls every binding registered under `name`; an unknown name is logged.
  void Forward(std::string name);

  static void Reflect(Reflector<EventForwarder>& r) {
    r.Field("events", &EventForwarder::events, Rule().Doc("names and the operations they call"))
        .Method("Forward", &EventForwarder::Forward);
  }
};

}  // namespace engine
