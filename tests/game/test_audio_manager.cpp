// Sound cues and the two sound switches.
#include "Assets/Scripts/AudioManager.h"
#include "GameFixture.h"
#include "platform/audio/Mixer.h"

using namespace game;
using engine::AudioSource;

namespace {

class AudioManagerTest : public GameFixture {
 protected:
  // A scene's audio manager with every source on its own object, as the scenes author it.
  AudioManager& MakeManager() {
    auto& root = world().CreateObject("Audio");
    auto* m = root.AddComponent<AudioManager>();
    auto source = [&](const char* name, const char* clip, bool loop = false) {
      auto& o = world().CreateObject(name, &root.transform());
      auto* s = o.AddComponent<AudioSource>();
      s->clip = clip;
      s->loop = loop;
      return engine::Ref<AudioSource>(s);
    };
    const char* clips[17] = {"bow_stretch", "shoot",  "enemy_death", "fire_attack", "fire_death", "popup",
                             "hit",         "win",    "lose",        "card_tap",    "card_appear", "card_merge",
                             "tower_hit",   "flying_hit", "click",   "back_to_human", "to_demon"};
    auto effects = m->EffectSources();
    for (int i = 0; i < 17; ++i) *effects[i] = source(clips[i], clips[i]);
    m->bgm = source("Music", "music_battle", true);
    m->BGMon = world().CreateObject("BGMon", &root.transform());
    m->BGMoff = world().CreateObject("BGMoff", &root.transform());
    m->SFXon = world().CreateObject("SFXon", &root.transform());
    m->SFXoff = world().CreateObject("SFXoff", &root.transform());
    // Creation reads the switches, as when the scene loads.
    m->OnCreate();
    return *m;
  }
  static bool Shown(const engine::ObjectRef& o) { return o->activeSelf(); }
};

TEST_F(AudioManagerTest, FirstStartHasMusicAndEffectsOn) {
  AudioManager& m = MakeManager();
  EXPECT_TRUE(Shown(m.BGMon));
  EXPECT_FALSE(Shown(m.BGMoff));
  EXPECT_TRUE(Shown(m.SFXon));
  EXPECT_FALSE(Shown(m.SFXoff));
  EXPECT_FALSE(m.bgm->mute);
  for (auto* s : m.EffectSources()) EXPECT_FALSE((*s)->mute);
  EXPECT_EQ(AudioManager::instance.get(), &m);
}

TEST_F(AudioManagerTest, SwitchesPersistAndMuteOnlyTheirOwnSources) {
  {
    AudioManager& menu = MakeManager();
    menu.SFX_Button(1);
    world().ClearScene();
    Frames(1);
  }
  EXPECT_EQ(engine::Prefs::GetInt("SFX"), 1);
  AudioManager& battle = MakeManager();
  EXPECT_EQ(AudioManager::instance.get(), &battle);
  for (auto* s : battle.EffectSources()) EXPECT_TRUE((*s)->mute);
  EXPECT_FALSE(battle.bgm->mute);
  EXPECT_TRUE(Shown(battle.SFXoff));
  EXPECT_FALSE(Shown(battle.SFXon));

  battle.BGM_Button(2);
  EXPECT_TRUE(battle.bgm->mute);
  EXPECT_EQ(engine::Prefs::GetInt("BGM"), 2);
  battle.SFX_Button(0);
  for (auto* s : battle.EffectSources()) EXPECT_FALSE((*s)->mute);
  EXPECT_TRUE(battle.bgm->mute);
}

TEST_F(AudioManagerTest, AMutedSourceKeepsPlayingSilently) {
  AudioManager& m = MakeManager();
  m.SFX_Button(1);
  m.WinSound();
  EXPECT_TRUE(m.winSound->isPlaying());
  EXPECT_TRUE(m.winSound->mute);
  m.SFX_Button(0);
  EXPECT_TRUE(m.winSound->isPlaying());
}

TEST_F(AudioManagerTest, CuesPlayTheirSourceAndStopWhereTheyShould) {
  struct Case {
    const char* cue;
    void (AudioManager::*fn)();
    AudioManager::Source AudioManager::*plays;
  };
  const Case cases[] = {
      {"BowStrech", &AudioManager::BowStrech, &AudioManager::strechSound},
      {"ShootSound", &AudioManager::ShootSound, &AudioManager::shoot},
      {"FireAttackSound", &AudioManager::FireAttackSound, &AudioManager::fireAttack},
      {"EnemyHitSound", &AudioManager::EnemyHitSound, &AudioManager::hitSound},
      {"EnemyDeathSound", &AudioManager::EnemyDeathSound, &AudioManager::enemyDeath},
      {"FireDeathSound", &AudioManager::FireDeathSound, &AudioManager::fireDeath},
      {"TowerHit", &AudioManager::TowerHit, &AudioManager::towerHit},
      {"FlyingHit", &AudioManager::FlyingHit, &AudioManager::flyingHit},
      {"PopUpSoundPlay", &AudioManager::PopUpSoundPlay, &AudioManager::popupSound},
      {"CardAppear", &AudioManager::CardAppear, &AudioManager::cardAppear},
      {"CardTap", &AudioManager::CardTap, &AudioManager::cardSelect},
      {"CardMerge", &AudioManager::CardMerge, &AudioManager::cardMerges},
      {"ClickSound", &AudioManager::ClickSound, &AudioManager::clickSound},
      {"HumanToDemon", &AudioManager::HumanToDemon, &AudioManager::humanToDemon},
      {"BackToHuman", &AudioManager::BackToHuman, &AudioManager::backToHuman},
      {"WinSound", &AudioManager::WinSound, &AudioManager::winSound},
      {"LoseSound", &AudioManager::LoseSound, &AudioManager::loseSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cue);
    AudioManager& m = MakeManager();
    std::vector<int> before;
    for (auto* s : m.EffectSources()) before.push_back((*s)->playCount());
    (m.*c.fn)();
    auto effects = m.EffectSources();
    for (size_t i = 0; i < effects.size(); ++i) {
      bool expected = effects[i] == &(m.*c.plays);
      EXPECT_EQ((*effects[i])->playCount() - before[i], expected ? 1 : 0) << i;
    }
    EXPECT_TRUE((m.*c.plays)->isPlaying());
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(AudioManagerTest, StoppingCuesCutTheOtherSoundOff) {
  AudioManager& m = MakeManager();
  m.EnemyHitSound();
  m.CardAppear();
  ASSERT_TRUE(m.hitSound->isPlaying());
  m.EnemyDeathSound();
  EXPECT_FALSE(m.hitSound->isPlaying());
  EXPECT_TRUE(m.enemyDeath->isPlaying());
  m.CardMerge();
  EXPECT_FALSE(m.cardAppear->isPlaying());
  EXPECT_TRUE(m.cardMerges->isPlaying());
  // Two enemy shots in quick succession restart the one sound instead of layering it.
  m.FlyingHit();
  engine::Mixer::Advance(0.01f);
  m.FlyingHit();
  EXPECT_EQ(m.flyingHit->playCount(), 2);
  EXPECT_TRUE(m.flyingHit->isPlaying());
}

}  // namespace
