/*
 * Runs one battle from choosing its layout to paying its reward, and holds the health, gem and
 * soul counts that change on the way. OnCreate picks the level and clones its layout, and the
 * first frame then sets the screen up for a lesson or a normal battle. Cleared waves pass through
 * WaveComplete to the spawner, which ends in LevelComplete, while lost health ends in LevelFail.
 * The time scale is shared by pausing, the speed button and both endings, so each of them must
 * leave it in the state the next one expects. The soul bar is driven by routines that must not
 * write to it at the same time.
 */
#include "Assets/Scripts/GameManager.h"

#include <algorithm>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/EnemyUpgrades.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/Require.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/SkillCard.h"
#include "Assets/Scripts/Skills.h"
#include "Assets/Scripts/TutorialData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Haptics.h"
#include "platform/device/Lifecycle.h"
#include "platform/device/Prefs.h"
#include "platform/device/Url.h"
#include "platform/ui/UiSystem.h"

namespace game {

THRONE_COMPONENT(GameManager)

engine::Ref<GameManager> GameManager::Instance;

using engine::ObjectRef;
using engine::Prefs;

namespace {
constexpr const char* kFillAmount = "_FillAmount";
// The card-row switch: a row turns edge-on to leave, and the other turns in from edge-on.
constexpr engine::Vec3 kRowTurnedAway{90, 0, 0};
constexpr float kRowTurnSeconds = 0.2f;

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (auto* c = t.get()) c->SetText(s);
}
AudioManager* Audio() { return Require(AudioManager::instance, "battle"); }
bool TutorialDone() { return Prefs::GetInt(PrefKeys::Tutorial) != 0; }
}  // namespace

void GameManager::Reflect(engine::Reflector<GameManager>& r) {
  r.Field("levels", &GameManager::levels)
      .Field("healthPerUpgrade", &GameManager::healthPerUpgrade)
      .Field("dummyProgression", &GameManager::dummyProgression)
      .Field("waveNumberText", &GameManager::waveNumberText)
      .Field("waveCompleted", &GameManager::waveCompleted)
      .Field("ready", &GameManager::ready)
      .Field("redGemsText", &GameManager::redGemsText)
      .Field("redGemsHolder", &GameManager::redGemsHolder)
      .Field("fireAbility", &GameManager::fireAbility)
      .Field("redGemPos", &GameManager::redGemPos)
      .Field("SoulStonePos", &GameManager::SoulStonePos)
      .Field("progressCount", &GameManager::progressCount)
      .Field("totalDemonTime", &GameManager::totalDemonTime)
      .Field("demonShade", &GameManager::demonShade)
      .Field("switchButton", &GameManager::switchButton)
      .Field("skillCardHolder", &GameManager::skillCardHolder)
      .Field("abilityCardHolder", &GameManager::abilityCardHolder)
      .Field("commonCard", &GameManager::commonCard)
      .Field("rareCard", &GameManager::rareCard)
      .Field("epicCard", &GameManager::epicCard)
      .Field("legendCard", &GameManager::legendCard)
      .Field("common", &GameManager::common)
      .Field("rare", &GameManager::rare)
      .Field("epic", &GameManager::epic)
      .Field("legend", &GameManager::legend)
      .Field("levelCompletePanel", &GameManager::levelCompletePanel)
      .Field("levelFailedPanel", &GameManager::levelFailedPanel)
      .Field("rewardCoins", &GameManager::rewardCoins)
      .Field("tutorialData", &GameManager::tutorialData)
      .Field("skillCardGenerator", &GameManager::skillCardGenerator)
      .Field("pauseButton", &GameManager::pauseButton)
      .Field("pausePanel", &GameManager::pausePanel)
      .Field("restartButton", &GameManager::restartButton)
      .Field("fightText", &GameManager::fightText)
      .Field("WaveText", &GameManager::WaveText)
      .Field("textShadow", &GameManager::textShadow)
      .Field("speedButton", &GameManager::speedButton)
      .Field("oneXspeed", &GameManager::oneXspeed)
      .Field("onePointTwoXspeed", &GameManager::onePointTwoXspeed)
      .Method("Restart", &GameManager::Restart)
      .Method("BackToMenu", &GameManager::BackToMenu)
      .Method("CompleteLevel", &GameManager::CompleteLevel)
      .Method("PauseButton", &GameManager::PauseButton)
      .Method("ChangeSpeed", &GameManager::ChangeSpeed)
      .Method("PrivacyPolicy", &GameManager::PrivacyPolicy)
      .Method("WaveCompletedAnimation", &GameManager::WaveCompletedAnimation)
      .Method("ReadyAnimation", &GameManager::ReadyAnimation)
      .Method("WaveCompleteOff", &GameManager::WaveCompleteOff)
      .Method("ReadyOff", &GameManager::ReadyOff)
      .Method("WaveCompletedFinalyy", &GameManager::WaveCompletedFinalyy)
      .Method("ResetCardData", &GameManager::ResetCardData)
      .Method("SwitchButton", &GameManager::SwitchButton)
      .Method("OnCompleteSwitchOn", &GameManager::OnCompleteSwitchOn)
      .Method("OnCompleteSwitchOff", &GameManager::OnCompleteSwitchOff)
      .Method("FillForTutorial", &GameManager::FillForTutorial)
      .Method("LevelCompleteWithDelay", &GameManager::LevelCompleteWithDelay)
      .Method("SuccessHaptic", &GameManager::SuccessHaptic)
      .Method("FailureHaptic", &GameManager::FailureHaptic)
      .Method("LightImpactHaptic", &GameManager::LightImpactHaptic)
      .Method("HeavyImpactHaptic", &GameManager::HeavyImpactHaptic);
}

// ---- set-up -----------------------------------------------------------------------------------

void GameManager::OnCreate() {
  if (!Instance) Instance = this;
  auto& time = world().time();
  time.targetFrameRate = 60;
  time.vSyncCount = 0;

  currentLevel = Prefs::GetInt(CURRENT_LEVEL);
  // Up to 10 the saved level number is itself the layout index. Above that the index comes from
  // LevelToPlay, or from the shop when a randomized battle is already under way, so that a retry
  // gets the same layout.
  if (currentLevel > 10) {
    currentLevel = Prefs::GetInt(PrefKeys::LevelToPlay);
    engine::Log::Info("battle", "My current level in GAME is {0}", currentLevel);
    // Without the shop a retry cannot keep its layout; the level from the menu still plays.
    if (Shop* shop = Require(Shop::Instance, "battle")) {
      if (shop->currentLevelAfterRandomization != 0) currentLevel = shop->currentLevelAfterRandomization;
      else shop->currentLevelAfterRandomization = currentLevel;
    }
  }
  // Must run before the steps below, because it sets demonBar; when no layout is found they skip
  // the bar.
  LevelSetup();

  // The bar gets a material of its own so that filling it changes no other renderer.
  if (auto* bar = demonBar.get()) {
    bar->CopyMaterial();
    mat = bar->material();
  }
  // Laid out for the screen first: until the UI's first layout an element is not yet where it shows.
  if (auto* banner = waveCompleted.get()) {
    world().Get<engine::ui::UiSystem>().LayOutBranch(*banner);
    waveCompletedPosForAnimation = banner->transform().position();
  }
  if (auto* bar = demonBar.get()) {
    engine::Vec3 p = bar->transform().position();
    // Only x and y are kept, as the target is a point in the battle's plane.
    SoulStonePos = {p.x, p.y};
  }
}

void GameManager::LevelSetup() {
  // An index outside the list, or an empty entry in it, leaves the battle without a layout, and
  // health and throne are not filled in.
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size()) || !levels[currentLevel]) {
    engine::Log::Error("battle", "no layout for level {0} ({1} layouts authored)", currentLevel, levels.size());
    return;
  }
  engine::GameObject& layout = world().Clone(levels[currentLevel]->gameObject());
  SetDummyData(engine::Random::Range(0, 5));
  LevelManager* level = layout.GetComponent<LevelManager>();
  demonBar = level->demonBarFill;
  // Health upgrades are bought in the menu; a saved count beyond reason is held at 100.
  int healthUpgrades = std::clamp(Prefs::GetInt(PrefKeys::SkillTreeHP), 0, 100);
  // With a base of 100, 20 per upgrade and 3 upgrades the battle starts at 160; a saved count of
  // 250 counts as 100 upgrades.
  playerHealth = level->playerHealth + healthPerUpgrade * healthUpgrades;
  playerHealthText = level->playerHealthText;
  throne = level->throne;
  // The normal picture is remembered here, before any hit can swap it, and HitEffect puts this one
  // back.
  throneImage = throne ? throne->sprite : nullptr;
  throneWhite = level->whiteThrone;
  if (auto* label = playerHealthText.get()) label->text = std::to_string(playerHealth);
}

void GameManager::SetDummyData(int id) {
  Shop* shop = Require(Shop::Instance, "battle");
  // A value of 0 marks a fixed level, which keeps its authored waves. OnCreate stores the
  // randomized level in the shop before LevelSetup, so the mark is already there when this runs.
  if (!shop || shop->currentLevelAfterRandomization == 0) return;
  engine::Log::Info("battle", "WE ARE GETTING RANDOM VALUES");
  DummyProgression* d = dummyProgression.get();
  if (!d) return;
  const std::vector<WavesSetting>* lists[] = {&d->wavesSettings1, &d->wavesSettings2, &d->wavesSettings3,
                                              &d->wavesSettings4, &d->wavesSettings5};
  // The id indexes the five lists above; anything outside 0 to 4 leaves the spawner as it is.
  if (id < 0 || id > 4) return;
  EnemySpawner* spawner = Require(EnemySpawner::Instance, "battle");
  if (!spawner) return;
  // The list is copied into the spawner, so the authored lists stay unchanged, and this happens
  // before the start so that the wave runs on the new list.
  spawner->wavesSetting = *lists[id];
  spawner->StartRandomization();
}

void GameManager::OnFirstFrame() {
  // The lessons belong to the first three battles. A player who reached a later level without
  // finishing them (the menu's level skip) would meet a bow that never frees: the tutorial ends.
  if (!TutorialDone() && currentLevel > kLastTutorialLevel) {
    engine::Log::Info("battle", "level {0} has no lesson: the tutorial ends here", currentLevel);
    Prefs::SetInt(PrefKeys::Tutorial, 1);
  }
  // Read after the step above may have ended the tutorial, so a player past the lessons gets the
  // normal set-up in this same frame.
  bool normal = TutorialDone();
  auto& time = world().time();
  if (normal) {
    if (auto* t = tutorialData.get()) t->gameObject().SetActive(false);
    time.timeScale = 1;
    engine::SetShown(switchButton, true);
    ShowCardGenerator(true);
    // The generator is shown before its card making is started; PauseButton resumes in the same
    // order.
    if (auto* g = skillCardGenerator.get())
      if (auto* skills = g->GetComponent<Skills>()) skills->StartGeneratingCard();
    engine::SetShown(WaveText, true);
    engine::SetShown(textShadow, true);
    engine::SetShown(pauseButton, true);
    engine::SetShown(restartButton, true);
    engine::SetShown(fightText, true);
    redGemsCount = 0;
    tutorialPlayed = true;
  } else {
    // The tutorial sets its own speeds, but a battle entered with time stopped (retrying a lost
    // tutorial battle) would never start: nothing of the tutorial runs on stopped time.
    if (time.timeScale == 0) time.timeScale = 1;
    if (auto* t = tutorialData.get()) t->gameObject().SetActive(true);
    engine::SetShown(switchButton, false);
    if (currentLevel == 1 || currentLevel == 2) ShowCardGenerator(true);
    // The lessons add to the screen step by step: battle 0 has neither gem counter nor wave text,
    // battle 1 brings the cards and the wave text, and battle 2 no longer hides the gem counter.
    if (currentLevel == 0 || currentLevel == 1) engine::SetShown(redGemsHolder, false);
    if (currentLevel == 0) {
      engine::SetShown(WaveText, false);
      engine::SetShown(textShadow, false);
    } else if (currentLevel == 1 || currentLevel == 2) {
      engine::SetShown(WaveText, true);
      engine::SetShown(textShadow, true);
    }
    engine::SetShown(pauseButton, false);
    engine::SetShown(restartButton, false);
    engine::SetShown(fightText, false);
    // A lesson starts with 10 gems, a normal battle with 0; the label is written further down for
    // both cases.
    redGemsCount = 10;
    tutorialPlayed = false;
    tutorial = true;
  }
  float p = std::clamp(static_cast<float>(progressCount) / static_cast<float>(totalSoulsToDemon), 0.0f, 1.0f);
  // The bar starts from the authored progressCount; a share of 0 is set at once instead of being
  // animated.
  StartFill(p, 0.2f);
  SetText(redGemsText, std::to_string(redGemsCount));
  // A battle loaded while the app was away opens paused.
  TakeAppRequests();
}

void GameManager::OnFrame() { TakeAppRequests(); }

void GameManager::TakeAppRequests() {
  engine::Lifecycle& app = world().Get<engine::Lifecycle>();
  // Both requests are taken before either is tested, so that one arriving together with the other
  // does not stay pending and pause the battle again later.
  const bool paused = app.TakePauseRequest();
  const bool back = app.TakeBackRequest();  // a battle keeps the back key: it never leaves the app
  if (paused || back) PauseForTheApp();
}

void GameManager::PauseForTheApp() {
  // An open panel means the battle is already paused: saving again would replace the speed to
  // return to with 0. After the end the time scale belongs to the closing panels.
  if (ended_ || engine::IsShown(pausePanel)) return;
  // A value of 0 or more tells PauseButton that the app made this pause. A battle running at 1.25
  // thus comes back at 1.25, and one whose time was stopped stays stopped.
  appResumeTimeScale_ = world().time().timeScale;
  appResumeCards_ = engine::IsShown(skillCardGenerator);
  world().time().timeScale = 0;
  ShowCardGenerator(false);
  engine::SetShown(pausePanel, true);
  engine::Log::Info("battle", "paused for the app");
}

void GameManager::OnDestroyed() {
  if (Instance.get() == this) Instance = nullptr;
}

void GameManager::ShowCardGenerator(bool shown) { engine::SetShown(skillCardGenerator, shown); }

// ---- health -----------------------------------------------------------------------------------

void GameManager::getHit(int value, float waitTime) {
  playerHealth -= value;
  if (playerHealth < 0) {
    playerHealth = 0;
    LevelFail();
  }
  // Written after the clamp above, so a hit of 25 on 20 health shows 0 and not -5.
  if (auto* label = playerHealthText.get()) label->text = std::to_string(playerHealth);
  StartRoutine(HitEffect(waitTime));
}

engine::Routine GameManager::HitEffect(float waitTime) {
  // This wait is in scaled time, so the flash keeps step with a battle that is sped up or paused.
  co_await engine::WaitSeconds{waitTime};
  LightImpactHaptic();
  if (auto* t = throne.get()) t->sprite = throneWhite;
  // Real time: the blow that loses the battle stops time, and a scaled wait would then hold the
  // throne white behind the panel (a pause mid-flash too).
  co_await engine::WaitRealSeconds{0.05f};
  // Restores the picture saved by LevelSetup instead of the one found before the flash. With
  // overlapping hits the one found could already be the white one, and the throne would stay
  // white.
  if (auto* t = throne.get()) t->sprite = throneImage;
}

// ---- waves and the end of a battle ------------------------------------------------------------

void GameManager::WaveComplete() {
  // The wave is over only when its last enemy has left the list; earlier calls do nothing.
  if (!enemiesThisWave.empty()) return;
  if (auto* a = Audio()) a->PopUpSoundPlay();
  // The banner must be shown before the spawner is called: after the last wave StartNewWave leads
  // to LevelComplete, which hides it again. In the other order it would stay up over the end of
  // the battle.
  engine::SetShown(waveCompleted, true);
  engine::Log::Info("battle", "Wave Completed");
  if (EnemySpawner* spawner = Require(EnemySpawner::Instance, "battle")) spawner->StartNewWave();
}

void GameManager::LevelComplete() {
  // Set first, so that leaving the app during the delay below or behind the panel no longer opens
  // the pause panel.
  ended_ = true;
  WaveCompleteOff();
  engine::SetShown(pauseButton, false);
  engine::SetShown(restartButton, false);
  // Back to normal speed so that the delay below lasts its 1.2 seconds even when the battle was
  // running at 1.25.
  world().time().timeScale = 1;
  if (auto* t = tutorialData.get()) t->gameObject().SetActive(false);
  if (Shop* shop = Require(Shop::Instance, "battle")) {
    // The scaling step must come before the reset below, because the stored level is what tells a
    // randomized win from a fixed one.
    if (shop->currentLevelAfterRandomization != 0)
      if (EnemyUpgrades* upgrades = Require(EnemyUpgrades::Instance, "battle")) upgrades->UpdateHealth();
    shop->currentLevelAfterRandomization = 0;
  }
  Invoke("LevelCompleteWithDelay", 1.2f);
}

void GameManager::LevelFail() {
  ended_ = true;
  FailureHaptic();
  if (auto* a = Audio()) a->LoseSound();
  // The controller is switched off as well as time being stopped, since stopped time alone does
  // not keep a component from reading input.
  if (auto* c = Require(Controller::instance, "battle")) c->SetEnabled(false);
  ShowCardGenerator(false);
  world().time().timeScale = 0;
  engine::SetShown(levelFailedPanel, true);
}

void GameManager::Restart() {
  if (auto* a = Audio()) a->ClickSound();
  // The shop's randomized level is left as it is here, so OnCreate of the new battle chooses the
  // same layout again.
  world().Get<engine::SceneManager>().LoadScene(2);
}

void GameManager::BackToMenu() {
  if (auto* a = Audio()) a->ClickSound();
  world().Get<engine::SceneManager>().LoadScene(1);
  Prefs::SetInt(PrefKeys::LevelToPlay, 1);
}

void GameManager::CompleteLevel() {
  if (auto* a = Audio()) a->ClickSound();
  world().Get<engine::SceneManager>().LoadScene(1);
}

void GameManager::PauseButton(int id) {
  if (auto* a = Audio()) a->ClickSound();
  // The id doubles as the time scale, 0 to pause and 1 to resume. This branch handles only a
  // resume after PauseForTheApp, recognised by a saved scale of 0 or more.
  if (id != 0 && appResumeTimeScale_ >= 0) {
    // Back from a pause the app made: the battle as it was, not the pause button's resume.
    world().time().timeScale = appResumeTimeScale_;
    // Back to -1, meaning nothing saved, so that the next resume takes the ordinary path below.
    appResumeTimeScale_ = -1;
    // Cards return only if they were shown when the app paused, since a lesson may have had them
    // hidden.
    if (appResumeCards_) {
      ShowCardGenerator(true);
      if (auto* g = skillCardGenerator.get())
        if (auto* skills = g->GetComponent<Skills>()) skills->StartGeneratingCard();
    }
    return;
  }
  // A pause the player makes drops any speed saved for the app, so its resume runs at normal
  // speed.
  if (id == 0) appResumeTimeScale_ = -1;
  world().time().timeScale = static_cast<float>(id);
  // Resuming runs at normal speed, so the speed button shows normal speed again.
  if (id != 0 && speedIncrease) {
    speedIncrease = false;
    if (auto* img = speedButton.get()) img->sprite = oneXspeed;
  }
  if (id == 0) {
    ShowCardGenerator(false);
  } else {
    ShowCardGenerator(true);
    if (auto* g = skillCardGenerator.get())
      if (auto* skills = g->GetComponent<Skills>()) skills->StartGeneratingCard();
  }
}

void GameManager::ChangeSpeed() {
  auto& time = world().time();
  // The flag, the time scale and the button's picture change together; PauseButton relies on the
  // flag to know whether the picture must be put back.
  if (speedIncrease) {
    speedIncrease = false;
    time.timeScale = 1;
    if (auto* img = speedButton.get()) img->sprite = oneXspeed;
  } else {
    speedIncrease = true;
    time.timeScale = 1.25f;
    if (auto* img = speedButton.get()) img->sprite = onePointTwoXspeed;
  }
}

void GameManager::PrivacyPolicy(std::string URL) { engine::OpenUrl(URL); }

void GameManager::WaveCompletedAnimation() {
  // The target is the resting point of the wave banner, taken in OnCreate and renewed by FitCamera
  // when the screen changes.
  if (auto* banner = waveCompleted.get())
    engine::Tween::Move(*banner, waveCompletedPosForAnimation, 1.0f)
        .SetEase(engine::Ease::InExpo)
        .SetDelay(0.5f)
        .OnComplete([self = engine::Ref<GameManager>(this)] {
          // The tween may outlive this manager when the scene changes, so the callback holds a Ref
          // and checks it before use.
          if (auto* gm = self.get()) gm->WaveCompleteOff();
        });
}

void GameManager::ReadyAnimation() {
  // This banner flies to the same point as the wave banner, not to a place of its own.
  if (auto* banner = ready.get())
    engine::Tween::Move(*banner, waveCompletedPosForAnimation, 1.0f)
        .SetEase(engine::Ease::InExpo)
        .SetDelay(0.5f)
        .OnComplete([self = engine::Ref<GameManager>(this)] {
          if (auto* gm = self.get()) gm->ReadyOff();
        });
}

void GameManager::WaveCompleteOff() { engine::SetShown(waveCompleted, false); }
void GameManager::ReadyOff() { engine::SetShown(ready, false); }
void GameManager::WaveCompletedFinalyy(int) {}

void GameManager::ResetCardData() {
  SelectedCard = nullptr;
  CardID = 0;
  useCard = false;
}

void GameManager::LightImpactHaptic() { engine::Haptics::Play(engine::HapticPattern::LightImpact); }
void GameManager::HeavyImpactHaptic() { engine::Haptics::Play(engine::HapticPattern::HeavyImpact); }
void GameManager::SuccessHaptic() { engine::Haptics::Play(engine::HapticPattern::Success); }
void GameManager::FailureHaptic() { engine::Haptics::Play(engine::HapticPattern::Failure); }

// ---- soul energy and demon form ---------------------------------------------------------------

float GameManager::fill() const { return mat ? mat->GetFloat(kFillAmount) : 0.0f; }
void GameManager::SetFill(float value) {
  if (mat) mat->SetFloat(kFillAmount, value);
}

void GameManager::ProgressBarUpdate() {
  engine::Log::Info("battle", "I am here");
  // Counts every soul, including those that arrive in demon form, whereas progressCount stops at
  // the full bar.
  soulsCounted += 1;
  // While the bar is full the demon form is running: further souls add nothing until
  // FillBackToZero sets the count to 0, so the form cannot be started twice.
  if (progressCount >= totalSoulsToDemon) return;
  progressCount += 1;
  StartFill(std::clamp(static_cast<float>(progressCount) / static_cast<float>(totalSoulsToDemon), 0.0f, 1.0f),
            0.2f);
  if (progressCount == totalSoulsToDemon) {
    // Must be set before the routine starts, because the routine counts this field down and ends
    // when it reaches 0.
    timeUsedForDemon = static_cast<float>(totalDemonTime);
    if (auto* c = Require(Controller::instance, "battle")) c->ChangeState();
    StartRoutine(FillBackToZero(timeUsedForDemon));
  }
}

void GameManager::StartFill(float targetFill, float duration) {
  // Two fills would overwrite each other's value each frame, so the old one is stopped first. The
  // new one starts from wherever the bar stands.
  StopRoutine(currentFillRoutine);
  currentFillRoutine = StartRoutine(FillOverTime(targetFill, duration));
}

engine::Routine GameManager::FillOverTime(float target, float duration) {
  float start = fill();
  float elapsed = 0;
  // A target above 0 keeps the loop running after the duration, holding the bar at the target
  // until the next StartFill or FillBackToZero stops it. A target of 0 skips the loop and is set
  // at once.
  while (target > 0) {
    elapsed += world().time().deltaTime;
    // Going from 0.2 to 0.4 in 0.2 seconds, the bar stands at 0.3 after 0.1 seconds; the clamp
    // keeps a long frame from overshooting.
    SetFill(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  SetFill(target);
  currentFillRoutine = {};
}

engine::Routine GameManager::FillBackToZero(float duration) {
  engine::SetShown(demonShade, true);
  // Gives the last soul's fill, which also takes 0.2 seconds, time to reach the top before the bar
  // starts to drain.
  co_await engine::WaitSeconds{0.2f};
  // Without this stop the fill routine would go on writing its target and fight the draining
  // below.
  StopRoutine(currentFillRoutine);
  float start = fill();
  while (timeUsedForDemon > 0) {
    timeUsedForDemon -= world().time().deltaTime;
    // With a duration of 10, 4 seconds left and a start of 1 the bar shows 0.4; the clamp keeps
    // the last step, which may go below 0, at empty.
    SetFill(start * std::clamp(timeUsedForDemon / duration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  engine::SetShown(demonShade, false);
  // From here on souls count towards the next demon form again.
  progressCount = 0;
  // The second of the two calls for one demon form; ProgressBarUpdate makes the first when the bar
  // fills.
  if (auto* c = Require(Controller::instance, "battle")) c->ChangeState();
}

void GameManager::ResetFill() { SetFill(0); }
// Takes the share as a whole number: 0 empties the bar and 1 fills it.
void GameManager::FillForTutorial(int id) { SetFill(static_cast<float>(id)); }

// The middle argument has no part in the result: 30 of 120 gives 0.25, and values outside the
// range are held at 0 or 1. The maximum must not be 0.
float GameManager::ProgressBar(float x, float, float max) const { return std::clamp(x / max, 0.0f, 1.0f); }

void GameManager::SwitchButton() {
  if (auto* a = Audio()) a->ClickSound();
  auto* animator = switchButton ? switchButton->GetComponent<engine::Animator>() : nullptr;
  if (switchButtonPressed) {
    switchButtonPressed = false;
    if (animator) animator->SetBool("Shift", false);
  } else {
    TutorialData* t = tutorialData.get();
    // Until step 8 of the tutorial is done, a press that opens the ability row also hides the
    // button and lets the tutorial check its current step.
    if (!TutorialDone() && t && !t->step8Completed) {
      engine::SetShown(switchButton, false);
      t->CheckTutorialValues(t->currentStep);
    }
    switchButtonPressed = true;
    if (animator) animator->SetBool("Shift", true);
  }
  // Must follow the change of switchButtonPressed, from which TurnCardRows and SwitchHelper decide
  // which row goes and which comes.
  TurnCardRows();
}

void GameManager::TurnCardRows() {
  // Presses may come faster than the turns: every press starts from wherever the rows are, so
  // the last press always ends with its row shown and facing the player.
  engine::GameObject* outgoing = (switchButtonPressed ? skillCardHolder : abilityCardHolder).get();
  engine::GameObject* incoming = (switchButtonPressed ? abilityCardHolder : skillCardHolder).get();
  // Old turns are ended on both rows, so neither an earlier rotation nor its completion callback
  // can interfere with this press.
  for (engine::GameObject* row : {outgoing, incoming})
    if (row) engine::Tween::KillAll(*row);
  // Pressed twice quickly, the second press finds its outgoing row, the abilities, not yet shown.
  // It takes the other branch and turns the skill row back from its present angle.
  if (outgoing && outgoing->activeSelf()) {
    engine::Tween::Rotate(*outgoing, kRowTurnedAway, kRowTurnSeconds)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<GameManager>(this)] {
          if (auto* gm = self.get()) gm->SwitchHelper();
        });
  } else {
    SwitchHelper();  // the row to show is still in view (turning out): it turns back
  }
}

void GameManager::SwitchHelper() {
  engine::GameObject* shown = (switchButtonPressed ? abilityCardHolder : skillCardHolder).get();
  // Must be read before the rows are shown and hidden below, since afterwards the row is active in
  // either case.
  bool comesIn = shown && !shown->activeSelf();
  engine::SetShown(skillCardHolder, !switchButtonPressed);
  engine::SetShown(abilityCardHolder, switchButtonPressed);
  if (!shown) return;
  // The row shown turns to face the player: from edge-on when it comes in, else from where it is.
  if (comesIn) shown->transform().SetRotation(engine::Quat::Euler(kRowTurnedAway));
  engine::Tween::Rotate(*shown, engine::Vec3{0, 0, 0}, kRowTurnSeconds).SetUpdate(true);
}

void GameManager::OnCompleteSwitchOn() {
  auto* button = switchButton.get();
  // The turn is applied to the button's first child, so a button without children is left alone.
  if (!button || button->transform().children().empty()) return;
  engine::GameObject& child = *button->transform().children().front();
  child.SetActive(true);
  engine::Tween::LocalRotate(child, engine::Vec3{90, 0, 0}, 0.2f);
}

void GameManager::OnCompleteSwitchOff() {
  auto* button = switchButton.get();
  if (!button || button->transform().children().empty()) return;
  button->transform().children().front()->SetActive(false);
  engine::Tween::Rotate(*button, engine::Vec3{0, 0, 0}, 0.2f);
}

// ---- rewards and red gems ---------------------------------------------------------------------

void GameManager::LevelCompleteWithDelay() {
  SuccessHaptic();
  if (Prefs::GetInt(PrefKeys::FirstDemon) == 0) Prefs::SetInt(PrefKeys::FirstDemon, 1);
  if (auto* a = Audio()) a->WinSound();
  if (auto* c = Require(Controller::instance, "battle")) c->SetEnabled(false);
  ShowCardGenerator(false);
  // The reward text is the difference between two saved balances, so it includes the coins
  // GetCards adds and shows +0 when there is no shop to pay them.
  int balanceBefore = Prefs::GetInt(Shop::COINS);
  if (Shop* shop = Require(Shop::Instance, "battle")) shop->AddCoins(100);
  // Must come before the level number is raised below, because GetCards recognises the first win
  // by a saved level of 0.
  GetCards();
  SetText(rewardCoins, "+" + std::to_string(Prefs::GetInt(Shop::COINS) - balanceBefore));
  engine::SetShown(levelCompletePanel, true);
  Prefs::SetInt(CURRENT_LEVEL, Prefs::GetInt(CURRENT_LEVEL) + 1);
  // Time was kept running until now for the delayed call; from here the battle stands still behind
  // the panel.
  world().time().timeScale = 0;
}

void GameManager::GetCards() {
  // Without the shop nothing can be paid, so the panel shows no cards won.
  Shop* shop = Require(Shop::Instance, "battle");
  if (!shop) return;
  // Tests the saved progress rather than currentLevel, which can be a randomized layout index.
  if (Prefs::GetInt(CURRENT_LEVEL) == 0) {
    shop->UpdateCollectedCards(1, 10);
    shop->AddCoins(400);
    shop->UpdateCollectedCards(4, 10);
    engine::SetShown(commonCard, true);
    engine::SetShown(legendCard, true);
    CardsDataUpdate(10, 0, 0, 10);
  } else {
    shop->UpdateCollectedCards(1, 4);
    shop->UpdateCollectedCards(2, 4);
    shop->UpdateCollectedCards(3, 2);
    engine::SetShown(commonCard, true);
    engine::SetShown(rareCard, true);
    engine::SetShown(epicCard, true);
    // Card 2 is the rare card and card 3 the epic one: each picture shows what it was paid.
    CardsDataUpdate(4, 2, 4, 0);
  }
}

// The order here is common, epic, rare, legend, which differs from the card ids, where 2 is rare
// and 3 epic. Swapped arguments would still compile and show wrong counts.
void GameManager::CardsDataUpdate(int Common, int Epic, int Rare, int Legend) {
  SetText(common, "x" + std::to_string(Common));
  SetText(epic, "x" + std::to_string(Epic));
  SetText(rare, "x" + std::to_string(Rare));
  SetText(legend, "x" + std::to_string(Legend));
}

void GameManager::UpdateRedGems() {
  engine::Log::Info("battle", "YOu GoT FirE StOnE");
  redGemsCount += 1;
  SetText(redGemsText, std::to_string(redGemsCount));
}

void GameManager::RemoveRedGems(int price) {
  // Expects a price no greater than redGemsCount, as the subtraction has no lower limit.
  redGemsCount -= price;
  SetText(redGemsText, std::to_string(redGemsCount));
}

// ---- report -----------------------------------------------------------------------------------

void GameManager::Report(engine::Json& out) const {
  out["playerHealth"] = playerHealth;
  out["currentLevel"] = currentLevel;
  // The saved progress, which differs from currentLevel above once levels past 10 are played from
  // other layouts.
  out["levelNumber"] = Prefs::GetInt(CURRENT_LEVEL);
  out["coins"] = Prefs::GetInt(Shop::COINS);
  const char* result = "running";
  // The result is read from the panels, so a won battle still reports "running" during the 1.2
  // seconds before its panel opens.
  if (levelCompletePanel && levelCompletePanel->activeInHierarchy()) result = "won";
  else if (levelFailedPanel && levelFailedPanel->activeInHierarchy()) result = "lost";
  out["result"] = result;
  out["redGems"] = redGemsCount;
  out["demonFill"] = fill();
  out["soulsCounted"] = soulsCounted;
  out["shotsHit"] = shotsHit;
  // Each stone on its way adds itself (Gem); none on the way reads 0.
  if (!out.contains("stonesInFlight")) out["stonesInFlight"] = 0;
}

}  // namespace game
