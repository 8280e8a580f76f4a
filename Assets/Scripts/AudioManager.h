#pragma once
// The sound cues of a scene and the two sound switches (music, effects), stored in "BGM" and
// "SFX" (0 = on). Each scene that plays cues holds one; `instance` is the loaded scene's.
#include <array>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace game {

/// The sound cues of one scene and the music and effects switches.
class AudioManager : public engine::Behaviour {
 public:
  /// A sound source of the scene (empty: that cue is silent).
  using Source = engine::Ref<engine::AudioSource>;
  /// The loaded scene's manager: the first one created while none is alive.
  static engine::Ref<AudioManager> instance;

  Source strechSound;   ///< bow drawn
  Source shoot;         ///< plain arrow released
  Source enemyDeath;    ///< enemy killed
  Source fireAttack;    ///< card shot released
  Source fireDeath;     ///< fire impact: a kill that drops a fire stone, a card shot on the ground
  Source popupSound;    ///< pop-up: wave completed
  Source hitSound;      ///< enemy hit
  Source winSound;      ///< level won
  Source loseSound;     ///< level lost
  Source cardSelect;    ///< battle card tapped
  Source cardAppear;    ///< battle card dealt
  Source cardMerges;    ///< battle cards merged
  Source towerHit;      ///< base struck by an enemy
  Source flyingHit;     ///< throne struck by an enemy shot
  Source clickSound;    ///< button click
  Source backToHuman;   ///< demon form ends
  Source humanToDemon;  ///< demon form begins
  /// The music; it starts with its scene, the switch only mutes it.
  Source bgm;
  /// Switch indicators: the "on" object is shown while that switch is on, the "off" one while muted.
  engine::ObjectRef BGMon, BGMoff, SFXon, SFXoff;

  /// Registers as `instance` if none is alive, then applies the stored switches.
  void OnCreate() override;
  /// Clears `instance` when it is this manager.
  void OnDestroyed() override;

  /// Music switch: 0 = on, any other value mutes `bgm`; shows the indicators and stores "BGM".
  void BGM_Button(int id);
  /// Effects switch: 0 = on, any other value mutes the 17 effect sources; stores "SFX".
  void SFX_Button(int id);

  void BowStrech();        ///< plays strechSound
  void ShootSound();       ///< plays shoot
  void FireAttackSound();  ///< plays fireAttack
  void EnemyHitSound();    ///< plays hitSound
  void EnemyDeathSound();  ///< stops hitSound, plays enemyDeath
  void FireDeathSound();   ///< plays fireDeath
  void TowerHit();         ///< plays towerHit
  void FlyingHit();        ///< restarts flyingHit from its start
  void PopUpSoundPlay();   ///< plays popupSound
  void CardAppear();       ///< plays cardAppear
  void CardTap();          ///< plays cardSelect
  void CardMerge();        ///< stops cardAppear, plays cardMerges
  void ClickSound();       ///< plays clickSound
  void HumanToDemon();     ///< plays humanToDemon
  void BackToHuman();      ///< plays backToHuman
  void WinSound();         ///< plays winSound
  void LoseSound();        ///< plays loseSound

  /// The effect sources (everything the effects switch mutes), in declaration order.
  std::array<Source*, 17> EffectSources();

  /// Authored fields and the operations data may bind.
  static void Reflect(engine::Reflector<AudioManager>& r);
};

}  // namespace game
