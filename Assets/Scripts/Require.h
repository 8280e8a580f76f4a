#pragma once
// Checked access to the class-wide instances (GameManager::Instance, Shop::Instance,
// AudioManager::instance, Controller::instance, EnemySpawner::Instance, EnemyUpgrades::Instance).
// They are engine::Ref<T>: empty until their owner registers, and empty again once its object is
// destroyed. Code that needs one asks through Require and skips what it cannot do without it, so a
// scene that lacks a manager says which one instead of failing on a null pointer.
//
//   if (GameManager* gm = Require(GameManager::Instance, "enemy")) gm->WaveComplete();
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace game {

/// The live instance behind `instance`, or null. A miss logs the error "[tag] no <Class> in the
/// scene" once; after the instance has been found again, the next miss logs again.
template <class T> T* Require(const engine::Ref<T>& instance, std::string_view tag) {
  // One flag per class: callers ask every frame, and one line tells the fault.
  static bool reported = false;
  T* found = instance.get();
  if (found) {
    reported = false;
  } else if (!reported) {
    reported = true;
    engine::Log::Error(tag, "no {0} in the scene", engine::TypeOf<T>().name);
  }
  return found;
}

}  // namespace game
