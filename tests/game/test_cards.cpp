// The battle's cards on the authored battle scene: dealing on real time, the row limit, merging
// and its timings, selection through the pointer, the fire-ability card's price, the shot path
// from a card to the damage it deals, and the card-row switch pressed at any speed.
#include <gtest/gtest.h>

#include "Assets/Scripts/AllCharacterStats.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/Projectile.h"
#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/TutorialData.h"
#include "CardFixture.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Button.h"

using namespace game;
using engine::GameObject;
using engine::ObjectRef;
using Level = SkillCard::Level;

namespace {

class CardsTest : public CardBattleFixture {
 protected:
  void StopDealing() { skills->StopRoutine(skills->cardGenerator); }
  int Appears() const { return audio->cardAppear->playCount(); }
  static const engine::Sprite* Face(const SkillCard& c) { return c.card->sprite; }
  static std::string FaceName(const SkillCard& c) { return Face(c) ? Face(c)->name : ""; }
  SkillCard& Ability() { return *gm->fireAbility; }
  /// The scene's tutorial, shown as in a tutorial battle.
  TutorialData& Tutorial() {
    EXPECT_TRUE(gm->tutorialData);
    gm->tutorialData->gameObject().SetActive(true);
    return *gm->tutorialData;
  }
  /// Shows the ability row at once (as a finished switch leaves it).
  void ShowAbilities() {
    gm->SwitchButton();
    Seconds(0.5f);
    ASSERT_TRUE(engine::IsShown(gm->abilityCardHolder));
  }
  int ShotsInWorld() {
    int n = 0;
    for (GameObject* o : world().roots()) n += !o->isDestroyed() && o->GetComponent<Projectile>() != nullptr;
    return n;
  }
};

// ---- dealing ----------------------------------------------------------------------------------

TEST_F(CardsTest, ACardIsDealtEverySixSecondsOfRealTimeWhateverTheSpeed) {
  struct Case {
    const char* name;
    float timeScale;
  };
  const Case cases[] = {{"normal speed", 1}, {"raised speed", 1.25f}, {"tutorial slow motion", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle();
    world().time().timeScale = c.timeScale;
    int appears = Appears();
    // The first frame started the countdown; the card comes at its end, 6 s of real time later.
    Frames(358);
    EXPECT_EQ(skills->cardsDealt, 0);
    EXPECT_EQ(CountdownText(), "0");
    Frames(3);
    EXPECT_EQ(skills->cardsDealt, 1);
    EXPECT_EQ(Appears(), appears + 1);
    EXPECT_EQ(CountdownText(), "6");
    EXPECT_LT(skills->fillImage->fillAmount, 0.02f);  // emptied; the next countdown has begun
    Seconds(3);
    EXPECT_EQ(CountdownText(), "3");
    EXPECT_NEAR(skills->fillImage->fillAmount, 0.5f, 0.06f);
    Seconds(3.05f);
    EXPECT_EQ(skills->cardsDealt, 2);
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(CardsTest, AFullRowGetsNoCardNoSoundAndTheCountdownStartsAgain) {
  LoadBattle();
  for (int i = 0; i < Skills::kRowSize; ++i) AddAir();
  int appears = Appears();
  Seconds(6.1f);
  EXPECT_EQ(RowCards().size(), 6u);
  EXPECT_EQ(skills->cardsDealt, 0);
  EXPECT_EQ(Appears(), appears);
  EXPECT_EQ(skills->timer, 6);
  EXPECT_EQ(CountdownText(), "6");
  EXPECT_TRUE(engine::IsShown(gm->skillCardGenerator));
  // A place freed is filled at the next deal.
  world().Destroy(RowCards().back()->gameObject());
  Seconds(6);
  EXPECT_EQ(skills->cardsDealt, 1);
  EXPECT_EQ(RowCards().size(), 6u);
}

TEST_F(CardsTest, TheTutorialHoldsTheCountdownWhileItsMessageWaits) {
  LoadBattle(1, false);
  TutorialData* tutorial = &Tutorial();
  tutorial->step5Completed = true;  // the card lesson is not what is tested here
  tutorial->FirstCardUsed = true;
  skills->StartGeneratingCard();
  Seconds(8);
  EXPECT_EQ(skills->cardsDealt, 0);
  EXPECT_EQ(CountdownText(), "6");
  EXPECT_FLOAT_EQ(skills->fillImage->fillAmount, 0);
  tutorial->FirstCardUsed = false;
  Seconds(2);
  EXPECT_EQ(CountdownText(), "4");
  EXPECT_GT(skills->fillImage->fillAmount, 0.2f);
  Seconds(4.1f);
  EXPECT_EQ(skills->cardsDealt, 1);
}

TEST_F(CardsTest, TheFirstCardOfTheTutorialBringsUpTheCardLesson) {
  LoadBattle(1, false);
  TutorialData* tutorial = &Tutorial();
  GameObject& step5 = world().CreateObject("Step5");
  step5.SetActive(false);
  tutorial->step5 = step5;
  skills->elapsed = skills->timer;
  skills->StartGeneratingCard();  // the countdown is over: the card comes at once
  EXPECT_EQ(skills->cardsDealt, 1);
  Seconds(0.25f);
  EXPECT_TRUE(step5.activeSelf());
  EXPECT_EQ(tutorial->currentStep, engine::ObjectRef(step5));
  EXPECT_TRUE(tutorial->FirstCardUsed);
  EXPECT_TRUE(tutorial->stopController);
  EXPECT_FLOAT_EQ(world().time().timeScale, 0.25f);

  // Clicking the card completes the lesson, restores the speed and arms the bow.
  Tap(RowCards().front()->gameObject());
  EXPECT_FLOAT_EQ(world().time().timeScale, 1);
  EXPECT_TRUE(tutorial->step5Completed);
  EXPECT_FALSE(step5.activeSelf());
  EXPECT_TRUE(bow->useCard);
}

TEST_F(CardsTest, PausingEndsTheCountdownAndResumingStartsItFromTheFullTime) {
  LoadBattle();
  Seconds(3);
  EXPECT_EQ(CountdownText(), "3");
  gm->PauseButton(0);
  EXPECT_FALSE(engine::IsShown(gm->skillCardGenerator));
  Seconds(10);  // paused: real time goes on
  EXPECT_EQ(skills->cardsDealt, 0);
  gm->PauseButton(1);
  EXPECT_EQ(CountdownText(), "6");
  Seconds(5.5f);
  EXPECT_EQ(skills->cardsDealt, 0);
  Seconds(0.6f);
  EXPECT_EQ(skills->cardsDealt, 1);
  // Starting twice does not deal twice as fast.
  skills->StartGeneratingCard();
  skills->StartGeneratingCard();
  Seconds(6.05f);
  EXPECT_EQ(skills->cardsDealt, 2);
}

// ---- merging ----------------------------------------------------------------------------------

TEST_F(CardsTest, TheThirdLevelOneFireCardMergesWithItsTimings) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  SkillCard& b = AddFire();
  EXPECT_EQ(skills->MergesInProgress(), 0);
  ObjectRef bRef = b.gameObject();
  SkillCard& c = AddFire();
  ObjectRef cRef = c.gameObject();
  int authoredId = a.cardId;
  EXPECT_EQ(skills->MergesInProgress(), 1);

  // 0.1 s: the three rise out of the row and cannot be clicked.
  Frames(8);
  EXPECT_FALSE(skills->grid->enabled());
  for (SkillCard* k : {&a, &b, &c}) EXPECT_FALSE(k->myButton->enabled());
  // 0.3 s: the two others leave the row and the list; the first is level 2.
  Frames(12);
  EXPECT_EQ(RowCards().size(), 1u);
  EXPECT_EQ(a.cardLevel, Level::level2);
  EXPECT_EQ(a.itr, 1);
  EXPECT_EQ(a.cardId, authoredId + 1);
  EXPECT_EQ(FaceName(a), "card_fire_2");
  EXPECT_EQ(a.skillImage->sprite, Face(a));
  EXPECT_EQ(a.selectedParticles->startColor, a.colors[1]);
  EXPECT_TRUE(a.myButton->enabled() && a.myButton->interactable);
  EXPECT_FALSE(Holds(*skills->waterLevel1Cards, &b));
  EXPECT_FALSE(Holds(*skills->waterLevel1Cards, &c));
  EXPECT_TRUE(Holds(*skills->waterLevel2Cards, &a));
  EXPECT_EQ(a.parentList, skills->waterLevel2Cards);
  EXPECT_TRUE(bRef && cRef);  // flying into the first
  // 0.5 s: the merge is over; 0.7 s: the survivor has settled and the row is laid out again.
  Seconds(0.2f);
  EXPECT_TRUE(skills->waterLevel1Cards->empty());
  EXPECT_EQ(skills->merges, 1);
  Seconds(0.25f);
  EXPECT_TRUE(skills->grid->enabled());
  // The two are destroyed about 6.3 s after the merge began.
  Seconds(6.15f - 0.78f);
  EXPECT_TRUE(bRef && cRef);
  Seconds(0.3f);
  EXPECT_FALSE(bRef);
  EXPECT_FALSE(cRef);
  EXPECT_EQ(RowCards().size(), 1u);
}

TEST_F(CardsTest, MergesClimbToLevelThreeAndStopThere) {
  LoadBattle();
  StopDealing();
  // Nine level-1 cards make three level-2 cards, which make one level-3 card.
  for (int i = 0; i < 9; ++i) {
    AddFire();
    Seconds(0.6f);
  }
  Seconds(1);
  ASSERT_EQ(RowCards().size(), 1u);
  SkillCard& top = *RowCards().front();
  EXPECT_EQ(top.cardLevel, Level::level3);
  EXPECT_EQ(top.itr, 2);
  EXPECT_EQ(top.cardId, 0 + 2);
  EXPECT_EQ(FaceName(top), "card_fire_3");
  EXPECT_EQ(top.selectedParticles->startColor, top.colors[2]);
  EXPECT_TRUE(Holds(*skills->waterLevel3Cards, &top));
  EXPECT_TRUE(skills->waterLevel2Cards->empty());
  EXPECT_EQ(skills->merges, 4);

  // Level 3 is the top: three of them stay as they are.
  AddFire(Level::level3);
  AddFire(Level::level3);
  Seconds(1);
  EXPECT_EQ(skills->MergesInProgress(), 0);
  EXPECT_EQ(skills->waterLevel3Cards->size(), 3u);
  EXPECT_EQ(RowCards().size(), 3u);
}

TEST_F(CardsTest, AirCardsPileUpAndNeverMerge) {
  LoadBattle();
  StopDealing();
  for (int i = 0; i < 4; ++i) AddAir();
  Seconds(1);
  EXPECT_EQ(skills->airLevel1Cards->size(), 4u);
  EXPECT_EQ(skills->MergesInProgress(), 0);
  EXPECT_EQ(RowCards().size(), 4u);
  for (SkillCard* c : RowCards()) EXPECT_EQ(c->cardLevel, Level::level1);
}

TEST_F(CardsTest, AMergeHeldByAPauseGoesOnAfterIt) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  AddFire();
  AddFire();
  Frames(10);  // lifted, not yet merged
  gm->PauseButton(0);
  Seconds(3);
  gm->PauseButton(1);
  StopDealing();
  Seconds(1);
  EXPECT_EQ(skills->merges, 1);
  EXPECT_EQ(a.cardLevel, Level::level2);
  EXPECT_TRUE(a.myButton->enabled());
  EXPECT_TRUE(skills->grid->enabled());
  EXPECT_EQ(RowCards().size(), 1u);
}

TEST_F(CardsTest, ACardSelectedBeforeItsMergeStartsLeavesNothingToMerge) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  SkillCard& b = AddFire();
  SkillCard& c = AddFire();
  b.UseCard();  // within the merge's first 0.1 s
  Seconds(1);
  EXPECT_EQ(skills->merges, 0);
  EXPECT_EQ(skills->MergesInProgress(), 0);
  for (SkillCard* k : {&a, &b, &c}) EXPECT_EQ(k->cardLevel, Level::level1);
  EXPECT_TRUE(a.myButton->enabled() && c.myButton->enabled());
  EXPECT_TRUE(skills->grid->enabled());
  EXPECT_EQ(skills->waterLevel1Cards->size(), 2u);
}

TEST_F(CardsTest, TheTutorialsThreeCardsMergeAndCannotBeClickedBefore) {
  LoadBattle();
  skills->CreateCardForTutorial();
  EXPECT_EQ(skills->cardsDealt, 3);
  EXPECT_FALSE(world().IsRunning(skills->cardGenerator));
  for (SkillCard* c : RowCards()) EXPECT_FALSE(c->myButton->interactable);
  Seconds(0.6f);
  ASSERT_EQ(RowCards().size(), 1u);
  EXPECT_EQ(RowCards().front()->cardLevel, Level::level2);
  EXPECT_TRUE(RowCards().front()->myButton->interactable);
}

// ---- selection --------------------------------------------------------------------------------

TEST_F(CardsTest, ATapOnACardArmsTheBowAndFiresNothing) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  Seconds(0.2f);
  int taps = audio->cardSelect->playCount();
  Tap(a.gameObject());
  EXPECT_TRUE(bow->useCard);
  EXPECT_EQ(bow->selectedCard, ObjectRef(a.gameObject()));
  EXPECT_EQ(bow->cardId, a.cardId);
  EXPECT_TRUE(gm->useCard);
  EXPECT_EQ(gm->SelectedCard, ObjectRef(a.gameObject()));
  EXPECT_EQ(gm->CardID, a.cardId);
  EXPECT_EQ(audio->cardSelect->playCount(), taps + 1);
  EXPECT_FALSE(Holds(*skills->waterLevel1Cards, &a));
  EXPECT_TRUE(engine::IsShown(a.selectedParticle));
  Seconds(0.2f);
  EXPECT_NEAR(a.transform().localScale().x, 1.15f, 1e-4f);
  // The finger slipped a few pixels: the bow saw a press and a release, and fired nothing.
  EXPECT_EQ(ShotsInWorld(), 0);
  EXPECT_EQ(bow->cardShotsFired, 0);
}

TEST_F(CardsTest, SelectingAnotherCardPutsTheFirstBackWithoutAMerge) {
  LoadBattle();
  StopDealing();
  SkillCard& a = AddFire();
  SkillCard& b = AddFire();
  Tap(a.gameObject());
  Tap(a.gameObject());  // again: it stays selected and out of its list
  EXPECT_EQ(bow->selectedCard, ObjectRef(a.gameObject()));
  EXPECT_FALSE(Holds(*skills->waterLevel1Cards, &a));
  SkillCard& c = AddFire();  // two recorded now: b and c
  SkillCard& air = AddAir();
  Seconds(0.2f);
  Tap(air.gameObject());
  // a goes back: three level-1 cards are recorded, but a card put back starts no merge.
  EXPECT_EQ(skills->waterLevel1Cards->size(), 3u);
  EXPECT_TRUE(Holds(*skills->waterLevel1Cards, &a));
  EXPECT_FALSE(engine::IsShown(a.selectedParticle));
  EXPECT_FALSE(Holds(*skills->airLevel1Cards, &air));
  EXPECT_EQ(bow->cardId, air.cardId);
  Seconds(1);
  EXPECT_NEAR(a.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(skills->MergesInProgress(), 0);
  EXPECT_EQ(skills->merges, 0);
  for (SkillCard* k : {&a, &b, &c}) EXPECT_EQ(k->cardLevel, Level::level1);
  // The next deal makes it merge.
  AddFire();
  Seconds(0.5f);
  EXPECT_EQ(skills->merges, 1);
}

TEST_F(CardsTest, AnArmedCardFiresItsOwnShotWithTheUpgradedCardsStrength) {
  LoadBattle();
  StopDealing();
  // One level of each: the shot of each level is the card's next template, and every level
  // deals the attack of the one collectible card it belongs to.
  CardData* record = Shop::Instance->GetCardData(1);
  ASSERT_NE(record, nullptr);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    SkillCard& card = AddFire(static_cast<Level>(level));
    card.cardId += level;
    card.UseCard();
    bow->velocity = {6, 3};
    int before = ShotsInWorld();
    bow->FireProjectile();
    Frames(1);
    EXPECT_EQ(ShotsInWorld(), before + 1);
    EXPECT_FALSE(bow->useCard);
    EXPECT_FALSE(gm->useCard);
    EXPECT_FALSE(gm->SelectedCard);
    Projectile* shot = nullptr;
    for (GameObject* o : world().roots())
      if (auto* p = o->GetComponent<Projectile>(); p && !o->isDestroyed() && p->id != 0) shot = p;
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->id, 1);
    EXPECT_EQ(shot->totalDamage, record->attack);
    EXPECT_EQ(shot->multipleDamage, level > 0);
    world().Destroy(shot->gameObject());
    Frames(1);
    EXPECT_TRUE(RowCards().empty());  // an ordinary card is used up
  }
  // The same card upgraded in the deck deals more.
  int attack = record->attack;
  Shop::Instance->UpgradeCard(1);
  SkillCard& card = AddFire();
  card.UseCard();
  bow->velocity = {6, 3};
  bow->FireProjectile();
  Frames(1);
  for (GameObject* o : world().roots()) {
    if (auto* p = o->GetComponent<Projectile>(); p && !o->isDestroyed() && p->id == 1) {
      EXPECT_EQ(p->totalDamage, attack + 1);
    }
  }
  EXPECT_EQ(bow->cardShotsFired, 4);
}

// ---- the fire-ability card --------------------------------------------------------------------

TEST_F(CardsTest, TheAbilityCardIsPaidForShotByShot) {
  struct Case {
    const char* name;
    int gems, price;
    bool selectable;
    int gemsAfter;
    bool activeAfter;
  };
  const Case cases[] = {
      {"5 gems a shot, 7 held: one shot, then greyed", 7, 5, true, 2, false},
      {"5 gems a shot, 10 held: usable again", 10, 5, true, 5, true},
      {"exactly the price", 5, 5, true, 0, false},
      {"too few gems: the click is ignored", 4, 5, false, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle();
    StopDealing();
    SkillCard& ability = Ability();
    ability.price = c.price;
    ShowAbilities();  // created with no gems held
    for (int i = 0; i < c.gems; ++i) gm->UpdateRedGems();
    // Off until the gems pay: the button is there, greyed and switched off, not hidden.
    EXPECT_FALSE(ability.isActive);
    EXPECT_FALSE(ability.myButton->enabled());
    EXPECT_TRUE(ability.gameObject().activeInHierarchy());
    EXPECT_EQ(FaceName(ability), "card_ability_inactive");
    EXPECT_EQ(ability.priceText->text, std::to_string(c.price));
    Tap(ability.gameObject());
    EXPECT_FALSE(bow->useCard);
    ability.AbilityCardButtonActive();  // what a fire stone does when the gems pay
    EXPECT_TRUE(ability.isActive && ability.myButton->enabled());
    EXPECT_EQ(FaceName(ability), "card_ability_active");
    EXPECT_EQ(ability.skillImage->sprite, Face(ability));

    Tap(ability.gameObject());
    EXPECT_EQ(bow->useCard, c.selectable);
    if (!c.selectable) {
      EXPECT_FALSE(engine::IsShown(ability.selectedParticleAbility));
    } else {
      EXPECT_TRUE(engine::IsShown(ability.selectedParticleAbility));
      bow->velocity = {6, 3};
      bow->FireProjectile();
      Frames(1);
      EXPECT_TRUE(ability.gameObject().activeInHierarchy() && !ability.gameObject().isDestroyed());  // kept
      EXPECT_FALSE(engine::IsShown(ability.selectedParticleAbility));
    }
    EXPECT_EQ(gm->redGemsCount, c.gemsAfter);
    EXPECT_EQ(gm->redGemsText->text, std::to_string(c.gemsAfter));
    EXPECT_EQ(ability.isActive, c.activeAfter);
    EXPECT_EQ(ability.myButton->enabled(), c.activeAfter);
    EXPECT_EQ(FaceName(ability), c.activeAfter ? "card_ability_active" : "card_ability_inactive");
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(CardsTest, TheAbilityCardIsUsableFromTheStartOfATutorialBattle) {
  LoadBattle(1, false);  // a tutorial battle starts with 10 red gems
  EXPECT_EQ(gm->redGemsCount, 10);
  // The ability row is first shown (and its card created) by the switch.
  gm->SwitchButton();
  Seconds(0.5f);
  EXPECT_TRUE(Ability().isActive);
  EXPECT_TRUE(Ability().myButton->enabled());
  EXPECT_EQ(FaceName(Ability()), "card_ability_active");
}

// ---- the card-row switch ----------------------------------------------------------------------

TEST_F(CardsTest, AnyNumberOfSwitchPressesLeavesOneRowFacingThePlayer) {
  struct Case {
    int presses;
    int framesBetween;  // 0: all in one frame
  };
  const Case cases[] = {{1, 2}, {2, 2}, {3, 2}, {10, 2}, {2, 0}, {3, 0}, {10, 0}, {2, 11}, {3, 13}, {10, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.presses) + " presses, " + std::to_string(c.framesBetween) + " frames apart");
    LoadBattle();
    StopDealing();
    AddFire();
    AddFire();
    Ability().AbilityCardButtonActive();
    gm->redGemsCount = 10;
    for (int i = 0; i < c.presses; ++i) {
      gm->SwitchButton();
      Frames(c.framesBetween);
    }
    Seconds(1);
    bool abilities = c.presses % 2 == 1;
    EXPECT_EQ(gm->switchButtonPressed, abilities);
    GameObject& shown = abilities ? *gm->abilityCardHolder : *gm->skillCardHolder;
    GameObject& hidden = abilities ? *gm->skillCardHolder : *gm->abilityCardHolder;
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_NEAR(std::fabs(shown.transform().rotation().w), 1.0f, 1e-5f);
    EXPECT_EQ(engine::Tween::KillAll(shown), 0);  // nothing left turning
    // The button shows which row is out: turned over for the ability row.
    EXPECT_NEAR(std::fabs(gm->switchButton->transform().rotation().ZAngle()), abilities ? 180.0f : 0.0f, 0.5f);
    EXPECT_EQ(RowCards().size(), 2u);
    // The shown row's cards take clicks.
    SkillCard& target = abilities ? Ability() : *RowCards().front();
    Tap(target.gameObject());
    EXPECT_EQ(bow->selectedCard, ObjectRef(target.gameObject()));
    world().ClearScene();
    Frames(1);
  }
}

TEST_F(CardsTest, TheSwitchButtonTurnsBackFromWhereItIsWhenPressedMidTurn) {
  LoadBattle();
  auto angle = [&] { return std::fabs(gm->switchButton->transform().rotation().ZAngle()); };
  EXPECT_NEAR(angle(), 0, 0.5f);
  gm->SwitchButton();
  Frames(6);
  float midway = angle();
  EXPECT_GT(midway, 30);
  EXPECT_LT(midway, 150);
  gm->SwitchButton();
  Frames(1);
  EXPECT_NEAR(angle(), midway, 25);  // no jump to either end
  Seconds(0.5f);
  EXPECT_NEAR(angle(), 0, 0.5f);
}

TEST_F(CardsTest, TheSwitchWorksThroughThePointerAtAFingersSpeed) {
  LoadBattle();
  StopDealing();
  AddFire();
  int clicks = audio->clickSound->playCount();
  for (int i = 0; i < 10; ++i) Tap(*gm->switchButton, {0, 0});
  Seconds(1);
  EXPECT_EQ(audio->clickSound->playCount(), clicks + 10);
  EXPECT_FALSE(gm->switchButtonPressed);
  EXPECT_TRUE(gm->skillCardHolder->activeSelf());
  EXPECT_FALSE(gm->abilityCardHolder->activeSelf());
  EXPECT_NEAR(std::fabs(gm->skillCardHolder->transform().rotation().w), 1.0f, 1e-5f);
  Tap(RowCards().front()->gameObject());
  EXPECT_TRUE(bow->useCard);
}

}  // namespace
