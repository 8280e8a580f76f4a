// The game's saves with the failure point walked forward: every file-system step of a save of
// the preferences, of "/cards.json", of "/skillTree.json", of a deck upgrade, of a skill purchase
// and of a whole won battle crashes in turn, then fails with ENOSPC, EIO and EACCES; each time the
// next run must find the complete old or the complete new state, and a failing run goes on.
#include <functional>
#include <memory>

#include "Assets/Scripts/DeckUpgradation.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SkillTreeCard.h"
#include "Assets/Scripts/SkillTreeManager.h"
#include "BattleFixture.h"
#include "platform/data/SavedAsset.h"
#include "platform/device/SaveStore.h"
#include "tests/platform/FaultyIo.h"

using namespace game;
using engine::Prefs;
using savetest::FaultyIo;

namespace {

class SaveSweepTest : public BattleFixture {
 protected:
  void TearDown() override {
    engine::files::SetIo(nullptr);
    BattleFixture::TearDown();
  }

  /// A new run on the same data directory: a fresh world, nothing remembered, the authored lists.
  void NewRun() {
    world_->Frame(0);
    world_->DestroyAll();
    world_.reset();  // first: the current world is a stack, the old one must be gone before the next
    world_ = std::make_unique<engine::World>();
    Prefs::ResetForTests();  // forgets the save files' state too
    AllCharacterStats::ResetToAuthored();
    SkillTreeData::ResetToAuthored();
  }

  /// Everything a new run reads from the disk: every preference key, both lists.
  std::string DiskState() {
    NewRun();
    engine::Json state;
    const char* ints[] = {PrefKeys::Coins,           PrefKeys::LevelNumber,     PrefKeys::LevelToPlay,
                          PrefKeys::Tutorial,        PrefKeys::FirstDemon,      PrefKeys::WalkthroughDone,
                          PrefKeys::MainTutorial,    PrefKeys::MenuTutorialStep, PrefKeys::BGM,
                          PrefKeys::SFX,             PrefKeys::SkillTreeAttack, PrefKeys::SkillTreeHP,
                          PrefKeys::SkillTreeSpeed,  PrefKeys::Melee1,          PrefKeys::Melee2,
                          PrefKeys::Wizard,          PrefKeys::Flying,          PrefKeys::Worm,
                          PrefKeys::UpgradeIterator};
    for (const char* key : ints) state[key] = Prefs::GetInt(key);
    state[PrefKeys::WaveMultiplier] = Prefs::GetFloat(PrefKeys::WaveMultiplier);
    AllCharacterStats cards = AllCharacterStats::Asset();
    engine::LoadSavedAsset(cards, Shop::FilePath());
    SkillTreeData tree = SkillTreeData::Asset();
    engine::LoadSavedAsset(tree, SkillTreeManager::FilePath());
    state["cards"] = engine::Json::parse(engine::ToJson(cards));
    state["skills"] = engine::Json::parse(engine::ToJson(tree));
    return state.dump();
  }

  /// Sets up a run (`prepare`, unwatched, from an empty data directory), then watches `act`: first
  /// once cleanly, then with each of its steps crashing and failing in turn. After a failure
  /// `goOn` plays on (the next save is the commit's second chance). Returns the steps of one
  /// clean run.
  int Sweep(const std::function<void()>& prepare, const std::function<void()>& act, const std::function<void()>& goOn) {
    const savetest::DirSnapshot before = savetest::TakeSnapshot(dir_);
    prepare();
    const std::string old = DiskState();
    FaultyIo io;
    savetest::RestoreSnapshot(dir_, before);
    NewRun();
    prepare();
    io.CountOnly();
    engine::files::SetIo(&io);
    act();
    engine::files::SetIo(nullptr);
    const int steps = io.steps();
    const std::string fresh = DiskState();
    EXPECT_NE(old, fresh) << "the action saved nothing";
    for (int step = 0; step < steps; ++step) {
      for (int err : {0, ENOSPC, EIO, EACCES}) {
        const std::string where =
            "step " + std::to_string(step) + " of " + std::to_string(steps) +
            (err ? std::string(" fails: ") + std::strerror(err) : std::string(" crashes"));
        SCOPED_TRACE(where);
        savetest::RestoreSnapshot(dir_, before);
        NewRun();
        prepare();
        if (err) io.FailAt(step, err);
        else io.CrashAt(step);
        engine::files::SetIo(&io);
        act();
        if (err) goOn();
        engine::files::SetIo(nullptr);
        EXPECT_TRUE(io.fired());
        const std::string now = DiskState();
        EXPECT_TRUE(now == old || now == fresh) << "neither the old nor the new state:\n" << now << "\nold:\n"
                                                << old << "\nnew:\n" << fresh;
        if (err) {
          EXPECT_EQ(now, fresh) << "the run went on, and its next save finished the change";
        }
      }
    }
    return steps;
  }
};

TEST_F(SaveSweepTest, ASaveOfThePreferences) {
  auto prepare = [] {
    Prefs::SetInt(PrefKeys::Coins, 100);
    Prefs::SetInt(PrefKeys::LevelNumber, 3);
  };
  int steps = Sweep(prepare, [] { Prefs::SetInt(PrefKeys::Coins, 200); },
                    [] { Prefs::SetInt(PrefKeys::Coins, Prefs::GetInt(PrefKeys::Coins)); });
  EXPECT_GE(steps, 8);
}

TEST_F(SaveSweepTest, ASaveOfTheCards) {
  auto prepare = [this] {
    Shop& shop = KeptShop();
    shop.UpdateCollectedCards(2, 3);
  };
  Sweep(prepare, [] { Shop::Instance->UpdateCollectedCards(1, 4); },
        [] { Shop::Instance->SaveStats(*Shop::Instance->allStats); });
}

TEST_F(SaveSweepTest, ASaveOfTheSkillTree) {
  auto tree = [this]() -> SkillTreeManager& {
    return MakeWith<SkillTreeManager>(R"({"name": "SkillTree", "components": [{"type": "SkillTreeManager"}]})");
  };
  auto prepare = [&] { tree().UpgradeSkill(1); };
  Sweep(prepare, [] { SkillTreeManager::Instance->UpgradeSkill(3); },
        [] { SkillTreeManager::Instance->SaveStats(*SkillTreeManager::Instance->data); });
}

TEST_F(SaveSweepTest, ADeckUpgradeTakesTheCoinsAndGivesTheCardTogether) {
  auto prepare = [this] {
    KeptShop().UpdateCollectedCards(1, 20);
    Prefs::SetInt(PrefKeys::Coins, 1000);
    MakeWith<DeckUpgradation>(R"({"name": "Entry", "components": [{"type": "DeckUpgradation", "cardId": 1}]})")
        .GetAllData();
  };
  auto entry = [this] { return world().FindByName("Entry")->GetComponent<DeckUpgradation>(); };
  Sweep(prepare, [&] { entry()->UpgradeCard(); }, [] { Prefs::SetInt(PrefKeys::Coins, Prefs::GetInt(PrefKeys::Coins)); });
}

TEST_F(SaveSweepTest, ASkillPurchaseTakesTheCoinsAndRaisesTheNodeAndItsCounterTogether) {
  auto prepare = [this] {
    KeptShop();
    Prefs::SetInt(PrefKeys::Coins, 1000);
    LoadScene(R"({"objects": [
        {"name": "SkillTree", "components": [{"type": "SkillTreeManager"}]},
        {"name": "Node", "components": [{"type": "SkillTreeCard", "skillTreeManager": "#SkillTree",
                                         "skillId": 3, "skillType": "Health"}]}]})");
    Frames(1);
    world().FindByName("Node")->GetComponent<SkillTreeCard>()->GetSkillData();
  };
  auto node = [this] { return world().FindByName("Node")->GetComponent<SkillTreeCard>(); };
  Sweep(prepare, [&] { node()->UpgradeSkill(); }, [] { Prefs::SetInt(PrefKeys::Coins, Prefs::GetInt(PrefKeys::Coins)); });
}

TEST_F(SaveSweepTest, AWonBattlePaysOnceOrNotAtAllAndNeverAdvancesUnpaid) {
  // A won randomized level: the scaling step, the coins, three cards and the next level.
  auto prepare = [this] {
    Prefs::SetInt(PrefKeys::Tutorial, 1);
    Prefs::SetInt(PrefKeys::LevelNumber, 14);
    Prefs::SetInt(PrefKeys::LevelToPlay, 6);
    Prefs::SetInt(PrefKeys::Coins, 250);
    KeptShop().UpdateCollectedCards(3, 1);
    LoadBattle();
    Frames(1);
  };
  auto win = [this] {
    gm->LevelComplete();
    Frames(75);
  };
  int steps = Sweep(prepare, win, [this] {
    Frames(5);
    ASSERT_TRUE(gm->levelCompletePanel->activeSelf()) << "the game went on to its panel";
    Shop::Instance->SaveStats(*Shop::Instance->allStats);
  });
  // Journal (create, write, sync, close, rename, directory), then two files of about nine steps.
  EXPECT_GE(steps, 20);
  RecordProperty("steps", steps);
}

}  // namespace
