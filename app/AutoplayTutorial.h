#pragma once
// The autoplay's answer to the battle tutorial's messages, as a new player gives it: it reads a
// message that has come up, then does what the message asks, through the pointer. A message to
// tap away is tapped once it has been up for a little over the 2 s a message stays (and tapped
// again if it is still there); "drag back to aim" and "let go" are answered by a shot; "tap the
// card" and "tap the switch" by a tap on what the spotlight shows. It goes only by what is on
// the screen: which message shows, since when, and where its spotlight is.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace app {

class AutoplayTutorial {
 public:
  /// What the message on screen asks for now.
  enum class Ask {
    None,   ///< no message: play on
    Wait,   ///< a message is up: read it, or wait until what it points at can be touched
    Tap,    ///< tap the message away: at `at`
    Touch,  ///< tap what the spotlight shows (a card, the switch): at `at`
    Aim,    ///< drag back and let go: a shot
  };

  explicit AutoplayTutorial(engine::World& world) : world_(world) {}

  /// What to do this frame, with the screen point (pixels, y down) for Tap and Touch. Call it
  /// only when no gesture of the autoplay is under way.
  Ask Next(engine::Vec2& at);

 private:
  /// The spotlight's centre of the message panel `panel` on the screen (pixels, y down).
  bool SpotlightCentre(engine::GameObject& panel, engine::Vec2& at) const;
  /// The middle of the message's speech bubble on the screen (pixels, y down).
  bool BubbleCentre(engine::GameObject& panel, engine::Vec2& at) const;

  engine::World& world_;
  engine::ObjectHandle shown_;  // the message seen last
  double shownSince_ = 0;       // real seconds when it came up
  double lastAnswer_ = -1;      // real seconds of the last tap or touch on it
};

}  // namespace app
