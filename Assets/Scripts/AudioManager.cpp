/*
 * Gives each gameplay cue its own source and keeps a music and an effects switch in the
 * preferences. On creation the stored values go through the same two button methods that data can
 * bind, so sources and indicators match the preferences from the start. The cue methods do not
 * look at the switches: a muted source is still told to play and is just not heard.
 */
#include "Assets/Scripts/AudioManager.h"

#include "Assets/Scripts/PrefKeys.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(AudioManager)

engine::Ref<AudioManager> AudioManager::instance;

namespace {
// An empty reference is skipped, so a scene may leave out cues it does not need.
void Play(AudioManager::Source& s) {
  if (auto* a = s.get()) a->Play();
}
void Stop(AudioManager::Source& s) {
  if (auto* a = s.get()) a->Stop();
}
}  // namespace

void AudioManager::Reflect(engine::Reflector<AudioManager>& r) {
  // These strings are the names data refers to, so a renamed member must keep its string or the
  // data must change with it.
  r.Field("strechSound", &AudioManager::strechSound)
      .Field("shoot", &AudioManager::shoot)
      .Field("enemyDeath", &AudioManager::enemyDeath)
      .Field("fireAttack", &AudioManager::fireAttack)
      .Field("fireDeath", &AudioManager::fireDeath)
      .Field("popupSound", &AudioManager::popupSound)
      .Field("hitSound", &AudioManager::hitSound)
      .Field("winSound", &AudioManager::winSound)
      .Field("loseSound", &AudioManager::loseSound)
      .Field("cardSelect", &AudioManager::cardSelect)
      .Field("cardAppear", &AudioManager::cardAppear)
      .Field("cardMerges", &AudioManager::cardMerges)
      .Field("towerHit", &AudioManager::towerHit)
      .Field("flyingHit", &AudioManager::flyingHit)
      .Field("clickSound", &AudioManager::clickSound)
      .Field("backToHuman", &AudioManager::backToHuman)
      .Field("humanToDemon", &AudioManager::humanToDemon)
      .Field("bgm", &AudioManager::bgm)
      .Field("BGMon", &AudioManager::BGMon)
      .Field("BGMoff", &AudioManager::BGMoff)
      .Field("SFXon", &AudioManager::SFXon)
      .Field("SFXoff", &AudioManager::SFXoff)
      .Method("BGM_Button", &AudioManager::BGM_Button)
      .Method("SFX_Button", &AudioManager::SFX_Button)
      .Method("CardMerge", &AudioManager::CardMerge)
      .Method("ClickSound", &AudioManager::ClickSound);
}

// bgm is left out, which keeps the two switches independent. A new effect source needs an entry
// here and a larger array size, or SFX_Button would leave it audible.
std::array<AudioManager::Source*, 17> AudioManager::EffectSources() {
  return {&strechSound, &shoot,      &enemyDeath, &fireAttack, &fireDeath,  &popupSound,
          &hitSound,    &winSound,   &loseSound,  &cardSelect, &cardAppear, &cardMerges,
          &towerHit,    &flyingHit,  &clickSound, &backToHuman, &humanToDemon};
}

void AudioManager::OnCreate() {
  // A second manager does not take over instance, yet it still applies the switches to its own
  // sources.
  if (!instance) instance = this;
  BGM_Button(engine::Prefs::GetInt(PrefKeys::BGM));
  SFX_Button(engine::Prefs::GetInt(PrefKeys::SFX));
}

void AudioManager::OnDestroyed() {
  // A manager that did not become instance must leave the registered one in place.
  if (instance.get() == this) instance = nullptr;
}

void AudioManager::BGM_Button(int id) {
  bool muted = id != 0;
  engine::SetShown(BGMoff, muted);
  engine::SetShown(BGMon, !muted);
  if (auto* a = bgm.get()) a->SetMute(muted);
  // The raw id is stored: 2 mutes just as 1 does, and mutes again at the next load.
  engine::Prefs::SetInt(PrefKeys::BGM, id);
}

void AudioManager::SFX_Button(int id) {
  bool muted = id != 0;
  engine::SetShown(SFXoff, muted);
  engine::SetShown(SFXon, !muted);
  for (Source* s : EffectSources())
    if (auto* a = s->get()) a->SetMute(muted);
  engine::Prefs::SetInt(PrefKeys::SFX, id);
}

void AudioManager::BowStrech() { Play(strechSound); }
void AudioManager::ShootSound() { Play(shoot); }
void AudioManager::FireAttackSound() { Play(fireAttack); }
void AudioManager::EnemyHitSound() { Play(hitSound); }
void AudioManager::EnemyDeathSound() {
  // Cuts the hit cue short so that it does not sound over the death cue.
  Stop(hitSound);
  Play(enemyDeath);
}
void AudioManager::FireDeathSound() { Play(fireDeath); }
void AudioManager::TowerHit() { Play(towerHit); }
void AudioManager::FlyingHit() {
  Stop(flyingHit);
  Play(flyingHit);
}
void AudioManager::PopUpSoundPlay() { Play(popupSound); }
void AudioManager::CardAppear() { Play(cardAppear); }
void AudioManager::CardTap() { Play(cardSelect); }
void AudioManager::CardMerge() {
  Stop(cardAppear);
  Play(cardMerges);
}
void AudioManager::ClickSound() { Play(clickSound); }
void AudioManager::HumanToDemon() { Play(humanToDemon); }
void AudioManager::BackToHuman() { Play(backToHuman); }
void AudioManager::WinSound() { Play(winSound); }
void AudioManager::LoseSound() { Play(loseSound); }

}  // namespace game
