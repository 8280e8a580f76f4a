#pragma once
// A badge that sums up others: shown while any of its sources is set to show. A menu button
// carries one for the entries of the panel it opens, whose own badges are out of sight while
// the panel is closed.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class SummaryBadge : public engine::Behaviour {
 public:
  /// The badge shown or hidden (usually a child of this object).
  engine::ObjectRef badge;
  /// The badges it sums up; their own active flags count, shown on screen or not.
  std::vector<engine::ObjectRef> sources;

  /// True when some source is set to show.
  bool AnySource() const;
  void OnFrame() override;

  static void Reflect(engine::Reflector<SummaryBadge>& r) {
    r.Field("badge", &SummaryBadge::badge).Field("sources", &SummaryBadge::sources);
  }
};

}  // namespace game
