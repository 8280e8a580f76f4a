// The deck: each entry shows its card's record and upgrades it for copies and coins; the shop
// charges the coins and the menu's coin label follows.
#include <fstream>
#include <sstream>

#include "Assets/Scripts/AudioManager.h"
#include "MenuFixture.h"

using namespace game;
using engine::Prefs;

namespace {

// Cases that need particular numbers write them to the card records and the coins preference
// before LoadMenu, so the entries come up showing them. Taps then go through the menu, and the
// outcome is read back from the records, the preference and the labels together, because an
// upgrade has to keep all three in step.
class DeckTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Prefs::SetInt("MainTutorial", 3);  // every feature open
  }
  // Changes the shared record in place and leaves level, strength and gain alone. Call it before
  // LoadMenu, so that the entries load these numbers.
  void SetCard(int id, int collected, int required, int price) {
    CardData& c = Card(id);
    c.cardsCollected = collected;
    c.cardsRequired = required;
    c.price = price;
  }
  // Index 0 is the message about coins, 1 the one about copies. It reads the message's own flag,
  // so a message left on inside a hidden panel still counts as shown.
  bool MessageShown(int index) {
    engine::Transform& messages = menu().notEnoughCoins->transform().GetChild(0);
    return messages.GetChild(index).gameObject().activeSelf();
  }
};

TEST_F(DeckTest, AnEntryShowsItsRecordAndWhetherItCanBeUpgraded) {
  struct Case {
    const char* what;
    int collected, required, coins;
    bool possible;
    float fill;
    const char* copies;
    bool coinsMessage, cardsMessage;  // after a tap on the greyed button
  };
  const Case cases[] = {
      {"exactly enough of both", 10, 10, 100, true, 1.0f, "10/10", false, false},
      {"one coin short", 10, 10, 99, false, 1.0f, "10/10", true, false},
      {"one copy short", 9, 10, 100, false, 0.9f, "9/10", false, true},
      {"both short", 3, 10, 20, false, 0.3f, "3/10", true, true},
      {"more copies than needed", 12, 10, 500, true, 1.0f, "12/10", false, false},
      {"nothing needed, nothing owned", 0, 0, 100, true, 1.0f, "0/0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from the authored records, so nothing carries over from the row before.
    AllCharacterStats::ResetToAuthored();
    // The price is 100 in every row, so the coins column is read against it: 99 is one short.
    SetCard(1, c.collected, c.required, 100);
    Prefs::SetInt("coins", c.coins);
    LoadMenu();
    DeckUpgradation& entry = Entry(1);
    // Checked before the tap below opens the deck panel: the entry must be right from the load
    // alone.
    EXPECT_EQ(SetToShow(entry.activeButton), c.possible);
    EXPECT_EQ(SetToShow(entry.inactiveButton), !c.possible);
    EXPECT_EQ(SetToShow(entry.notificationBadge), c.possible);
    EXPECT_FLOAT_EQ(entry.cardFillImage->fillAmount, c.fill);
    EXPECT_EQ(entry.cardFillText->text, c.copies);
    EXPECT_EQ(entry.priceText->text, "100");
    EXPECT_EQ(entry.DisablePriceText->text, "100");
    EXPECT_EQ(entry.cardLevelText->text, "1");
    // demoData is the strength now, and attack is what the next upgrade adds to it.
    EXPECT_EQ(entry.originalValue->text, std::to_string(Card(1).demoData));
    EXPECT_EQ(entry.upgradeValue->text, "(+" + std::to_string(Card(1).attack) + ")");
    // The deck button's badge sums up its entries.
    Frames(1, kFrame);
    EXPECT_EQ(UI("Main/Features/Deck/Button/Badge").activeSelf(), c.possible);

    Tap("Main/Features/Deck/Button");
    ASSERT_TRUE(UI("DeckPanel").activeInHierarchy());
    // The two messages are independent: with 3 of 10 copies and 20 of 100 coins both appear.
    if (!c.possible) {
      Tap(*entry.inactiveButton);
      EXPECT_TRUE(Shown(menu().notEnoughCoins));
      EXPECT_EQ(MessageShown(0), c.coinsMessage);
      EXPECT_EQ(MessageShown(1), c.cardsMessage);
    }
  }
}

// The fill is collected over required, held between 0 and 1: 25/10 gives 1 and -4/10 gives 0. A
// requirement of 0 counts as full, whatever is collected.
TEST_F(DeckTest, TheBarStaysBetweenEmptyAndFull) {
  struct Case { int collected, required; float fill; };
  const Case cases[] = {{0, 10, 0}, {5, 10, 0.5f}, {10, 10, 1}, {25, 10, 1}, {-4, 10, 0}, {3, 0, 1}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DeckUpgradation::FillFor(c.collected, c.required), c.fill) << c.collected << "/" << c.required;
}

TEST_F(DeckTest, AnUpgradeChargesThePriceShownAndEveryBadgeFollowsTheBalance) {
  // Both cards are affordable alone, not together.
  SetCard(1, 13, 10, 100);
  SetCard(2, 8, 8, 150);
  // 200 coins pay for 100 or for 150 but not for the 250 of both; after the first upgrade 100
  // remain, too few for the second card.
  Prefs::SetInt("coins", 200);
  LoadMenu();
  ASSERT_TRUE(SetToShow(Entry(1).notificationBadge));
  ASSERT_TRUE(SetToShow(Entry(2).notificationBadge));
  // Read before the tap, because the upgrade changes this same record.
  int strength = Card(1).demoData, gain = Card(1).attack;

  Tap("Main/Features/Deck/Button");
  int upgrades = menu().upgradeSound->playCount();
  Tap(*Entry(1).activeButton);
  EXPECT_EQ(Prefs::GetInt("coins"), 100);  // the 100 shown, not the new price
  EXPECT_EQ(menu().coinText->text, "100");
  EXPECT_EQ(menu().upgradeSound->playCount(), upgrades + 1);
  EXPECT_EQ(Card(1).currentLevel, 2);
  EXPECT_EQ(Card(1).cardsCollected, 3);  // the surplus stays
  EXPECT_EQ(Entry(1).cardFillText->text, "3/10");
  EXPECT_EQ(Entry(1).priceText->text, "150");
  EXPECT_EQ(Entry(1).cardLevelText->text, "2");
  EXPECT_EQ(Entry(1).originalValue->text, std::to_string(strength + gain));
  EXPECT_EQ(Entry(1).upgradeValue->text, "(+" + std::to_string(gain + 1) + ")");
  // Both conditions fail now: 3 of 10 copies, and 100 coins against the new price of 150.
  EXPECT_FALSE(SetToShow(Entry(1).activeButton));
  // The other card can no longer be paid: its badge and button follow at once.
  EXPECT_FALSE(SetToShow(Entry(2).notificationBadge));
  // Card 2 still has its 8 of 8 copies, so the balance alone turns its button.
  EXPECT_TRUE(SetToShow(Entry(2).inactiveButton));

  // Saved: the next run's collection has the upgrade.
  std::ifstream file(DataPath("/cards.json"));
  std::stringstream text;
  text << file.rdbuf();
  // The match depends on the field order and on there being no spaces; it ends after the level, so
  // later fields are free to differ.
  EXPECT_NE(text.str().find(R"({"cardID":1,"currentLevel":2,)"), std::string::npos) << text.str();
}

TEST_F(DeckTest, StrengthGainAndPriceAfterManyUpgradesPastTheMaximumLevel) {
  CardData& c = Card(1);
  const int s = c.demoData, g = c.attack, p = c.price, max = c.maxLevel;
  // Each upgrade uses 10 copies and max + 1 upgrades follow, so one upgrade's worth is left over
  // and copies never stop the loop.
  c.cardsCollected = 10 * (max + 2);
  Prefs::SetInt("coins", 1000000);
  LoadMenu();
  Tap("Main/Features/Deck/Button");
  const int k = max + 1;  // one upgrade more than the maximum level
  for (int i = 0; i < k; ++i) {
    // Stops at the first upgrade whose button cannot be pressed, which is where a cap at the
    // maximum level would show.
    ASSERT_TRUE(Reachable(*Entry(1).activeButton)) << "upgrade " << i;
    Tap(*Entry(1).activeButton, 2);
  }
  EXPECT_EQ(Card(1).currentLevel, 1 + k);
  EXPECT_GT(Card(1).currentLevel, max);
  // The gain itself grows by 1 per upgrade, so the strength adds g, g + 1, up to g + k - 1. Three
  // upgrades add 3g + 3.
  EXPECT_EQ(Card(1).demoData, s + k * g + k * (k - 1) / 2);
  EXPECT_EQ(Card(1).attack, g + k);
  EXPECT_EQ(Card(1).price, p + 50 * k);
  EXPECT_EQ(Card(1).cardsRequired, 10);
  EXPECT_EQ(Entry(1).priceText->text, std::to_string(p + 50 * k));
}

TEST_F(DeckTest, TheAbilityPanelUpgradesTheAbilityCard) {
  SetCard(4, 10, 10, 300);
  Prefs::SetInt("coins", 300);
  LoadMenu();
  Tap("Main/Features/Ability/Button");
  ASSERT_TRUE(UI("AbilityPanel").activeInHierarchy());
  Tap(*Entry(4).activeButton);
  EXPECT_EQ(Card(4).currentLevel, 2);
  EXPECT_EQ(Prefs::GetInt("coins"), 0);
  EXPECT_EQ(menu().coinText->text, "0");
}

TEST_F(DeckTest, TheNotEnoughPanelSlidesInAndOut) {
  SetCard(1, 0, 10, 100);
  LoadMenu();
  Tap("Main/Features/Deck/Button");
  engine::GameObject& panel = *menu().notEnoughCoins;
  Tap(*Entry(1).inactiveButton, 0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_LT(panel.transform().localPosition().y, -400.0f);  // it starts below and rises
  Frames(30, kFrame);
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -330.0f);

  int popups = AudioManager::instance->popupSound->playCount();
  Tap(panel, 0);  // a tap sends it away
  EXPECT_EQ(AudioManager::instance->popupSound->playCount(), popups + 1);
  EXPECT_TRUE(panel.activeSelf());
  Frames(6, kFrame);
  // The panel must stay active while it slides and go off only at the end, or the movement would
  // not be seen.
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_LT(panel.transform().localPosition().y, -330.0f);
  Frames(8, kFrame);  // 0.2 s in all
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -635.0f);
  // The messages are switched off themselves, not just hidden with the panel; otherwise an old one
  // would reappear at the next opening.
  EXPECT_FALSE(MessageShown(0));
  EXPECT_FALSE(MessageShown(1));

  // Asked for again while it slides away, it comes back with its message instead of vanishing.
  Tap(*Entry(1).inactiveButton, 40);
  popups = AudioManager::instance->popupSound->playCount();
  menu().NotEnoughCoinsOff();
  menu().NotEnoughCoinsOff();  // pressed twice fast: one slide, one sound
  EXPECT_EQ(AudioManager::instance->popupSound->playCount(), popups + 1);
  Frames(3, kFrame);
  // This lands 3 frames into the slide. If the old slide still ran to its end, it would switch the
  // panel off under the new message.
  Tap(*Entry(1).inactiveButton, 40);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(MessageShown(1));
  EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -330.0f);
}

TEST_F(DeckTest, AnEntryWithAnUnknownCardSaysSo) {
  LoadMenu();
  DeckUpgradation& entry = Entry(1);
  // Set after the load, so only the GetAllData call below meets the unknown id; the log is cleared
  // for the same reason.
  entry.cardId = 99;
  log_.clear();
  entry.GetAllData();
  EXPECT_TRUE(Logged("no card with id 99"));
}

// LoadMenu is not called, so there is no coin label to update and the balance must still go from
// 80 to 50.
TEST_F(DeckTest, RemoveCoinsWithoutAMenuOnlyChangesTheBalance) {
  engine::GameObject& o = world().CreateObject("Shop");
  Shop* shop = o.AddComponent<Shop>();
  Prefs::SetInt("coins", 80);
  shop->RemoveCoins(30);
  EXPECT_EQ(Prefs::GetInt("coins"), 50);
}

}  // namespace
