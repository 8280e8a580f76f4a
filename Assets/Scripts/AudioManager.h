#pragma once
// The sound cues of a scene and the two sound switches (music, effects), stored in "BGM" and
// "SFX" (0 = on). Each scene that plays cues holds one; `instance` is the loaded scene's.
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

class AudioManager : public engine::Behaviour {
 public:
  using Source = engine::Ref<engine::AudioSource>;
  static engine::Ref<AudioManager> instance;

  // The seventeen effect sources, in this order, then the music.
  Source strechSound, shoot, enemyDeath, fireAttack, fireDeath, popupSound, hitSound, winSound,
      loseSound, cardSelect, cardAppear, cardMerges, towerHit, flyingHit, clickSound, backToHuman,
      humanToDemon;
  Source bgm;
  engine::ObjectRef BGMon, BGMoff, SFXon, SFXoff;

  void OnCreate() override;
  void OnDestroyed() override;

  void BGM_Button(int id);
  void SFX_Button(int id);

  void BowStrech();
  void ShootSound();
  void FireAttackSound();
  void EnemyHitSound();
  void EnemyDeathSound();
  void FireDeathSound();
  void TowerHit();
  void FlyingHit();
  void PopUpSoundPlay();
  void CardAppear();
  void CardTap();
  void CardMerge();
  void ClickSound();
  void HumanToDemon();
  void BackToHuman();
  void WinSound();
  void LoseSound();

  /// The effect sources (everything the effects switch mutes), in declaration order.
  std::array<Source*, 17> EffectSources();

  static void Reflect(engine::Reflector<AudioManager>& r);
};

}  // namespace game
