// The card collection and the skill tree in their JSON files.
#include <filesystem>

#include "Assets/Scripts/Shop.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "GameFixture.h"
#include "platform/data/SceneManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Checks how the card collection and the skill tree travel between their shared in-memory assets
// and the JSON files in the test's data directory. Creating a Shop or a SkillTreeManager is what
// loads its file into the asset, so a test puts its file or its authored values in place first,
// then makes the manager and looks at the asset. Changes made through the manager land in that
// same asset and are written back to the file. Because the asset outlives a single manager, tests
// copy it before anything that overwrites it.
class SavedListsTest : public GameFixture {
 protected:
  Shop& MakeShop() { return MakeWith<Shop>(R"({"name": "Shop", "components": [{"type": "Shop"}]})"); }
  SkillTreeManager& MakeSkillTree() {
    return MakeWith<SkillTreeManager>(R"({"name": "SkillTree", "components": [{"type": "SkillTreeManager"}]})");
  }
  // The ASSERT leaves only this helper, not the calling test; a failed write still marks the test
  // as failed.
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine::files::WriteTextAtomic(DataPath(name), text));
  }
  // The result of the read is ignored, so a caller notices a failed read only through the text it
  // compares.
  std::string Read(const std::string& name) {
    std::string text;
    engine::files::ReadText(DataPath(name), text);
    return text;
  }
};

TEST_F(SavedListsTest, FilesAreCompactWithMembersInDeclarationOrder) {
  // Values follow the member order the expected JSON shows: the first card has level 2 of 10,
  // price 150, demoData 9, attack 5 and 3 of 10 copies.
  AllCharacterStats::Asset().characterList = {{1, 2, 10, 150, 9, 5, 10, 3}, {4, 1, 10, 300, 10, 10, 10, 0}};
  SkillTreeData::Asset().treeData = {{type::Speed, 6, true, 2, 5, 338, "Swift Wind"}};
  Shop& shop = MakeShop();
  SkillTreeManager& tree = MakeSkillTree();
  shop.SaveStats(*shop.allStats);
  tree.SaveStats(*tree.data);
  EXPECT_EQ(Read("/cards.json"),
            R"({"characterList":[{"cardID":1,"currentLevel":2,"maxLevel":10,"price":150,"demoData":9,"attack":5,)"
            R"("cardsRequired":10,"cardsCollected":3},{"cardID":4,"currentLevel":1,"maxLevel":10,"price":300,)"
            R"("demoData":10,"attack":10,"cardsRequired":10,"cardsCollected":0}]})");
  EXPECT_EQ(Read("/skillTree.json"),
            R"({"treeData":[{"skillType":2,"skillId":6,"unlocked":true,"level":2,"levelToUnlock":5,"price":338,)"
            R"("skillName":"Swift Wind"}]})");
}

TEST_F(SavedListsTest, MissingFilesKeepTheAuthoredLists) {
  // Copies, not references: the managers made below load into these same assets, and a reference
  // would compare the list with itself.
  AllCharacterStats authoredCards = AllCharacterStats::Asset();
  SkillTreeData authoredTree = SkillTreeData::Asset();
  ASSERT_GE(authoredCards.characterList.size(), 4u);
  for (int id = 1; id <= 4; ++id) EXPECT_NE(authoredCards.Find(id), nullptr) << id;
  ASSERT_FALSE(authoredTree.treeData.empty());
  MakeShop();
  MakeSkillTree();
  EXPECT_EQ(AllCharacterStats::Asset().characterList, authoredCards.characterList);
  EXPECT_EQ(SkillTreeData::Asset().treeData, authoredTree.treeData);
  // Loading alone must not create the file; only a save does.
  EXPECT_FALSE(fs::exists(DataPath("/cards.json")));
}

TEST_F(SavedListsTest, AFileReplacesTheListWithItsLengthAndOrder) {
  // The ids come out of order and fewer than authored, so a merge by id or a kept tail would show
  // up in the size or the positions.
  Write("/cards.json", R"({"characterList":[{"cardID":3,"attack":7},{"cardID":1}]})");
  MakeShop();
  auto& list = AllCharacterStats::Asset().characterList;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].cardID, 3);
  EXPECT_EQ(list[0].attack, 7);
  EXPECT_EQ(list[1].cardID, 1);
}

TEST_F(SavedListsTest, DamagedFilesAreMovedAsideAndTheAuthoredListStays) {
  struct Case { const char* what; const char* text; };
  const Case cases[] = {
      {"not JSON", "{\"characterList\":[{\"cardID\":1,"},
      {"list is not a list", R"({"characterList":5})"},
      {"not an object", "[]"},
      {"none of the saved members", R"({"cards":[]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the authored list, so nothing left by the previous one can pass for a
    // kept list.
    AllCharacterStats::ResetToAuthored();
    AllCharacterStats authored = AllCharacterStats::Asset();
    Write("/cards.json", c.text);
    log_.clear();
    Shop& shop = MakeShop();
    EXPECT_EQ(AllCharacterStats::Asset().characterList, authored.characterList);
    EXPECT_TRUE(Logged(DataPath("/cards.json")));
    EXPECT_FALSE(fs::exists(DataPath("/cards.json")));
    // The rejected text survives unchanged under the new name.
    EXPECT_EQ(Read("/cards.json.corrupt"), c.text);
    // The shop must be gone before the next case, since a second shop beside a living one removes
    // itself. The frame lets the destruction take effect.
    world().Destroy(shop.gameObject());
    Frames(1);
  }
}

TEST_F(SavedListsTest, SaveThenReadBackEqualsAFreshLoad) {
  Shop& shop = MakeShop();
  shop.UpdateCollectedCards(1, 10);
  shop.UpgradeCard(1);
  shop.UpdateCollectedCards(99, 5);  // no such card: nothing changes, but the file is still written
  // Taken before the reset below, which overwrites the asset; card then points into this copy and
  // stays valid.
  AllCharacterStats inMemory = AllCharacterStats::Asset();
  CardData* card = inMemory.Find(1);
  ASSERT_NE(card, nullptr);
  AllCharacterStats authored;
  AllCharacterStats::ResetToAuthored();
  authored = AllCharacterStats::Asset();
  const CardData* before = authored.Find(1);
  EXPECT_EQ(card->cardsCollected, before->cardsCollected + 10 - before->cardsRequired);
  // demoData grows by the attack held before the upgrade, and only then does attack rise by one:
  // demoData 9 with attack 5 becomes 14 with attack 6.
  EXPECT_EQ(card->demoData, before->demoData + before->attack);
  EXPECT_EQ(card->attack, before->attack + 1);
  EXPECT_EQ(card->currentLevel, before->currentLevel + 1);
  EXPECT_EQ(card->price, before->price + 50);

  // A new run: authored list, then the file.
  shop.LoadStats(AllCharacterStats::Asset());
  EXPECT_EQ(AllCharacterStats::Asset().characterList, inMemory.characterList);
}

TEST_F(SavedListsTest, SkillNodesKeepUnusedFlagsThroughSaveAndLoad) {
  SkillTreeData::Asset().treeData = {{type::Health, 3, true, 1, 5, 180, "Stone Walls"},
                                     {type::Speed, 5, false, 0, 5, 150, "Quick Hands"}};
  SkillTreeManager& tree = MakeSkillTree();
  SkillTreeData saved = *tree.data;
  tree.SaveStats(*tree.data);
  SkillTreeData::ResetToAuthored();
  tree.LoadStats(SkillTreeData::Asset());
  EXPECT_EQ(SkillTreeData::Asset().treeData, saved.treeData);
}

TEST_F(SavedListsTest, AFailedWriteKeepsTheListInMemoryAndTheOldFile) {
  const int authored = AllCharacterStats::Asset().Find(2)->cardsCollected;
  Shop& shop = MakeShop();
  shop.UpdateCollectedCards(2, 1);
  std::string before = Read("/cards.json");
  // From here a save stops before its rename, so the new text never takes the old file's place.
  engine::files::SimulateCrashBeforeRename(true);
  shop.UpdateCollectedCards(2, 5);
  EXPECT_EQ(Read("/cards.json"), before);
  // Both additions count in memory, 1 + 5 = 6, although only the first reached the file.
  EXPECT_EQ(AllCharacterStats::Asset().Find(2)->cardsCollected, authored + 6);
}

TEST_F(SavedListsTest, OneShopLivesForTheRun) {
  // The battle scene holds a shop, and a shop is kept across scene loads: the first one lives on
  // and the one each later load brings removes itself, so one shop (one card list) serves the run.
  auto& scenes = world().Get<engine::SceneManager>();
  std::string error;
  ASSERT_TRUE(scenes.LoadBuildList(error)) << error;
  auto shops = [&] {
    int n = 0;
    // A destroyed object can still be among the roots, so it is skipped.
    for (engine::GameObject* o : world().roots()) n += !o->isDestroyed() && o->GetComponent<Shop>() != nullptr;
    return n;
  };
  scenes.LoadSceneFile("scenes/battle.json");
  Frames(1);
  ASSERT_EQ(shops(), 1);
  // A Ref turns false once its object is destroyed, which lets the check after the loads prove
  // that this very shop survived.
  engine::Ref<Shop> first = Shop::Instance;
  ASSERT_TRUE(first);
  first->AddCoins(100);
  first->AddCoins(400);
  first->currentLevelAfterRandomization = 7;
  // Covers leaving for a scene and returning, then battle straight after battle.
  for (const char* scene : {"scenes/menu.json", "scenes/battle.json", "scenes/battle.json"}) {
    SCOPED_TRACE(scene);
    scenes.LoadSceneFile(scene);
    Frames(2);
    EXPECT_EQ(shops(), 1);
    EXPECT_EQ(Shop::Instance.get(), first.get());
  }
  ASSERT_TRUE(first);
  EXPECT_EQ(first->currentLevelAfterRandomization, 7);
  EXPECT_EQ(first->allStats, &AllCharacterStats::Asset());
  // The two payments add up, 100 + 400, and the scene loads neither reset nor repeat them.
  EXPECT_EQ(engine::Prefs::GetInt(Shop::COINS), 500);
}

}  // namespace
