#pragma once
// The hub of a battle: level choice and layout, player health and the throne's flash, waves
// ending, the won and lost sequences, pause and speed, the demon bar and demon time, the
// card-row switch, the rewards and the red-gem counter.
#include <string>
#include <vector>

#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/LevelManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class SkillCard;
class TutorialData;

/// The battle manager: one per battle scene, reached through `Instance`.
class GameManager : public engine::Behaviour, public engine::Reporter {
 public:
  /// The loaded battle's manager: the first one created while none is alive.
  static engine::Ref<GameManager> Instance;
  /// Preference key of the levels won (int, "levelNumber").
  /// The last level index that gives a tutorial lesson (battles 0, 1 and 2).
  static constexpr int kLastTutorialLevel = 2;
  static constexpr const char* CURRENT_LEVEL = PrefKeys::LevelNumber;

  // Level and layout.
  int currentLevel = 0;                            ///< level index in play, chosen at creation
  std::vector<engine::Ref<LevelManager>> levels;   ///< one layout template per level index (0..10)
  engine::Ref<DummyProgression> dummyProgression;  ///< the wave lists of randomized levels
  int playerHealth = 0;                            ///< health left, whole points; from the layout at creation
  /// Health points added at the start of a battle per skill-tree health upgrade bought
  /// ("SkillTree_HP"). Authored, default 0.
  int healthPerUpgrade = 0;
  engine::Ref<engine::TextLabel> playerHealthText;  ///< shows playerHealth (the layout's)
  engine::Ref<engine::SpriteRenderer> throne;       ///< the layout's throne
  const engine::Sprite* throneImage = nullptr;      ///< the throne's own picture
  const engine::Sprite* throneWhite = nullptr;      ///< the picture of the hit flash

  // Waves and banners.
  /// Every enemy cloned for the current wave, shown or not; each removes itself when it dies.
  std::vector<engine::ObjectRef> enemiesThisWave;
  engine::Ref<engine::ui::Text> waveNumberText;  ///< the wave counter "Wave n/N", written by the spawner
  engine::ObjectRef waveCompleted;               ///< the wave-completed banner
  engine::Vec3 waveCompletedPosForAnimation{};   ///< where both banners move to: waveCompleted's start
  engine::ObjectRef ready;                       ///< the ready banner

  // The pending card selection, shared by both player forms.
  bool useCard = false;            ///< a card shot is armed
  engine::ObjectRef SelectedCard;  ///< the armed battle card; empty: none
  int CardID = 0;                  ///< index of the armed card's shot template

  // Red gems and the fire ability.
  int redGemsCount = 0;                       ///< red gems held: 0 at a normal start, 10 in a tutorial battle
  engine::Ref<engine::ui::Text> redGemsText;  ///< shows redGemsCount
  engine::ObjectRef redGemsHolder;            ///< the red-gem counter group
  engine::Ref<SkillCard> fireAbility;         ///< the fire ability card that fire stones switch on
  engine::Vec2 redGemPos{};                   ///< world point fire stones fly to (the red-gem counter)
  engine::Vec2 SoulStonePos{};                ///< world point soul stones fly to (the demon bar)

  // Soul bar and demon time.
  int progressCount = 0;       ///< souls toward the next demon form, 0..totalSoulsToDemon
  int totalSoulsToDemon = 5;   ///< souls that start the demon form (not authored)
  /// Soul stones that reached the bar in this battle, also those ignored during demon time (report).
  int soulsCounted = 0;
  int totalDemonTime = 0;      ///< seconds of demon form (authored); 0.2 s more pass before the drain
  float timeUsedForDemon = 0;  ///< seconds of demon time left
  engine::Ref<engine::SpriteRenderer> demonBar;          ///< the layout's demon bar
  engine::MaterialPtr mat;                               ///< the bar's own copy, shared with nothing else
  engine::RoutineHandle currentFillRoutine;              ///< the running fill animation, or none
  engine::ObjectRef demonShade;                          ///< shade shown during demon time
  engine::ObjectRef switchButton;                        ///< the card-row switch (animation bool "Shift")
  bool switchButtonPressed = false;                      ///< the ability-card row is the one shown
  engine::ObjectRef skillCardHolder, abilityCardHolder;  ///< the element-card row, the ability-card row

  /// Player shots that struck an enemy in this battle (count; the report's "shotsHit").
  int shotsHit = 0;

  // Rewards of a won level.
  engine::ObjectRef commonCard, rareCard, epicCard, legendCard;  ///< reward card pictures on the panel
  engine::Ref<engine::ui::Text> common, rare, epic, legend;      ///< their counts, "x4" and so on
  engine::ObjectRef levelCompletePanel;                          ///< shown when a level is won
  engine::ObjectRef levelFailedPanel;                            ///< shown when a level is lost
  /// The coins the win pays, "+N", on the level-complete panel.
  engine::Ref<engine::ui::Text> rewardCoins;

  // Tutorial and controls.
  engine::Ref<TutorialData> tutorialData;        ///< the battle tutorial, shown only while "Tutorial" reads 0
  bool tutorial = false;                         ///< this battle started as a tutorial battle
  bool tutorialPlayed = true;                    ///< false when this battle started as a tutorial battle
  engine::ObjectRef skillCardGenerator;          ///< carries the card generator (Skills)
  engine::ObjectRef pauseButton, restartButton;  ///< hidden in tutorial battles and once won
  /// The pause panel: the pause button opens it, and so do the back key and the app leaving the
  /// foreground or losing the focus.
  engine::ObjectRef pausePanel;
  engine::ObjectRef fightText, WaveText, textShadow;  ///< the fight caption, the wave caption, its shadow
  engine::Ref<engine::ui::Image> speedButton;         ///< the speed button's picture
  const engine::Sprite* oneXspeed = nullptr;          ///< speed picture at time scale 1
  const engine::Sprite* onePointTwoXspeed = nullptr;  ///< speed picture at time scale 1.25
  bool speedIncrease = false;                         ///< raised speed (1.25) is on

  /// Registers, chooses the level, clones its layout and gives the bar its own material.
  void OnCreate() override;
  /// Arranges the UI for a tutorial or a normal battle; a normal one starts card dealing.
  void OnFirstFrame() override;
  /// Clears `Instance` when it is this manager.
  void OnDestroyed() override;
  /// Takes the app's pause and back-key requests (PauseForTheApp).
  void OnFrame() override;

  /// Clones levels[currentLevel] and takes health, throne and demon bar from it.
  void LevelSetup();
  /// On a randomized level: hands wave list `id` (0..4) to the spawner and starts it.
  void SetDummyData(int id);

  /// Loses `value` health (below 0 loses the level) and flashes the throne `waitTime` s later.
  void getHit(int value, float waitTime);
  /// The hit flash: `waitTime` s, light haptic, then 0.05 s of the white throne.
  engine::Routine HitEffect(float waitTime);
  /// Called by each dying enemy: when the wave's list is empty, the next wave (or the win).
  void WaveComplete();
  /// The won level's first half; LevelCompleteWithDelay follows 1.2 s later.
  void LevelComplete();
  /// The lost level: bow off, time stopped, failed panel; nothing is stored.
  void LevelFail();
  /// Reloads the battle (a button).
  void Restart();
  /// Loads the main menu and stores "LevelToPlay" 1 (a button).
  void BackToMenu();
  /// Loads the main menu after a win (a button).
  void CompleteLevel();
  /// 0 pauses (hides the card generator), any other value resumes at that time scale (a button).
  /// After a pause the app made (PauseForTheApp), resuming gives the battle back its own speed
  /// and card dealing as they were: a tutorial lesson's slow motion or held time stays.
  void PauseButton(int id);
  /// The app lost the focus, went to the background or had its back key pressed: pauses as the
  /// pause button does, without its click, and opens the pause panel. Nothing once the battle
  /// is won or lost, or while the panel is open.
  void PauseForTheApp();
  /// Toggles time scale 1 and 1.25 and the speed picture (a button).
  void ChangeSpeed();
  /// Opens `URL` in the system browser (the address is bound in data).
  void PrivacyPolicy(std::string URL);
  /// Moves the wave banner to its rest point over 1 s after 0.5 s, then hides it.
  void WaveCompletedAnimation();
  /// Moves the ready banner the same way, then hides it.
  void ReadyAnimation();
  /// Hides the wave banner.
  void WaveCompleteOff();
  /// Hides the ready banner.
  void ReadyOff();
  /// Does nothing (bound in animation data).
  void WaveCompletedFinalyy(int id);
  /// Clears the pending card selection.
  void ResetCardData();

  void LightImpactHaptic();  ///< plays the light-impact haptic (the hit flash)
  void HeavyImpactHaptic();  ///< plays the heavy-impact haptic (fire-ability impacts)
  void SuccessHaptic();      ///< plays the success haptic (a won level)
  void FailureHaptic();      ///< plays the failure haptic (a lost level)

  // Soul energy and demon form.
  /// Counts a soul (none during demon time); the last one starts the demon form.
  void ProgressBarUpdate();
  /// Replaces the running fill animation by one to `targetFill` (0..1) over `duration` s.
  void StartFill(float targetFill, float duration);
  /// Moves the fill linearly to `target`, then keeps writing it until stopped; a target <= 0 jumps.
  engine::Routine FillOverTime(float target, float duration);
  /// Demon time: shade on, 0.2 s, then the bar drains over `duration` s and the form changes back.
  engine::Routine FillBackToZero(float duration);
  /// Empties the bar (every change of form).
  void ResetFill();
  /// Sets the fill to `id`: 1 full, 0 empty (the tutorial's demon-bar lesson).
  void FillForTutorial(int id);
  /// `x / max` clamped to 0..1; `min` plays no part.
  float ProgressBar(float x, float min, float max) const;
  /// Flips between the element-card and the ability-card rows (a button).
  void SwitchButton();
  /// Shows the row the switch selected and hides the other.
  void SwitchHelper();
  /// Shows the switch's first child and turns it to 90 degrees about x over 0.2 s (animation data).
  void OnCompleteSwitchOn();
  /// Hides the switch's first child and turns the switch back over 0.2 s (animation data).
  void OnCompleteSwitchOff();

  // Rewards and red gems.
  /// The won level's second half: rewards, panel, "levelNumber" + 1, time stopped.
  void LevelCompleteWithDelay();
  /// Pays the level's cards (and the first win's extra 400 coins) and shows them on the panel.
  void GetCards();
  /// Writes the four reward counts on the panel as "x" + count.
  void CardsDataUpdate(int Common, int Epic, int Rare, int Legend);
  /// One more red gem (a fire stone arrived).
  void UpdateRedGems();
  /// Spends `price` red gems (a fire-ability shot); no lower bound.
  void RemoveRedGems(int price);

  /// The fill fraction of the demon bar (its own material's "_FillAmount").
  float fill() const;
  /// Sets the demon bar's fill fraction, 0..1.
  void SetFill(float value);

  /// Adds "playerHealth", "currentLevel", "levelNumber", "coins" and "result" (running, won, lost).
  void Report(engine::Json& out) const override;

  /// Authored fields and the operations data may bind.
  static void Reflect(engine::Reflector<GameManager>& r);

 private:
  void ShowCardGenerator(bool shown);
  /// Takes the app's requests of this frame (platform/device/Lifecycle.h).
  void TakeAppRequests();

  bool ended_ = false;               // won or lost: the end sequence or its panel
  float appResumeTimeScale_ = -1;    // the speed an app pause took away; < 0: none
  bool appResumeCards_ = false;      // the card generator was shown when the app paused
  /// Turns the card row that is out edge-on, then the other in (SwitchHelper).
  void TurnCardRows();
};

}  // namespace game
