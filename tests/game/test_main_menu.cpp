// The main menu: chapter, background, features behind their locks, the guide at levels 3 and 4,
// the replay level after level 10, the level skip, the sounds and the play button.
#include <set>

#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/GuideHint.h"
#include "Assets/Scripts/GameManager.h"
#include "MenuFixture.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"

using namespace game;
using engine::Prefs;

namespace {

// Loads the menu with chosen Prefs and card or skill levels, taps through it as a player would,
// and checks what is shown, what can be tapped and what is stored. State has to be set before
// LoadMenu, because the locks, the guide and the background are settled when the menu loads. The
// guide tests move along with FollowHint, which taps the target of the single visible hint, and
// compare the whole set of hints after each tap. The later tests cover replay levels, sound
// switches, the move to the battle and the report.
class MainMenuTest : public MenuFixture {
 protected:
  // A lock and its button are separate flags, and both can be off: in the chapter five guide the
  // deck shows neither.
  struct Features {
    bool deckLock, abilityLock, skillLock;
    bool deck, ability, skill;  // buttons set to show
  };
  Features Visible() {
    MainMenuManager& m = menu();
    return {SetToShow(m.lockDeck), SetToShow(m.lockAbility), SetToShow(m.lockSkillTree),
            m.DeckUpgradationButton->gameObject().activeSelf(), m.AbilityUpgradationButton->gameObject().activeSelf(),
            m.SkillUpgradationButton->gameObject().activeSelf()};
  }
  static void Expect(const Features& f, const Features& want) {
    EXPECT_EQ(f.deckLock, want.deckLock);
    EXPECT_EQ(f.abilityLock, want.abilityLock);
    EXPECT_EQ(f.skillLock, want.skillLock);
    EXPECT_EQ(f.deck, want.deck);
    EXPECT_EQ(f.ability, want.ability);
    EXPECT_EQ(f.skill, want.skill);
  }
  /// The hints shown now, by field name.
  std::set<std::string> Hints() {
    MainMenuManager& m = menu();
    // Every hint is listed, so comparing the returned set with one name also proves that no other
    // hint is showing.
    const std::pair<const char*, engine::ObjectRef> all[] = {
        {"Deck1", m.DeckUpgradation_Step1},    {"Deck2", m.DeckUpgradation_Step2},
        {"Ability1", m.AbilityUpgradation_Step1}, {"Ability2", m.AbilityUpgradation_Step2},
        {"Skill1", m.SKILLUpgradation_Step1},  {"Skill2", m.SKILLUpgradation_Step2},
        {"Skill3", m.SKILLUpgradation_Step3},  {"Skill4", m.SKILLUpgradation_Step4}, {"Close", m.CloseStep}};
    std::set<std::string> shown;
    for (auto& [name, ref] : all)
      if (Shown(ref)) shown.insert(name);
    return shown;
  }
  /// Taps what the one shown hint points at.
  void FollowHint() {
    std::set<std::string> hints = Hints();
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_EQ(hints.size(), 1u);
    MainMenuManager& m = menu();
    for (const engine::ObjectRef& h : {m.DeckUpgradation_Step1, m.DeckUpgradation_Step2, m.AbilityUpgradation_Step1,
                                       m.AbilityUpgradation_Step2, m.SKILLUpgradation_Step1, m.SKILLUpgradation_Step2,
                                       m.SKILLUpgradation_Step3, m.SKILLUpgradation_Step4, m.CloseStep}) {
      if (!Shown(h)) continue;
      engine::GameObject* target = h->GetComponent<GuideHint>()->target();
      ASSERT_NE(target, nullptr) << h->name;
      ASSERT_TRUE(Reachable(*target)) << h->name << " points at " << target->Path();
      // The hand is over the control it points at.
      Frames(2, kFrame);
      engine::GameObject& hand = *h->GetComponent<GuideHint>()->pointer;
      EXPECT_TRUE(hand.activeSelf());
      // The hand's y counts up from the bottom while CentreOf counts down from the top, so it is
      // flipped over the 1080 height: y 200 becomes 880.
      engine::Vec2 handAt{hand.transform().position().x, 1080 - hand.transform().position().y};
      engine::Vec2 targetAt = CentreOf(*target);
      EXPECT_NEAR(handAt.x, targetAt.x, 40) << h->name;
      EXPECT_NEAR(handAt.y, targetAt.y, 40) << h->name;
      Tap(*target);
      // The tap may bring up the next hint. Staying in the loop could follow that one too, and a
      // single call would then take two steps.
      return;
    }
  }
  bool PlayReachable() { return Reachable(menu().playButton->gameObject()); }
};

TEST_F(MainMenuTest, AFreshInstallShowsChapterOneWithEverythingLocked) {
  MainMenuManager& m = LoadMenu();
  // The chapter shown is levelNumber plus one, so an unset level reads as chapter 1.
  EXPECT_EQ(m.ChapterNumber->text, "Chapter: 1");
  EXPECT_EQ(m.bgHolder->sprite, engine::Art::Find("bg_level_0"));
  EXPECT_EQ(Prefs::GetInt("LevelToPlay"), 1);
  EXPECT_EQ(m.coinText->text, "0");
  EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
  EXPECT_EQ(world().time().targetFrameRate, 60);
  Expect(Visible(), {true, true, true, false, false, false});
  EXPECT_TRUE(Hints().empty());
  EXPECT_TRUE(m.mainBG->isPlaying());
  EXPECT_TRUE(PlayReachable());
  // A locked feature takes no tap.
  EXPECT_FALSE(Reachable(UI("Main/Features/Deck/Button")));
}

TEST_F(MainMenuTest, EveryChapterHasItsBackground) {
  LoadMenu();
  // Levels 0 to 10 index this list directly, which takes eleven sprites.
  ASSERT_EQ(menu().bgSprites.size(), 11u);
  for (int level = 0; level <= 10; ++level) {
    SCOPED_TRACE(level);
    Prefs::SetInt("levelNumber", level);
    MainMenuManager& m = LoadMenu();
    ASSERT_NE(m.bgHolder->sprite, nullptr);
    EXPECT_EQ(m.bgHolder->sprite, m.bgSprites[level]);
    EXPECT_EQ(m.ChapterNumber->text, "Chapter: " + std::to_string(level + 1));
  }
}

TEST_F(MainMenuTest, TheDeckGuideAtChapterFour) {
  Prefs::SetInt("levelNumber", 3);
  Prefs::SetInt("coins", 700);
  // Copies and coins for one upgrade of card 1 (deck) and one of card 4 (ability). The two cost
  // 400 together, which leaves 300 of the 700 coins at the end.
  AllCharacterStats::Asset().Find(1)->cardsCollected = 18;
  AllCharacterStats::Asset().Find(4)->cardsCollected = 10;
  LoadMenu();
  Expect(Visible(), {false, true, true, true, false, false});
  EXPECT_EQ(Hints(), std::set<std::string>{"Deck1"});
  // Play stays blocked until the last panel of the guide is closed, so the guide cannot be left
  // halfway for a battle.
  EXPECT_FALSE(PlayReachable());

  FollowHint();  // the deck button
  EXPECT_EQ(Hints(), std::set<std::string>{"Deck2"});
  FollowHint();  // the upgrade
  EXPECT_EQ(AllCharacterStats::Asset().Find(1)->currentLevel, 2);
  // The step is stored at the upgrade, not when the panel closes. A menu loaded with this value
  // starts at the ability step.
  EXPECT_EQ(Prefs::GetInt("MenuTutorialStep"), 1);
  EXPECT_EQ(Hints(), std::set<std::string>{"Close"});
  FollowHint();  // closes the deck
  EXPECT_FALSE(UI("DeckPanel").activeSelf());
  EXPECT_EQ(Hints(), std::set<std::string>{"Ability1"});
  EXPECT_FALSE(SetToShow(menu().lockAbility));
  // The deck has had its turn: its button is blocked while the guide points at the ability, and
  // opens again at the end.
  EXPECT_FALSE(Reachable(UI("Main/Features/Deck/Button")));
  FollowHint();  // the ability button
  EXPECT_EQ(Hints(), std::set<std::string>{"Ability2"});
  FollowHint();  // the ability upgrade
  EXPECT_EQ(AllCharacterStats::Asset().Find(4)->currentLevel, 2);
  EXPECT_EQ(Prefs::GetInt("MainTutorial"), 2);
  EXPECT_EQ(Hints(), std::set<std::string>{"Close"});
  FollowHint();  // closes the ability panel
  EXPECT_TRUE(Hints().empty());
  EXPECT_TRUE(PlayReachable());
  EXPECT_TRUE(Reachable(UI("Main/Features/Deck/Button")));
  EXPECT_EQ(Prefs::GetInt("coins"), 300);
  // The skill tree waits for chapter 5.
  EXPECT_TRUE(SetToShow(menu().lockSkillTree));

  // The next visit at the same level: both features open, no guide.
  LoadMenu();
  Expect(Visible(), {false, false, true, true, true, false});
  EXPECT_TRUE(Hints().empty());
  EXPECT_TRUE(PlayReachable());
}

TEST_F(MainMenuTest, AGuideThatCannotBePaidStillGoesOn) {
  // No copies at all: the greyed buttons stand in for the upgrades.
  Prefs::SetInt("levelNumber", 3);
  LoadMenu();
  // Six taps make up the whole guide: open, upgrade and close for the deck, then the same for the
  // ability.
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    // FollowHint requires its target to be reachable, so the message is tapped first whenever it
    // is up.
    if (Shown(menu().notEnoughCoins)) Tap(*menu().notEnoughCoins);
    FollowHint();
  }
  EXPECT_TRUE(Hints().empty());
  // Progress depends on the tap on the upgrade, not on a purchase, so a player without coins
  // reaches the same value as one who paid.
  EXPECT_EQ(Prefs::GetInt("MainTutorial"), 2);
  EXPECT_TRUE(PlayReachable());
}

TEST_F(MainMenuTest, ChapterFourResumesAtTheAbilityStep) {
  Prefs::SetInt("levelNumber", 3);
  Prefs::SetInt("MenuTutorialStep", 1);
  LoadMenu();
  Expect(Visible(), {false, false, true, true, true, false});
  EXPECT_EQ(Hints(), std::set<std::string>{"Ability1"});
  // The deck button is shown here but takes no input; being visible and being usable are checked
  // separately.
  EXPECT_FALSE(Interactable(menu().DeckUpgradationButton));
  EXPECT_FALSE(PlayReachable());
  // Step 0 then behaves as step 1.
  menu().TutorialStep(0);
  EXPECT_TRUE(Shown(menu().CloseStep));
  EXPECT_TRUE(SetToShow(menu().closeButtonDeck));
}

TEST_F(MainMenuTest, TheSkillTreeGuideAtChapterFive) {
  Prefs::SetInt("levelNumber", 4);
  // 2 is what the ability upgrade of chapter four leaves behind; the skill tree guide starts from
  // it.
  Prefs::SetInt("MainTutorial", 2);
  Prefs::SetInt("coins", 500);
  LoadMenu();
  // The deck and ability come back when the guide ends.
  Expect(Visible(), {false, false, false, false, false, true});
  EXPECT_EQ(Hints(), std::set<std::string>{"Skill1"});
  // Only the skill tree can be used.
  EXPECT_FALSE(PlayReachable());
  EXPECT_FALSE(Interactable(menu().DeckUpgradationButton));
  EXPECT_FALSE(Interactable(menu().AbilityUpgradationButton));
  EXPECT_TRUE(Reachable(UI("Main/Features/Skills/Button")));

  FollowHint();  // the skill-tree button
  EXPECT_EQ(Hints(), std::set<std::string>{"Skill2"});
  FollowHint();  // a node
  EXPECT_EQ(Hints(), std::set<std::string>{"Skill3"});
  FollowHint();  // its upgrade
  EXPECT_EQ(SkillNode(1).level, 1);
  // The guide counts as complete at the upgrade, one tap before the tree is closed. With 3 stored,
  // a menu loaded from here on opens everything and shows no hint.
  EXPECT_EQ(Prefs::GetInt("MainTutorial"), 3);
  EXPECT_EQ(Hints(), std::set<std::string>{"Skill4"});
  FollowHint();  // closes the tree
  EXPECT_TRUE(Hints().empty());
  Expect(Visible(), {false, false, false, true, true, true});
  EXPECT_TRUE(PlayReachable());
  EXPECT_TRUE(Reachable(UI("Main/Features/Deck/Button")));
  EXPECT_TRUE(Reachable(UI("Main/Features/Ability/Button")));
}

TEST_F(MainMenuTest, AGuideCompleteOpensEverythingAtAnyLevel) {
  Prefs::SetInt("MainTutorial", 3);
  // Levels before, at and after the guide's chapters, and one past level 10: a stored 3 outweighs
  // the level in each case.
  for (int level : {0, 2, 3, 4, 9, 15}) {
    SCOPED_TRACE(level);
    Prefs::SetInt("levelNumber", level);
    LoadMenu();
    Expect(Visible(), {false, false, false, true, true, true});
    EXPECT_TRUE(Hints().empty());
    EXPECT_TRUE(PlayReachable());
    for (const char* f : {"Deck", "Ability", "Skills"}) {
      EXPECT_TRUE(Reachable(UI(std::string("Main/Features/") + f + "/Button"))) << f;
      Tap(std::string("Main/Features/") + f + "/Button");
      engine::GameObject* panel = nullptr;
      for (const char* p : {"DeckPanel", "AbilityPanel", "SkillTreePanel"})
        if (UI(p).activeSelf()) panel = &UI(p);
      ASSERT_NE(panel, nullptr) << f;
      // The panel is closed before the next feature is tried; left open, it could be picked up by
      // the search above in the next round.
      Tap(panel->transform().Find("Panel/Close")->gameObject());
      EXPECT_FALSE(panel->activeSelf()) << f;
    }
  }
}

TEST_F(MainMenuTest, AtLevelFiveWithoutTheGuideNothingOpens) {
  Prefs::SetInt("levelNumber", 5);
  LoadMenu();
  // The level alone unlocks nothing here: 5 is past both guide chapters, yet with no guide
  // progress stored all three locks stay.
  Expect(Visible(), {true, true, true, false, false, false});
}

TEST_F(MainMenuTest, AfterLevelTenEachVisitDrawsTheReplayLevel) {
  Prefs::SetInt("levelNumber", 11);
  std::set<int> drawn;
  for (int visit = 0; visit < 30; ++visit) {
    MainMenuManager& m = LoadMenu();
    // The chapter text keeps following levelNumber (11 + 1), while the background and currentLevel
    // follow the drawn level.
    EXPECT_EQ(m.ChapterNumber->text, "Chapter: 12");
    int replay = Prefs::GetInt("LevelToPlay");
    EXPECT_GE(replay, 5);
    EXPECT_LE(replay, 10);
    EXPECT_EQ(m.currentLevel, replay);
    EXPECT_EQ(m.bgHolder->sprite, m.bgSprites[replay]);
    drawn.insert(replay);
  }
  // Six levels can come up, 5 to 10. If they are equally likely, thirty visits showing no more
  // than two of them has a chance of about 15 × (1/3)^30, so this does not fail by bad luck.
  EXPECT_GE(drawn.size(), 3u);
  EXPECT_TRUE(Logged("My current level in Main menu is"));
}

TEST_F(MainMenuTest, TheLevelSkipMovesTheChapterAndOpensTheGuideAtTheNextVisit) {
  Prefs::SetInt("levelNumber", 2);
  LoadMenu();
  // The skip updates the stored level, the chapter text and currentLevel at once; locks, hints and
  // background wait for the next LoadMenu.
  Tap("Main/Skip/Button");
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 3);
  EXPECT_EQ(menu().ChapterNumber->text, "Chapter: 4");
  EXPECT_EQ(menu().currentLevel, 3);
  EXPECT_EQ(menu().bgHolder->sprite, menu().bgSprites[2]);  // until the next visit
  EXPECT_TRUE(Hints().empty());
  EXPECT_TRUE(SetToShow(menu().lockDeck));
  LoadMenu();
  EXPECT_EQ(Hints(), std::set<std::string>{"Deck1"});
  EXPECT_EQ(menu().bgHolder->sprite, menu().bgSprites[3]);
  // From 10 to 11: the replay level drawn at this visit stays until the next one.
  Prefs::SetInt("levelNumber", 10);
  LoadMenu();
  Tap("Main/Skip/Button");
  EXPECT_EQ(menu().ChapterNumber->text, "Chapter: 12");
  // A draw would give 5 to 10, so 1 shows that skipping past level 10 does not draw by itself.
  EXPECT_EQ(Prefs::GetInt("LevelToPlay"), 1);
}

TEST_F(MainMenuTest, SoundsFollowTheEffectsSwitchAndTheMusicSwitch) {
  struct Case { int sfx, bgm; };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}}) {
    SCOPED_TRACE(c.sfx * 10 + c.bgm);
    // Both switches are stored inverted: 0 means on, which is also what an unset key gives, and 1
    // means off.
    Prefs::SetInt("SFX", c.sfx);
    Prefs::SetInt("BGM", c.bgm);
    MainMenuManager& m = LoadMenu();
    // Music that is switched off keeps playing muted, which is why it can be heard at once when
    // switched on again.
    EXPECT_TRUE(m.mainBG->isPlaying());
    EXPECT_EQ(m.mainBG->mute, c.bgm != 0);
    // Counts are compared with this starting point, so only the settings tap and the direct
    // UpgradeSound call below are measured.
    int taps = m.tapSound->playCount(), upgrades = m.upgradeSound->playCount();
    Tap("Main/Settings");
    EXPECT_TRUE(UI("SettingsPanel").activeSelf());
    m.UpgradeSound();
    EXPECT_EQ(m.tapSound->playCount(), taps + (c.sfx == 0 ? 1 : 0));
    EXPECT_EQ(m.upgradeSound->playCount(), upgrades + (c.sfx == 0 ? 1 : 0));
  }
  // The settings' music switch mutes the menu music, and switched on again it is heard at once.
  Prefs::SetInt("BGM", 1);
  MainMenuManager& m = LoadMenu();
  EXPECT_TRUE(m.mainBG->mute);
  Tap("Main/Settings");
  // The switch's children are named after the state they show: tapping Off turns the music on (BGM
  // 0), and tapping On turns it off (BGM 1).
  Tap("SettingsPanel/Panel/Music/Switch/Off");
  EXPECT_EQ(Prefs::GetInt("BGM"), 0);
  EXPECT_FALSE(m.mainBG->mute);
  EXPECT_TRUE(m.mainBG->isPlaying());
  Tap("SettingsPanel/Panel/Music/Switch/On");
  EXPECT_EQ(Prefs::GetInt("BGM"), 1);
  EXPECT_TRUE(m.mainBG->mute);
  EXPECT_TRUE(UI("SettingsPanel/Panel/Music/Switch/Off").activeSelf());
}

TEST_F(MainMenuTest, PlayLoadsTheBattle) {
  Prefs::SetInt("Tutorial", 1);
  LoadMenu();
  // With 0 here the check below still finds the menu, scene 1; the three frames after it bring in
  // the battle, scene 2.
  Tap("Main/Play", 0);
  EXPECT_EQ(scenes().currentIndex(), 1);  // in the background: a frame or two later
  Frames(3, kFrame);
  EXPECT_EQ(scenes().currentIndex(), 2);
}

TEST_F(MainMenuTest, AReplayAfterLevelTenPlaysTheLevelTheMenuDrew) {
  Prefs::SetInt("Tutorial", 1);
  Prefs::SetInt("levelNumber", 14);
  MainMenuManager& m = LoadMenu();
  // Copied before Play, since the battle scene replaces the menu that m refers to.
  int drawn = m.currentLevel;
  Tap("Main/Play", 3);
  ASSERT_EQ(scenes().currentIndex(), 2);
  ASSERT_NE(GameManager::Instance.get(), nullptr);
  EXPECT_EQ(GameManager::Instance->currentLevel, drawn);
  // The battle and its shop each keep the level, and both must take the drawn one instead of
  // levelNumber, which is 14.
  EXPECT_EQ(Shop::Instance->currentLevelAfterRandomization, drawn);
}

TEST_F(MainMenuTest, TheReportTellsCoinsChapterAndLevels) {
  Prefs::SetInt("levelNumber", 6);
  Prefs::SetInt("coins", 321);
  // Written to the shared skill data before the menu loads; the report has to show 2, so loading
  // must not reset it.
  SkillTreeData::Asset().Find(5)->level = 2;
  MainMenuManager& m = LoadMenu();
  engine::Json out = engine::Json::object();
  m.Report(out);
  EXPECT_EQ(out["coins"], 321);
  EXPECT_EQ(out["chapter"], 7);
  // Cards and skills are keyed by id as text, with the level as the value; card 1 has not been
  // upgraded and reports 1.
  EXPECT_EQ(out["cards"]["1"], 1);
  EXPECT_EQ(out["cards"].size(), AllCharacterStats::Asset().characterList.size());
  EXPECT_EQ(out["skills"]["5"], 2);
  EXPECT_EQ(out["skills"].size(), SkillTreeData::Asset().treeData.size());
}

TEST_F(MainMenuTest, EveryDeckEntryNamesACardOfTheList) {
  LoadMenu();
  ASSERT_EQ(menu().deckManagers.size(), 4u);
  for (auto& e : menu().deckManagers) {
    ASSERT_TRUE(e);
    // Each entry refers to its card only by id, so an id missing from the list would leave it
    // without stats to show or upgrade.
    EXPECT_NE(AllCharacterStats::Asset().Find(e->cardId), nullptr) << e->cardId;
  }
}

}  // namespace
