#pragma once
// The hub of a battle: level choice and layout, player health and the throne's flash, waves
// ending, the won and lost sequences, pause and speed, the demon bar and demon time, the
// card-row switch, the rewards and the red-gem counter.
#include <string>
#include <vector>

#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/LevelManager.h"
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

class GameManager : public engine::Behaviour, public engine::Reporter {
 public:
  static engine::Ref<GameManager> Instance;
  static constexpr const char* CURRENT_LEVEL = "levelNumber";

  // Level and layout.
  int currentLevel = 0;
  std::vector<engine::Ref<LevelManager>> levels;
  engine::Ref<DummyProgression> dummyProgression;
  int playerHealth = 0;
  engine::Ref<engine::TextLabel> playerHealthText;
  engine::Ref<engine::SpriteRenderer> throne;
  const engine::Sprite* throneImage = nullptr;
  const engine::Sprite* throneWhite = nullptr;

  // Waves and banners.
  std::vector<engine::ObjectRef> enemiesThisWave;
  engine::Ref<engine::ui::Text> waveNumberText;
  engine::ObjectRef waveCompleted;
  engine::Vec3 waveCompletedPosForAnimation{};
  engine::ObjectRef ready;

  // The pending card selection, shared by both player forms.
  bool useCard = false;
  engine::ObjectRef SelectedCard;
  int CardID = 0;

  // Red gems and the fire ability.
  int redGemsCount = 0;
  engine::Ref<engine::ui::Text> redGemsText;
  engine::ObjectRef redGemsHolder;
  engine::Ref<SkillCard> fireAbility;
  engine::Vec2 redGemPos{};
  engine::Vec2 SoulStonePos{};

  // Soul bar and demon time.
  int progressCount = 0;
  int totalSoulsToDemon = 5;
  int totalDemonTime = 0;
  float timeUsedForDemon = 0;
  engine::Ref<engine::SpriteRenderer> demonBar;
  engine::MaterialPtr mat;  ///< the bar's own copy, shared with nothing else
  engine::RoutineHandle currentFillRoutine;
  engine::ObjectRef demonShade;
  engine::ObjectRef switchButton;
  bool switchButtonPressed = false;
  engine::ObjectRef skillCardHolder, abilityCardHolder;

  // Rewards of a won level.
  engine::ObjectRef commonCard, rareCard, epicCard, legendCard;
  engine::Ref<engine::ui::Text> common, rare, epic, legend;
  engine::ObjectRef levelCompletePanel;
  engine::ObjectRef levelFailedPanel;
  /// The coins the win pays, "+N", on the level-complete panel.
  engine::Ref<engine::ui::Text> rewardCoins;

  // Tutorial and controls.
  engine::Ref<TutorialData> tutorialData;
  bool tutorial = false;
  bool tutorialPlayed = true;
  engine::ObjectRef skillCardGenerator;
  engine::ObjectRef pauseButton, restartButton;
  engine::ObjectRef fightText, WaveText, textShadow;
  engine::Ref<engine::ui::Image> speedButton;
  const engine::Sprite* oneXspeed = nullptr;
  const engine::Sprite* onePointTwoXspeed = nullptr;
  bool speedIncrease = false;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void LevelSetup();
  void SetDummyData(int id);

  void getHit(int value, float waitTime);
  engine::Routine HitEffect(float waitTime);
  void WaveComplete();
  void LevelComplete();
  void LevelFail();
  void Restart();
  void BackToMenu();
  void CompleteLevel();
  void PauseButton(int id);
  void ChangeSpeed();
  void PrivacyPolicy(std::string URL);
  void WaveCompletedAnimation();
  void ReadyAnimation();
  void WaveCompleteOff();
  void ReadyOff();
  void WaveCompletedFinalyy(int id);
  void ResetCardData();

  void LightImpactHaptic();
  void HeavyImpactHaptic();
  void SuccessHaptic();
  void FailureHaptic();

  // Soul energy and demon form.
  void ProgressBarUpdate();
  void StartFill(float targetFill, float duration);
  engine::Routine FillOverTime(float target, float duration);
  engine::Routine FillBackToZero(float duration);
  void ResetFill();
  void FillForTutorial(int id);
  float ProgressBar(float x, float min, float max) const;
  void SwitchButton();
  void SwitchHelper();
  void OnCompleteSwitchOn();
  void OnCompleteSwitchOff();

  // Rewards and red gems.
  void LevelCompleteWithDelay();
  void GetCards();
  void CardsDataUpdate(int Common, int Epic, int Rare, int Legend);
  void UpdateRedGems();
  void RemoveRedGems(int price);

  /// The fill fraction of the demon bar (its own material's "_FillAmount").
  float fill() const;
  void SetFill(float value);

  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<GameManager>& r);

 private:
  void ShowCardGenerator(bool shown);
};

}  // namespace game
