// The skill tree: node cards, their shared pop-up, prices rising 1.5 times, the three counters,
// parents and dependents, the level marks and the badge.
#include <fstream>
#include <sstream>

#include "MenuFixture.h"

using namespace game;
using engine::Prefs;

namespace {

class SkillTreeTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Prefs::SetInt("MainTutorial", 3);
  }
  /// A visit with the skill tree open (its cards have had their first frame).
  void OpenTree(int coins) {
    Prefs::SetInt("coins", coins);
    LoadMenu();
    Tap("Main/Features/Skills/Button");
    ASSERT_TRUE(UI("SkillTreePanel").activeInHierarchy());
  }
  engine::GameObject& NodeObject(int id) { return UI("SkillTreePanel/Panel/Tree/Node" + std::to_string(id)); }
  engine::GameObject& Popup() { return UI("SkillTreePanel/Panel/Popup"); }
  /// Opens the node's pop-up and buys it, as a player does.
  void Buy(int id) {
    Tap(NodeObject(id));
    ASSERT_TRUE(Popup().activeSelf()) << "node " << id;
    Tap("SkillTreePanel/Panel/Popup/Upgrade");
  }
  int Marks(int id) {
    int n = 0;
    for (auto& m : Node(id).levelIndicator) n += m->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(SkillTreeTest, PricesRiseHalfAgainRoundedHalfToEven) {
  struct Case { int from, to; };
  const Case cases[] = {{25, 38}, {35, 52}, {100, 150}, {150, 225}, {225, 338}, {338, 507}, {507, 760}, {1, 2}, {3, 4}};
  for (const Case& c : cases) EXPECT_EQ(SkillTreeManager::NextPrice(c.from), c.to) << c.from;
}

TEST_F(SkillTreeTest, BuyingANodeChargesRaisesItsCounterAndSaves) {
  OpenTree(1000);
  Tap(NodeObject(3));  // Stone Walls, a health node
  ASSERT_TRUE(Popup().activeSelf());
  EXPECT_EQ(TextOf("SkillTreePanel/Panel/Popup/Title"), "Stone Walls");
  EXPECT_EQ(TextOf("SkillTreePanel/Panel/Popup/Price/Text"), "120");
  EXPECT_FALSE(UI("SkillTreePanel/Panel/Popup/Greyed").activeSelf());

  Tap("SkillTreePanel/Panel/Popup/Upgrade");
  EXPECT_EQ(Prefs::GetInt("coins"), 880);
  EXPECT_EQ(menu().coinText->text, "880");
  EXPECT_EQ(TextOf("SkillTreePanel/Panel/Coins/Text"), "880");
  EXPECT_EQ(Prefs::GetInt("SkillTree_HP"), 1);
  EXPECT_EQ(Prefs::GetInt("SkillTree_Attack"), 0);
  EXPECT_EQ(Prefs::GetInt("SkillTree_Speed"), 0);
  EXPECT_EQ(SkillNode(3).level, 1);
  EXPECT_EQ(SkillNode(3).price, 180);
  EXPECT_EQ(Node(3).price, 180);
  EXPECT_EQ(Marks(3), 1);
  EXPECT_FALSE(Popup().activeSelf());

  std::ifstream file(DataPath("/skillTree.json"));
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find(R"({"skillType":1,"skillId":3,"unlocked":true,"level":1,"levelToUnlock":2,"price":180,)"),
            std::string::npos)
      << text.str();

  // An attack node and a speed node raise their own counters.
  Buy(1);
  Buy(5);
  EXPECT_EQ(Prefs::GetInt("SkillTree_Attack"), 1);
  EXPECT_EQ(Prefs::GetInt("SkillTree_Speed"), 1);
  EXPECT_EQ(Prefs::GetInt("SkillTree_HP"), 1);
}

TEST_F(SkillTreeTest, TooFewCoinsShowsTheGreyedButtonAndItsMessage) {
  OpenTree(119);
  Tap(NodeObject(3));
  EXPECT_TRUE(UI("SkillTreePanel/Panel/Popup/Greyed").activeSelf());
  EXPECT_FALSE(UI("SkillTreePanel/Panel/Popup/Upgrade").GetComponent<engine::ui::Button>()->enabled());
  Tap("SkillTreePanel/Panel/Popup/Greyed");
  EXPECT_TRUE(Shown(menu().notEnoughCoins));
  engine::Transform& messages = menu().notEnoughCoins->transform().GetChild(0);
  EXPECT_TRUE(messages.GetChild(0).gameObject().activeSelf());
  EXPECT_FALSE(messages.GetChild(1).gameObject().activeSelf());
  // The upgrade itself checks again.
  Node(3).UpgradeSkill();
  EXPECT_EQ(Prefs::GetInt("coins"), 119);
  EXPECT_EQ(SkillNode(3).level, 0);
}

TEST_F(SkillTreeTest, TheBadgeNeedsAPriceBelowTheBalance) {
  struct Case { int coins; bool badge; };
  // The cheapest node costs 100.
  const Case cases[] = {{99, false}, {100, false}, {101, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Prefs::SetInt("coins", c.coins);
    LoadMenu();
    EXPECT_EQ(SetToShow(menu().skillTreeManager->notificationBadge), c.badge);
  }
  // Exactly the price: the pop-up still allows the upgrade.
  OpenTree(100);
  Tap(NodeObject(1));
  EXPECT_FALSE(UI("SkillTreePanel/Panel/Popup/Greyed").activeSelf());
  Tap("SkillTreePanel/Panel/Popup/Upgrade");
  EXPECT_EQ(SkillNode(1).level, 1);
  EXPECT_EQ(Prefs::GetInt("coins"), 0);
}

TEST_F(SkillTreeTest, ALevelOfThreeOrMoreShowsAsTwoWithTwoMarks) {
  SkillNode(1).level = 3;
  SkillNode(5).level = 7;
  SkillNode(2).level = 1;
  OpenTree(0);
  EXPECT_EQ(Node(1).skillLevel, 2);
  EXPECT_EQ(Marks(1), 2);
  EXPECT_EQ(Node(5).skillLevel, 2);
  EXPECT_EQ(Marks(5), 2);
  EXPECT_EQ(Node(2).skillLevel, 1);
  EXPECT_EQ(Marks(2), 1);
  EXPECT_EQ(Marks(3), 0);
}

TEST_F(SkillTreeTest, ANodeOpensOnlyWhenEveryParentIsAtLevelTwo) {
  // Room to buy past level 2, so the pop-up's re-opening can be seen.
  for (int id : {2, 6, 7}) SkillNode(id).levelToUnlock = 5;
  SkillNode(1).level = 2;
  SkillNode(5).level = 2;
  OpenTree(100000);
  engine::ui::Button& storm = *Node(7).skillButton;  // parents: Heavy Draw (2) and Swift Wind (6)
  EXPECT_FALSE(storm.interactable);
  EXPECT_FALSE(Reachable(NodeObject(7)));
  EXPECT_TRUE(UI("SkillTreePanel/Panel/Tree/Node7/Locked").activeSelf());
  // The roots at level 2 were locked by their dependents' first frame.
  EXPECT_FALSE(Node(1).skillButton->enabled());
  EXPECT_TRUE(Node(2).skillButton->interactable);

  // The first parent reaches level 2: the dependent stays closed, and the walk that stopped at
  // it skips re-opening the pop-up (its price label keeps the price it was opened with).
  Buy(2);
  Tap(NodeObject(2));
  int before = Node(2).price;
  Tap("SkillTreePanel/Panel/Popup/Upgrade");
  EXPECT_EQ(Node(2).skillLevel, 2);
  EXPECT_FALSE(Node(2).skillButton->enabled());
  EXPECT_FALSE(storm.interactable);
  EXPECT_EQ(TextOf("SkillTreePanel/Panel/Popup/Price/Text"), std::to_string(before));

  // The second parent reaches level 2: the dependent opens, and the pop-up was shown again
  // for the new price before it closed.
  Buy(6);
  Tap(NodeObject(6));
  Tap("SkillTreePanel/Panel/Popup/Upgrade");
  EXPECT_TRUE(storm.interactable);
  EXPECT_EQ(TextOf("SkillTreePanel/Panel/Popup/Price/Text"), std::to_string(Node(6).price));
  EXPECT_FALSE(Popup().activeSelf());
  Frames(1, kFrame);
  EXPECT_FALSE(UI("SkillTreePanel/Panel/Tree/Node7/Locked").activeSelf());
  EXPECT_TRUE(Reachable(NodeObject(7)));
  Buy(7);
  EXPECT_EQ(SkillNode(7).level, 1);
}

TEST_F(SkillTreeTest, AtItsMaximumLevelACardNeitherOpensNorUpgrades) {
  SkillNode(8).level = 2;  // a leaf: nothing locks it, only its maximum (2)
  SkillNode(3).level = 2;
  SkillNode(4).level = 2;
  OpenTree(100000);
  EXPECT_TRUE(Node(8).skillButton->interactable);
  Tap(NodeObject(8));
  EXPECT_FALSE(Popup().activeSelf());
  Node(8).UpgradeSkill();
  EXPECT_EQ(SkillNode(8).level, 2);
  EXPECT_EQ(Prefs::GetInt("coins"), 100000);
  EXPECT_EQ(Prefs::GetInt("SkillTree_HP"), 0);
}

TEST_F(SkillTreeTest, EveryCardNamesANodeAndEveryNodeHasACard) {
  LoadMenu();
  SkillTreeManager& tree = *menu().skillTreeManager;
  EXPECT_EQ(tree.allCards.size(), tree.data->treeData.size());
  bool twoParents = false;
  for (auto& ref : tree.allCards) {
    ASSERT_TRUE(ref);
    SkillTreeCard& card = *ref;
    SCOPED_TRACE(card.skillId);
    const SkillTree* node = tree.ReturnCardData(card.skillId);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(card.skillType, node->skillType);
    EXPECT_FALSE(card.title.empty());
    EXPECT_GE(card.levelIndicator.size(), 2u);
    EXPECT_GT(node->levelToUnlock, 0);
    twoParents = twoParents || card.parentCard.size() >= 2;
    // Parents and dependents name each other.
    for (auto& p : card.parentCard) {
      bool listed = false;
      for (auto& d : p->dependentCard) listed = listed || d.get() == &card;
      EXPECT_TRUE(listed) << "parent " << p->skillId;
    }
  }
  EXPECT_TRUE(twoParents);
}

}  // namespace
