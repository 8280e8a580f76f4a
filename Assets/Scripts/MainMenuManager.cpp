/*
 * Builds the menu from the preference store and runs its guide on top. OnCreate settles
 * currentLevel, and OnFirstFrame combines it with the stored guide progress to decide which locks,
 * buttons and hints appear. TutorialStep then swaps hint overlays by id and writes progress back
 * as it goes, so a guide left halfway can resume on a later visit. The not-enough panel stands
 * apart: showing and closing it share one tween handle, which tells either side whether a slide is
 * still running.
 */
#include "Assets/Scripts/MainMenuManager.h"

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/DeckUpgradation.h"
#include "Assets/Scripts/SavedProgress.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Prefs.h"

namespace game {

THRONE_COMPONENT(MainMenuManager)

engine::Ref<MainMenuManager> MainMenuManager::Instance;

using engine::Prefs;
using engine::SetShown;

namespace {
// Switches the whole object on or off, while Interactable below leaves it in place and changes
// only whether it responds. Both skip an empty reference.
void Show(const engine::Ref<engine::ui::Button>& b, bool shown) {
  if (auto* button = b.get()) button->gameObject().SetActive(shown);
}
void Interactable(const engine::Ref<engine::ui::Button>& b, bool on) {
  if (auto* button = b.get()) button->interactable = on;
}
void Play(const engine::Ref<engine::AudioSource>& s) {
  if (auto* source = s.get()) source->Play();
}
}  // namespace

void MainMenuManager::Reflect(engine::Reflector<MainMenuManager>& r) {
  r.Field("tapSound", &MainMenuManager::tapSound)
      .Field("upgradeSound", &MainMenuManager::upgradeSound)
      .Field("mainBG", &MainMenuManager::mainBG)
      .Field("bgSprites", &MainMenuManager::bgSprites)
      .Field("bgHolder", &MainMenuManager::bgHolder)
      .Field("coinText", &MainMenuManager::coinText)
      .Field("playButton", &MainMenuManager::playButton)
      .Field("DeckUpgradationButton", &MainMenuManager::DeckUpgradationButton)
      .Field("AbilityUpgradationButton", &MainMenuManager::AbilityUpgradationButton)
      .Field("SkillUpgradationButton", &MainMenuManager::SkillUpgradationButton)
      .Field("ChapterNumber", &MainMenuManager::ChapterNumber)
      .Field("notEnoughCoins", &MainMenuManager::notEnoughCoins)
      .Field("lockDeck", &MainMenuManager::lockDeck)
      .Field("lockAbility", &MainMenuManager::lockAbility)
      .Field("lockSkillTree", &MainMenuManager::lockSkillTree)
      .Field("skillTreeManager", &MainMenuManager::skillTreeManager)
      .Field("deckManagers", &MainMenuManager::deckManagers)
      .Field("DeckUpgradation_Step1", &MainMenuManager::DeckUpgradation_Step1)
      .Field("DeckUpgradation_Step2", &MainMenuManager::DeckUpgradation_Step2)
      .Field("AbilityUpgradation_Step1", &MainMenuManager::AbilityUpgradation_Step1)
      .Field("AbilityUpgradation_Step2", &MainMenuManager::AbilityUpgradation_Step2)
      .Field("SKILLUpgradation_Step1", &MainMenuManager::SKILLUpgradation_Step1)
      .Field("SKILLUpgradation_Step2", &MainMenuManager::SKILLUpgradation_Step2)
      .Field("SKILLUpgradation_Step3", &MainMenuManager::SKILLUpgradation_Step3)
      .Field("SKILLUpgradation_Step4", &MainMenuManager::SKILLUpgradation_Step4)
      .Field("CloseStep", &MainMenuManager::CloseStep)
      .Field("closeButtonDeck", &MainMenuManager::closeButtonDeck)
      .Field("closeButtonAbility", &MainMenuManager::closeButtonAbility)
      .Field("closeButtonSKill", &MainMenuManager::closeButtonSKill)
      .Method("PlayButton", &MainMenuManager::PlayButton)
      .Method("TutorialStep", &MainMenuManager::TutorialStep)
      .Method("TapSound", &MainMenuManager::TapSound)
      .Method("UpgradeSound", &MainMenuManager::UpgradeSound)
      .Method("SkillTreeNotifications", &MainMenuManager::SkillTreeNotifications)
      .Method("NotEnoughCoinsOff", &MainMenuManager::NotEnoughCoinsOff)
      .Method("DeckOn", &MainMenuManager::DeckOn)
      .Method("SkillTree", &MainMenuManager::SkillTree)
      .Method("CheatButton", &MainMenuManager::CheatButton);
}

// ---- creation and the first frame -------------------------------------------------------------

void MainMenuManager::OnCreate() {
  // The first manager keeps the slot; a second one does not replace it while the first is
  // registered.
  if (!Instance) Instance = this;
  auto& time = world().time();
  // Time scale is set outright, so the menu runs at normal speed whatever value was in force
  // before.
  time.timeScale = 1;
  time.targetFrameRate = 60;
  time.vSyncCount = 0;

  currentLevel = SavedProgress::LevelsWon();
  // Must come before the redraw below, so the label keeps the true count: with 14 levels won it
  // reads "Chapter: 15" although currentLevel becomes a value from 5 to 10.
  SetChapter(currentLevel);
  if (currentLevel > 10) {
    // Every won level is behind: each visit draws the layout the next replay plays.
    currentLevel = engine::Random::Range(5, 11);
    Prefs::SetInt(LEVEL_TO_PLAY, currentLevel);
    engine::Log::Info("menu", "My current level in Main menu is {0}", currentLevel);
  } else {
    // Up to level 10 the saved level itself decides what is played, so this key is only put back
    // to a fixed value.
    Prefs::SetInt(LEVEL_TO_PLAY, 1);
  }
  if (auto* bg = bgHolder.get()) {
    // After the redraw the index is at most 10, so eleven sprites cover every level. With fewer,
    // the image keeps its present sprite and the gap is logged.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(bgSprites.size())) bg->sprite = bgSprites[currentLevel];
    else engine::Log::Error("menu", "no chapter background for level {0} ({1} authored)", currentLevel, bgSprites.size());
  }
  if (auto* label = coinText.get()) label->SetText(std::to_string(Prefs::GetInt(COINS)));
}

void MainMenuManager::SetChapter(int levelNumber) {
  // Levels count from 0 and chapters from 1, so level 0 shows as "Chapter: 1". The saturating add
  // keeps the largest int from overflowing.
  chapterShown_ = engine::AddSaturated(levelNumber, 1);
  if (auto* label = ChapterNumber.get()) label->SetText("Chapter: " + std::to_string(chapterShown_));
}

void MainMenuManager::OnFirstFrame() {
  int guide = Prefs::GetInt(MAIN_TUTORIAL);
  // Levels 3 and 4 carry the guide. A replay cannot land here, because its drawn level is at least
  // 5.
  if (currentLevel == 3) {
    engine::Log::Info("menu", "{0}", Prefs::GetInt(TUTORIAL));
    SetShown(lockDeck, false);
    // Any progress but 0 means the deck and ability part is over, so both features open with their
    // close buttons. At 0 Play is blocked and the deck hint comes first.
    if (guide != 0) {
      SetShown(lockAbility, false);
      Show(DeckUpgradationButton, true);
      Show(AbilityUpgradationButton, true);
      SetShown(closeButtonDeck, true);
      SetShown(closeButtonAbility, true);
    } else {
      Interactable(playButton, false);
      Show(DeckUpgradationButton, true);
      SetShown(DeckUpgradation_Step1, true);
      if (Prefs::GetInt(TUTORIAL_STEP) == 1) {
        // The deck step was done on an earlier visit: the guide resumes at the ability panel.
        SetShown(lockAbility, false);
        // Takes back the deck hint switched on just above and blocks the deck button, leaving the
        // ability button as the one to press.
        SetShown(DeckUpgradation_Step1, false);
        Interactable(DeckUpgradationButton, false);
        SetShown(AbilityUpgradation_Step1, true);
        Show(AbilityUpgradationButton, true);
      }
    }
  }
  if (currentLevel == 4) {
    engine::Log::Info("menu", "{0}", Prefs::GetInt(TUTORIAL));
    // Progress 2 at level 4 starts the skill-tree part: the other two features are visible but
    // blocked, as is Play, until FinishGuide frees them.
    if (guide == 2) {
      SetShown(lockDeck, false);
      SetShown(lockAbility, false);
      SetShown(lockSkillTree, false);
      Interactable(DeckUpgradationButton, false);
      Interactable(AbilityUpgradationButton, false);
      Interactable(playButton, false);
      Show(SkillUpgradationButton, true);
      SetShown(SKILLUpgradation_Step1, true);
    } else {
      if (guide == 3) UnlockEverything();
      ShowFeatureButtons(true);
    }
  }
  // Applies at any level, replays included. At level 4 it can run a second time, which changes
  // nothing because it only sets fixed states.
  if (guide == 3) UnlockEverything();

  if (auto* tree = skillTreeManager.get()) tree->Notification();
  DeckNotifications();
  // A key that was never written reads 0, so music plays on a fresh install.
  if (Prefs::GetInt(BGM) == 0) Play(mainBG);
}

// Only makes buttons visible; whether they respond is left as it was, so FinishGuide has to
// restore that itself.
void MainMenuManager::ShowFeatureButtons(bool skill) {
  Show(DeckUpgradationButton, true);
  Show(AbilityUpgradationButton, true);
  SetShown(closeButtonDeck, true);
  SetShown(closeButtonAbility, true);
  if (skill) Show(SkillUpgradationButton, true);
}

void MainMenuManager::UnlockEverything() {
  SetShown(lockDeck, false);
  SetShown(lockAbility, false);
  SetShown(lockSkillTree, false);
  ShowFeatureButtons(true);
  SetShown(closeButtonSKill, true);
}

void MainMenuManager::OnDestroyed() {
  // The check keeps a manager that never took the slot from clearing the registered one.
  if (Instance.get() == this) Instance = nullptr;
}

// ---- the menu guide ---------------------------------------------------------------------------

void MainMenuManager::TutorialStep(int id) {
  // Read anew on each call, since steps 3 and 4 can move the progress. Step 4 at level 3 sets it
  // to 2, so a following id 5 skips this block and is handled by the fallback at the end.
  int guide = Prefs::GetInt(MAIN_TUTORIAL);
  if (currentLevel == 3 && guide == 0) {
    engine::Log::Info("menu", "Tutoral");
    switch (id) {
      case 0:
        if (Prefs::GetInt(TUTORIAL_STEP) == 1) {
          // The deck step was already done, so its hint is passed over and the close hint is shown
          // at once. Writing the step key again is harmless.
          TutorialStep(1);
        } else {
          SetShown(DeckUpgradation_Step1, false);
          SetShown(DeckUpgradation_Step2, true);
        }
        break;
      case 1:
        SetShown(DeckUpgradation_Step2, false);
        SetShown(CloseStep, true);
        SetShown(closeButtonDeck, true);
        // Saved here rather than at the end of the part, so leaving the menu now makes
        // OnFirstFrame resume at the ability panel.
        Prefs::SetInt(TUTORIAL_STEP, 1);
        break;
      case 2:
        SetShown(CloseStep, false);
        SetShown(lockAbility, false);
        Show(AbilityUpgradationButton, true);
        SetShown(AbilityUpgradation_Step1, true);
        // Stays blocked until CloseGuideStep, which keeps the player on the ability panel.
        Interactable(DeckUpgradationButton, false);
        break;
      case 3:
        SetShown(AbilityUpgradation_Step1, false);
        SetShown(AbilityUpgradation_Step2, true);
        break;
      case 4:
        SetShown(AbilityUpgradation_Step2, false);
        SetShown(CloseStep, true);
        SetShown(closeButtonAbility, true);
        UpdatePref(2);
        break;
      case 5:
        CloseGuideStep();
        break;
      default:
        break;
    }
    return;
  }
  if (currentLevel == 4 && guide == 2) {
    switch (id) {
      case 1:
        SetShown(SKILLUpgradation_Step1, false);
        SetShown(SKILLUpgradation_Step2, true);
        break;
      case 2:
        SetShown(SKILLUpgradation_Step2, false);
        SetShown(SKILLUpgradation_Step3, true);
        break;
      case 3:
        SetShown(lockSkillTree, false);
        SetShown(SKILLUpgradation_Step3, false);
        SetShown(SKILLUpgradation_Step4, true);
        SetShown(closeButtonSKill, true);
        // Progress becomes 3 here, before the last step. The id 4 that follows therefore no longer
        // matches this block and reaches FinishGuide through the fallback below.
        UpdatePref(3);
        break;
      case 4:
        FinishGuide();
        break;
      case 5:
        CloseGuideStep();
        break;
      default:
        break;
    }
    return;
  }
  // Catches closing steps that arrive after progress has moved on. Level 3 is excluded because
  // FinishGuide would also bring up the skill button, which belongs to the level 4 part.
  if (id == 4 && currentLevel != 3) {
    FinishGuide();
  } else if (id == 5) {
    CloseGuideStep();
  }
}

// Leaves the ability button alone, since the level 3 part does not block it.
void MainMenuManager::CloseGuideStep() {
  SetShown(CloseStep, false);
  Interactable(playButton, true);
  Interactable(DeckUpgradationButton, true);
}

// Undoes the three blocks OnFirstFrame set for the skill-tree part. The locks need no work here,
// as they were lifted when that part began.
void MainMenuManager::FinishGuide() {
  SetShown(SKILLUpgradation_Step4, false);
  Interactable(playButton, true);
  Interactable(DeckUpgradationButton, true);
  Interactable(AbilityUpgradationButton, true);
  ShowFeatureButtons(true);
  SetShown(closeButtonSKill, true);
}

void MainMenuManager::UpdatePref(int id) {
  int guide = Prefs::GetInt(MAIN_TUTORIAL);
  // Each move needs its exact predecessor, so a repeated step cannot take progress back: id 2 with
  // 3 stored leaves 3.
  if (id == 3 && guide == 2) Prefs::SetInt(MAIN_TUTORIAL, 3);
  else if (id == 2 && guide == 0) Prefs::SetInt(MAIN_TUTORIAL, 2);
  engine::Log::Info("menu", "{0}", id);
}

// ---- controls ---------------------------------------------------------------------------------

void MainMenuManager::PlayButton() { world().Get<engine::SceneManager>().LoadSceneAsync(2); }

void MainMenuManager::TapSound() {
  // The switch is read at each call, so a change in the settings counts from the next tap.
  if (Prefs::GetInt(SFX) == 0) Play(tapSound);
}

void MainMenuManager::UpgradeSound() {
  if (Prefs::GetInt(SFX) == 0) Play(upgradeSound);
}

void MainMenuManager::DeckNotifications() {
  for (auto& entry : deckManagers)
    if (auto* d = entry.get()) d->GetAllData();
}

void MainMenuManager::DeckOn() { DeckNotifications(); }

void MainMenuManager::SkillTreeNotifications() {
  if (auto* tree = skillTreeManager.get()) tree->Notification();
}

void MainMenuManager::SkillTree() { SkillTreeNotifications(); }

// With 7 stored this saves 8 and shows "Chapter: 9". The background, locks and replay level are
// worked out when the menu is created and on its first frame, so they do not follow here.
void MainMenuManager::CheatButton() {
  int next = engine::AddSaturated(Prefs::GetInt(CURRENT_LEVEL), 1);
  Prefs::SetInt(CURRENT_LEVEL, next);
  currentLevel = next;
  SetChapter(next);
}

// ---- the not-enough panel ---------------------------------------------------------------------

namespace {
// Finds a message under the panel's first child. Gives null for a missing panel, one without
// children, or an index past the last message; the index must not be negative.
engine::GameObject* Message(const engine::ObjectRef& panel, int index) {
  engine::GameObject* p = panel.get();
  if (!p || p->transform().childCount() < 1) return nullptr;
  engine::Transform& holder = p->transform().GetChild(0);
  return index < holder.childCount() ? &holder.GetChild(index).gameObject() : nullptr;
}
}  // namespace

void MainMenuManager::ShowNotEnough(bool coinsMessage, bool cardsMessage) {
  engine::GameObject* panel = notEnoughCoins.get();
  if (!panel) return;
  if (closing_.IsRunning()) {
    // Asked again while it slides away: it comes back instead of vanishing with the new message.
    engine::Tween::Kill(closing_);
    // Switched off and on again because the slide-in belongs to the panel's appearing, and a panel
    // that is still active would not appear anew.
    panel->SetActive(false);
  }
  panel->SetActive(true);
  // Both messages are set on every showing, so one from an earlier call cannot linger; both may be
  // visible together.
  if (auto* m = Message(notEnoughCoins, 0)) m->SetActive(coinsMessage);
  if (auto* m = Message(notEnoughCoins, 1)) m->SetActive(cardsMessage);
}

void MainMenuManager::NotEnoughCoinsOff() {
  engine::GameObject* panel = notEnoughCoins.get();
  // A second tap during the slide is ignored, so there is one tween and one closing sound per
  // close.
  if (!panel || !panel->activeInHierarchy() || closing_.IsRunning()) return;
  closing_ = engine::Tween::LocalMove(*panel, kNotEnoughHidden, 0.2f)
                 .OnComplete([self = engine::Ref<MainMenuManager>(this)] {
                   // The manager may be gone by the time the slide ends, so it is looked up
                   // through the reference instead of a raw pointer.
                   if (auto* m = self.get()) m->OffPanel();
                 });
  if (AudioManager* audio = AudioManager::instance.get()) audio->PopUpSoundPlay();
}

void MainMenuManager::OffPanel() {
  SetShown(notEnoughCoins, false);
  if (auto* m = Message(notEnoughCoins, 0)) m->SetActive(false);
  if (auto* m = Message(notEnoughCoins, 1)) m->SetActive(false);
}

// ---- report -----------------------------------------------------------------------------------

void MainMenuManager::Report(engine::Json& out) const {
  out["coins"] = Prefs::GetInt(COINS);
  // The number on the label, which after level 10 differs from the replay level reported below.
  out["chapter"] = chapterShown_;
  out["levelNumber"] = Prefs::GetInt(CURRENT_LEVEL);
  out["levelToPlay"] = Prefs::GetInt(LEVEL_TO_PLAY);
  out["mainTutorial"] = Prefs::GetInt(MAIN_TUTORIAL);
  engine::Json cards = engine::Json::object();
  // Without a shop the object stays empty but is still written. Keys are card ids as text, so of
  // two cards sharing an id the later one counts.
  if (Shop* shop = Shop::Instance.get())
    for (const CardData& c : shop->allStats->characterList) cards[std::to_string(c.cardID)] = c.currentLevel;
  out["cards"] = cards;
  engine::Json skills = engine::Json::object();
  if (SkillTreeManager* tree = skillTreeManager.get())
    for (const auto& node : tree->data->treeData) skills[std::to_string(node.skillId)] = node.level;
  out["skills"] = skills;
}

}  // namespace game
