// Sound cues and the two sound switches, on the battle scene's own sound manager.
#include "Assets/Scripts/AudioManager.h"
#include "BattleFixture.h"
#include "platform/audio/Mixer.h"

using namespace game;
using engine::AudioSource;

namespace {

// Drives the battle scene's sound manager through its two switches and its cue methods, then reads
// mute, playing state and play counts off the individual sources. Each test goes through
// MakeManager, which loads the battle and returns the manager the fixture holds. The switches are
// stored in Prefs and read when a manager is created, so a test that needs a second manager clears
// the scene and runs a frame before loading again.
class AudioManagerTest : public BattleFixture {
 protected:
  // The battle with its sound manager, every source on its own object and the two switches in
  // the pause panel; its creation reads the stored switches.
  AudioManager& MakeManager() {
    LoadBattle();
    // A throw ends the test here; the fatal ASSERT macros cannot be used in a function that
    // returns a value.
    if (!audio) throw std::runtime_error("the battle scene has no sound manager");
    return *audio;
  }
  /// Whether the object is shown; an empty reference fails the test instead of crashing it.
  static bool Shown(const engine::ObjectRef& o) {
    // The failure is recorded without stopping, and the function then returns false, so an
    // EXPECT_FALSE on an empty reference still ends in a failed test.
    if (!o) ADD_FAILURE() << "an empty reference";
    return o && o->activeSelf();
  }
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
    // For effects 1 means off and 0 means on.
    menu.SFX_Button(1);
    world().ClearScene();
    Frames(1);
  }
  EXPECT_EQ(engine::Prefs::GetInt("SFX"), 1);
  // No switch is touched on this second manager before the checks, so the muted effects can only
  // come from the stored value.
  AudioManager& battle = MakeManager();
  EXPECT_EQ(AudioManager::instance.get(), &battle);
  for (auto* s : battle.EffectSources()) EXPECT_TRUE((*s)->mute);
  EXPECT_FALSE(battle.bgm->mute);
  EXPECT_TRUE(Shown(battle.SFXoff));
  EXPECT_FALSE(Shown(battle.SFXon));

  // The music switch stores 2 for off, where the effects switch stores 1.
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
    // A pointer to a member rather than an address, because every case gets a new manager.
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
    // Counts are taken after loading, so only plays caused by the cue show up in the difference
    // below.
    for (auto* s : m.EffectSources()) before.push_back((*s)->playCount());
    (m.*c.fn)();
    auto effects = m.EffectSources();
    for (size_t i = 0; i < effects.size(); ++i) {
      // Compares addresses of the manager's own fields: for WinSound, the entry that is winSound
      // expects one new play and the others expect none.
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
  // Without this check, the later "not playing" result would also pass if the hit sound had never
  // started.
  ASSERT_TRUE(m.hitSound->isPlaying());
  m.EnemyDeathSound();
  EXPECT_FALSE(m.hitSound->isPlaying());
  EXPECT_TRUE(m.enemyDeath->isPlaying());
  m.CardMerge();
  EXPECT_FALSE(m.cardAppear->isPlaying());
  EXPECT_TRUE(m.cardMerges->isPlaying());
  // Two enemy shots in quick succession restart the one sound instead of layering it.
  m.FlyingHit();
  // Lets a hundredth of a second of sound pass between the two shots.
  engine::Mixer::Advance(0.01f);
  m.FlyingHit();
  EXPECT_EQ(m.flyingHit->playCount(), 2);
  EXPECT_TRUE(m.flyingHit->isPlaying());
}

}  // namespace
