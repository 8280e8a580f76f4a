#pragma once
// The main menu (scene 1): the chapter label and its background, the coin balance, the play
// button, the deck, ability and skill-tree features behind their locks, the menu guide (hint
// overlays that walk the player through the features at levels 3 and 4), the not-enough panel,
// the menu music and sounds, and the level-skip control.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Report.h"
#include "platform/anim/Tween.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class DeckUpgradation;
class SkillTreeManager;

class MainMenuManager : public engine::Behaviour, public engine::Reporter {
 public:
  /// The live menu manager; the deck and the skill tree reach the coin label and the
  /// not-enough panel through it.
  static engine::Ref<MainMenuManager> Instance;
  static constexpr const char* COINS = "coins";
  static constexpr const char* CURRENT_LEVEL = "levelNumber";
  /// 1 once the deck step of the guide's first part is done.
  static constexpr const char* TUTORIAL_STEP = "MenuTutorialStep";
  /// The guide: 0 before it, 2 after its deck and ability part, 3 when complete.
  static constexpr const char* MAIN_TUTORIAL = "MainTutorial";
  /// The level a replay after level 10 plays (5 to 10, drawn at each visit).
  static constexpr const char* LEVEL_TO_PLAY = "LevelToPlay";
  /// 0 while the battle tutorial runs (logged by the guide).
  static constexpr const char* TUTORIAL = "Tutorial";
  /// Music switch, 0 = on.
  static constexpr const char* BGM = "BGM";
  /// Effects switch, 0 = on.
  static constexpr const char* SFX = "SFX";
  /// Local position the not-enough panel slides out to when it closes (canvas units).
  static constexpr engine::Vec3 kNotEnoughHidden{0, -635, 0};

  /// Click and upgrade sounds.
  engine::Ref<engine::AudioSource> tapSound, upgradeSound;
  /// The menu music.
  engine::Ref<engine::AudioSource> mainBG;
  /// One background per level index; 0 to 10 are used.
  std::vector<const engine::Sprite*> bgSprites;
  /// The background image.
  engine::Ref<engine::ui::Image> bgHolder;
  /// The coin label.
  engine::Ref<engine::ui::Text> coinText;
  /// Starts a battle.
  engine::Ref<engine::ui::Button> playButton;
  /// Open the deck panel, the ability panel and the skill tree.
  engine::Ref<engine::ui::Button> DeckUpgradationButton, AbilityUpgradationButton, SkillUpgradationButton;
  /// The chapter label, "Chapter: N".
  engine::Ref<engine::ui::Text> ChapterNumber;
  /// The not-enough panel; its first child holds the coins message (child 0) and the cards
  /// message (child 1).
  engine::ObjectRef notEnoughCoins;
  /// Lock overlays of the three feature buttons.
  engine::ObjectRef lockDeck, lockAbility, lockSkillTree;
  /// The skill tree.
  engine::Ref<SkillTreeManager> skillTreeManager;
  /// Every deck entry (deck and ability panels).
  std::vector<engine::Ref<DeckUpgradation>> deckManagers;
  /// Hint overlays of the menu guide.
  engine::ObjectRef DeckUpgradation_Step1, DeckUpgradation_Step2, AbilityUpgradation_Step1,
      AbilityUpgradation_Step2, SKILLUpgradation_Step1, SKILLUpgradation_Step2, SKILLUpgradation_Step3,
      SKILLUpgradation_Step4, CloseStep;
  /// Close buttons of the three panels.
  engine::ObjectRef closeButtonDeck, closeButtonAbility, closeButtonSKill;
  /// The level index the menu works with: the saved level, or the replay level after level 10.
  int currentLevel = 0;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  /// Loads the battle (in the background).
  void PlayButton();
  /// One step of the menu guide; what it does depends on the level and the guide's progress.
  void TutorialStep(int id);
  /// Moves "MainTutorial" on: 0 to 2 with id 2, 2 to 3 with id 3; anything else changes nothing.
  void UpdatePref(int id);
  /// Plays the click sound (when effects are on).
  void TapSound();
  /// Plays the upgrade sound (when effects are on).
  void UpgradeSound();
  /// Refreshes every deck entry.
  void DeckNotifications();
  /// Refreshes the skill tree (for bindings).
  void SkillTreeNotifications();
  /// Slides the not-enough panel out, then hides it and its messages.
  void NotEnoughCoinsOff();
  /// Hides the not-enough panel and both messages (end of the slide).
  void OffPanel();
  /// The deck button: refreshes every deck entry.
  void DeckOn();
  /// The skill-tree button: refreshes the skill tree.
  void SkillTree();
  /// The level-skip control: "levelNumber" + 1 and the chapter label follows.
  void CheatButton();

  /// Shows the not-enough panel with the chosen messages (the panel slides in when it appears).
  void ShowNotEnough(bool coinsMessage, bool cardsMessage);
  /// The chapter number the label shows.
  int chapterShown() const { return chapterShown_; }

  /// Coins, chapter, level, and the level of every card and skill node.
  void Report(engine::Json& out) const override;

  static void Reflect(engine::Reflector<MainMenuManager>& r);

 private:
  void SetChapter(int levelNumber);
  void UnlockEverything();
  void FinishGuide();
  /// The guide's last close: the close hint goes and Play and the deck button work again.
  void CloseGuideStep();
  void ShowFeatureButtons(bool skill);
  int chapterShown_ = 0;
  engine::Tween closing_;
};

}  // namespace game
