#pragma once
// In-place shuffle of any list, one draw of the shared random source per element.
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace game {

/// List helpers of the game.
struct ListExtensions {
  /// Shuffles `list` in place (forward Fisher-Yates), one draw per element from the shared source.
  template <class T> static void Shuffle(std::vector<T>& list) {
    // Forward Fisher-Yates; j may equal i.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      int j = engine::Random::Range(i, static_cast<int>(list.size()));
      T a = list[j];
      T b = list[i];
      list[i] = a;
      list[j] = b;
    }
  }
};

}  // namespace game
