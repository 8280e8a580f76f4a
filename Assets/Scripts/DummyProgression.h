#pragma once
// The five alternative wave lists of randomized levels.
#include <vector>

#include "Assets/Scripts/WavesSetting.h"
#include "platform/core/Object.h"

namespace game {

/// Holds the five wave lists; GameManager::SetDummyData hands one, drawn at random, to the spawner.
class DummyProgression : public engine::Behaviour {
 public:
  /// The alternative wave lists, each in play order; SetDummyData(id) picks list id + 1.
  std::vector<WavesSetting> wavesSettings1, wavesSettings2, wavesSettings3, wavesSettings4, wavesSettings5;

  /// Authored fields.
  static void Reflect(engine::Reflector<DummyProgression>& r) {
    r.Field("wavesSettings1", &DummyProgression::wavesSettings1)
        .Field("wavesSettings2", &DummyProgression::wavesSettings2)
        .Field("wavesSettings3", &DummyProgression::wavesSettings3)
        .Field("wavesSettings4", &DummyProgression::wavesSettings4)
        .Field("wavesSettings5", &DummyProgression::wavesSettings5);
  }
};

}  // namespace game
