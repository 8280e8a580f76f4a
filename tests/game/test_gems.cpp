// Dropped stones: the hop, the landing on the floor, the rest, the flight to the counter and the
// count. Stones are the real ones of the enemy templates; the battle manager, the fire ability
// card and the floor are built here, and the last tests play the authored battle.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/Gem.h"
#include "Assets/Scripts/LevelManager.h"
#include "Assets/Scripts/SkillCard.h"
#include "GameFixture.h"
#include "platform/core/Layers.h"
#include "platform/data/Loader.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

using GemType = Gem::GemType;

constexpr Vec2 kRedGemTarget{-8, 6};
constexpr Vec2 kSoulTarget{-5, 6.5f};
constexpr int kLongEnough = 600;  // frames: far more than any drop takes
// A counted stone is gone at the end of its last frame; the frame before, an eased 0.25 s flight
// is within this of its end.
constexpr float kNearTarget = 0.15f;

float Distance2D(Vec3 p, Vec2 q) { return std::hypot(p.x - q.x, p.y - q.y); }

/// The tests' base: frames run until something holds.
class StoneFixture : public GameFixture {
 protected:
  /// Frames of 1/60 s until `done` holds (or `max` frames); the number of frames run.
  int RunUntil(const std::function<bool()>& done, int max = kLongEnough) {
    int n = 0;
    while (n < max && !done()) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

class GemTest : public StoneFixture {
 protected:
  void SetUp() override {
    StoneFixture::SetUp();
    engine::Prefs::SetInt("Tutorial", 1);
    MakeBattle();
  }

  /// A battle manager with a demon bar material, the fire ability card (price 5) and the floor
  /// as the battle lays it out, after the battle's first frame.
  void MakeBattle() {
    gm_ = world().CreateObject("Battle").AddComponent<GameManager>();
    gm_->mat = engine::Material::Default()->Copy();
    gm_->SetFill(0);
    card_ = world().CreateObject("FireAbility").AddComponent<SkillCard>();
    card_->isAbility = true;
    card_->price = 5;
    gm_->fireAbility = card_;
    gm_->redGemPos = kRedGemTarget;
    gm_->SoulStonePos = kSoulTarget;
    floor_ = &world().CreateObject("Ground");
    floor_->tag = "Base";
    floor_->transform().SetPosition({5, -0.85f, 0});
    auto* box = floor_->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 4});
    box->SetOffset({0, -2});
    Frames(1);
  }

  /// A fresh world with a fresh battle (for tables that need one per row).
  void NewBattle() {
    world_->DestroyAll();
    world_.reset();  // the old world goes before the new one comes
    world_ = std::make_unique<engine::World>();
    MakeBattle();
  }

  /// The stone of the authored enemy template, shown at `at` as an enemy's death shows it.
  Gem& Stone(GemType type, Vec3 at) {
    std::vector<std::string> errors;
    engine::GameObject* enemy = world().Get<engine::DataLoader>().LoadTemplate("templates/enemies/ground.json", errors);
    EXPECT_NE(enemy, nullptr) << (errors.empty() ? "" : errors.front());
    const char* name = type == GemType::FireStone ? "FireStone" : "SoulStone";
    engine::GameObject* original = nullptr;
    for (engine::GameObject* child : enemy->transform().children())
      if (child->name == name) original = child;
    EXPECT_NE(original, nullptr);
    engine::GameObject& stone = world().Clone(*original, at, engine::Quat{});
    stone.SetActive(true);
    Gem* gem = stone.GetComponent<Gem>();
    EXPECT_NE(gem, nullptr);
    EXPECT_EQ(gem->gemType, type);
    return *gem;
  }

  static bool Gone(const engine::Ref<Gem>& g) { return !g; }

  GameManager* gm_ = nullptr;
  SkillCard* card_ = nullptr;
  engine::GameObject* floor_ = nullptr;
};

// ---- counting ---------------------------------------------------------------------------------

TEST_F(GemTest, EachStoneIsCountedOnceByItsOwnCounter) {
  struct Case {
    const char* what;
    GemType type;
    int held;          // red gems before the stone arrives
    int price;         // of the fire ability card
    bool hasCard;
    int redGems;       // after
    int souls;         // soul stones counted after
    bool abilityOn;
  };
  const Case cases[] = {
      {"fire stone, price 5, 4 held: the fifth pays for it", GemType::FireStone, 4, 5, true, 5, 0, true},
      {"fire stone, price 6, 4 held: not yet", GemType::FireStone, 4, 6, true, 5, 0, false},
      {"fire stone, price 5, 9 held", GemType::FireStone, 9, 5, true, 10, 0, true},
      {"fire stone without an ability card", GemType::FireStone, 4, 5, false, 5, 0, false},
      {"soul stone, price 5, 4 held", GemType::SoulStone, 4, 5, true, 4, 1, false},
      {"soul stone, price 0, 10 held: never switches the ability on", GemType::SoulStone, 10, 0, true, 10, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBattle();
    gm_->redGemsCount = c.held;
    card_->price = c.price;
    if (!c.hasCard) gm_->fireAbility = nullptr;
    engine::Ref<Gem> gem = &Stone(c.type, {2, 0, 0});

    // Landed and resting: nothing counted yet.
    RunUntil([&] { return gem->animate; });
    ASSERT_TRUE(gem && gem->animate) << "the stone never landed";
    EXPECT_EQ(gm_->redGemsCount, c.held);
    EXPECT_EQ(gm_->soulsCounted, 0);

    RunUntil([&] { return Gone(gem); });
    ASSERT_TRUE(Gone(gem)) << "the stone was never counted";
    EXPECT_EQ(gm_->redGemsCount, c.redGems);
    EXPECT_EQ(gm_->soulsCounted, c.souls);
    EXPECT_EQ(gm_->progressCount, c.souls);
    EXPECT_EQ(card_->isActive, c.abilityOn);
    // Counted once: nothing more arrives later.
    Frames(120);
    EXPECT_EQ(gm_->redGemsCount, c.redGems);
    EXPECT_EQ(gm_->soulsCounted, c.souls);
  }
}

TEST_F(GemTest, ItHopsFallsRestsHalfASecondAndFliesAQuarterSecond) {
  engine::Ref<Gem> gem = &Stone(GemType::FireStone, {2, 0, 0});
  Frames(1);  // first frame: the hop's force acts over the next step
  float startY = 0;
  ASSERT_TRUE(gem);
  float highest = gem->transform().position().y;
  int landed = RunUntil([&] {
    highest = std::max(highest, gem->transform().position().y);
    return gem->animate;
  });
  EXPECT_GT(highest, startY + 0.2f) << "it hops up before it falls";
  ASSERT_TRUE(gem->animate);
  EXPECT_LT(landed, 90) << "a drop from the body's height lands well within the enemy's 2 s";
  Vec3 onFloor = gem->transform().position();
  EXPECT_LT(onFloor.y, startY) << "it lands on the floor below where it was shown";

  // It rests where it landed for 0.5 s (30 frames of 1/60 s), then flies for 0.25 s (15 frames).
  Frames(29);
  EXPECT_NEAR(Distance2D(gem->transform().position(), {onFloor.x, onFloor.y}), 0, 1e-4f) << "frozen on the floor";
  int flight = RunUntil([&] { return Gone(gem); });
  EXPECT_GE(flight, 14);
  EXPECT_LE(flight, 18);
  EXPECT_EQ(gm_->redGemsCount, 1);
}

TEST_F(GemTest, SeveralStonesFlyAndCountIndependently) {
  std::vector<engine::Ref<Gem>> stones;
  std::vector<Vec3> lastSeen;
  const GemType kinds[] = {GemType::FireStone, GemType::SoulStone, GemType::FireStone, GemType::SoulStone,
                           GemType::FireStone};
  for (int i = 0; i < 5; ++i) stones.emplace_back(&Stone(kinds[i], {1.0f + i * 0.6f, 0, 0}));
  lastSeen.resize(stones.size());
  RunUntil([&] {
    bool all = true;
    for (size_t i = 0; i < stones.size(); ++i) {
      if (stones[i]) lastSeen[i] = stones[i]->transform().position();
      all = all && Gone(stones[i]);
    }
    return all;
  });
  EXPECT_EQ(gm_->redGemsCount, 3);
  EXPECT_EQ(gm_->soulsCounted, 2);
  EXPECT_EQ(gm_->progressCount, 2);
  Frames(15);  // the bar's fill animation
  EXPECT_NEAR(gm_->fill(), 0.4f, 1e-4f);
  for (size_t i = 0; i < stones.size(); ++i) {
    SCOPED_TRACE("stone " + std::to_string(i));
    EXPECT_TRUE(Gone(stones[i]));
    Vec2 target = kinds[i] == GemType::FireStone ? kRedGemTarget : kSoulTarget;
    EXPECT_LT(Distance2D(lastSeen[i], target), kNearTarget) << "each stone ends its flight at its own counter";
  }
}

TEST_F(GemTest, TheTargetIsReadWhenTheFlightStarts) {
  const Vec2 moved{4, 6};
  // Moved after landing, before the flight: the stone goes to where the counter is now.
  engine::Ref<Gem> early = &Stone(GemType::FireStone, {2, 0, 0});
  RunUntil([&] { return early->animate; });
  gm_->redGemPos = moved;
  Vec3 last{};
  RunUntil([&] {
    if (early) last = early->transform().position();
    return Gone(early);
  });
  EXPECT_LT(Distance2D(last, moved), kNearTarget);

  // Moved while it flies: it keeps the destination it set out for.
  gm_->redGemPos = kRedGemTarget;
  engine::Ref<Gem> flying = &Stone(GemType::FireStone, {2, 0, 0});
  RunUntil([&] { return flying->animate; });
  Vec3 onFloor = flying->transform().position();
  RunUntil([&] { return Distance2D(flying->transform().position(), {onFloor.x, onFloor.y}) > 0.01f; });
  ASSERT_TRUE(flying);
  gm_->redGemPos = moved;
  RunUntil([&] {
    if (flying) last = flying->transform().position();
    return Gone(flying);
  });
  EXPECT_LT(Distance2D(last, kRedGemTarget), kNearTarget);
  EXPECT_EQ(gm_->redGemsCount, 2);
}

TEST_F(GemTest, StonesWaitWhileTheGameIsPaused) {
  struct Case { const char* what; std::function<bool(Gem&)> pauseWhen; };
  const Case cases[] = {
      {"paused while it hops", [](Gem&) { return true; }},
      {"paused while it rests on the floor", [](Gem& g) { return g.animate; }},
      {"paused while it flies", [](Gem& g) { return g.rb && !g.rb->simulated(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewBattle();
    engine::Ref<Gem> gem = &Stone(GemType::SoulStone, {2, 0, 0});
    Frames(1);
    RunUntil([&] { return c.pauseWhen(*gem); });
    ASSERT_TRUE(gem);
    gm_->PauseButton(0);
    Vec3 at = gem->transform().position();
    Frames(300);
    ASSERT_TRUE(gem) << "counted while the game was paused";
    EXPECT_NEAR(Distance2D(gem->transform().position(), {at.x, at.y}), 0, 1e-5f) << "it moved while paused";
    EXPECT_EQ(gm_->soulsCounted, 0);
    gm_->PauseButton(1);
    RunUntil([&] { return Gone(gem); });
    EXPECT_TRUE(Gone(gem));
    EXPECT_EQ(gm_->soulsCounted, 1);
  }
}

TEST_F(GemTest, OnlyTheFloorLandsAStoneAndOnlyOnce) {
  // Something else in the way (an enemy's trigger) does not stop it.
  engine::GameObject& enemy = world().CreateObject("Enemy");
  enemy.tag = "Enemy";
  enemy.transform().SetPosition({2, -0.4f, 0});
  enemy.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* box = enemy.AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 0.2f});
  box->SetTrigger(true);
  engine::Ref<Gem> gem = &Stone(GemType::FireStone, {2, 0, 0});
  RunUntil([&] { return gem->animate; });
  ASSERT_TRUE(gem->animate);
  EXPECT_LT(gem->transform().position().y, -0.5f) << "it landed on the enemy, not on the floor";

  // A second touch of the floor after landing changes nothing: one count, on time.
  Frames(10);
  gem->OnTriggerBegin(*floor_->GetComponent<engine::Collider2D>());
  int rest = RunUntil([&] { return Gone(gem); });
  EXPECT_LE(rest, 20 + 18) << "the rest was not started again";
  EXPECT_EQ(gm_->redGemsCount, 1);

  // No floor below: it falls and is never counted.
  engine::Ref<Gem> lost = &Stone(GemType::FireStone, {60, 0, 0});
  Frames(300);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(lost->animate);
  EXPECT_EQ(gm_->redGemsCount, 1);
}

TEST_F(GemTest, BadStoneKindsInDataAreNamed) {
  std::vector<std::string> errors;
  auto* t = world().Get<engine::DataLoader>().LoadTemplateText(
      R"({"name": "Stone", "components": [{"type": "Gem", "gemType": "RubyStone"}]})", "stone.json", errors);
  EXPECT_EQ(t, nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("gemType"), std::string::npos) << errors.front();
  errors.clear();
  t = world().Get<engine::DataLoader>().LoadTemplateText(
      R"({"name": "Stone", "components": [{"type": "Gem", "gemType": 1}]})", "stone.json", errors);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetComponent<Gem>()->gemType, GemType::FireStone);
}

// ---- the authored battle ----------------------------------------------------------------------

class BattleStonesTest : public StoneFixture {
 protected:
  void SetUp() override {
    StoneFixture::SetUp();
    engine::Prefs::SetInt("Tutorial", 1);  // card-shot kills drop fire stones
    std::vector<std::string> errors;
    ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
    Frames(2);
    gm_ = GameManager::Instance.get();
    ASSERT_NE(gm_, nullptr);
  }

  /// An enemy of the level's own kinds, shown at `at` and past its first frame.
  Enemy& Spawn(const char* kind, Vec3 at) {
    std::vector<std::string> errors;
    engine::GameObject* t =
        world().Get<engine::DataLoader>().LoadTemplate(std::string("templates/enemies/") + kind + ".json", errors);
    EXPECT_NE(t, nullptr);
    engine::GameObject& e = world().Clone(*t, at, engine::Quat{});
    e.SetActive(true);
    Frames(1);
    Enemy* enemy = e.GetComponent<Enemy>();
    enemy->transform().SetPosition(at);
    enemy->giveSoul = true;
    return *enemy;
  }

  GameManager* gm_ = nullptr;
};

TEST_F(BattleStonesTest, AKillsStonesFillTheCountersWhenTheyArriveNotAtTheKill) {
  gm_->redGemsCount = 4;  // the fire ability costs 5
  SkillCard* ability = gm_->fireAbility.get();
  ASSERT_NE(ability, nullptr);
  ASSERT_EQ(ability->price, 5);
  Enemy& enemy = Spawn("ground", {3, -1.08f, 0});
  engine::ObjectRef enemyObject = enemy.gameObject();
  engine::Ref<Gem> fire = enemy.gem->GetComponent<Gem>();
  engine::Ref<Gem> soul = enemy.soulStone->GetComponent<Gem>();
  ASSERT_TRUE(fire && soul);
  float fillBefore = gm_->fill();

  enemy.GetHit(1000, true);  // a card shot
  EXPECT_TRUE(fire->gameObject().activeInHierarchy());
  EXPECT_TRUE(soul->gameObject().activeInHierarchy());
  Frames(30);  // half a second after the kill: the stones are still on their way
  EXPECT_EQ(gm_->redGemsCount, 4);
  EXPECT_EQ(gm_->soulsCounted, 0);
  EXPECT_FLOAT_EQ(gm_->fill(), fillBefore);
  EXPECT_FALSE(ability->isActive);

  Vec3 fireLast{}, soulLast{};
  int frames = RunUntil([&] {
    if (fire) fireLast = fire->transform().position();
    if (soul) soulLast = soul->transform().position();
    return !fire && !soul;
  }, 180);
  EXPECT_TRUE(!fire && !soul) << "both stones arrive";
  EXPECT_TRUE(enemyObject) << "before the enemy's object is removed, 2 s after its death";
  EXPECT_LT(frames + 30, 120);
  EXPECT_EQ(gm_->redGemsCount, 5);
  EXPECT_EQ(gm_->soulsCounted, 1);
  EXPECT_TRUE(ability->isActive);
  EXPECT_LT(Distance2D(fireLast, gm_->redGemPos), kNearTarget);
  EXPECT_LT(Distance2D(soulLast, gm_->SoulStonePos), kNearTarget);
  Frames(15);
  EXPECT_NEAR(gm_->fill(), 0.2f, 1e-4f);
}

TEST_F(BattleStonesTest, AFlyingEnemysSoulArrivesBeforeItsEnemyIsRemoved) {
  // The highest a flier gets: its spawn height plus the largest bob.
  Enemy& flier = Spawn("flying", {2, 2.6f + 0.9f + 0.05f, 0});
  engine::ObjectRef flierObject = flier.gameObject();
  engine::Ref<Gem> soul = flier.soulStone->GetComponent<Gem>();
  flier.GetHit(1000, false);
  int frames = RunUntil([&] { return !soul || !flierObject; }, 180);
  EXPECT_FALSE(soul);
  EXPECT_EQ(gm_->soulsCounted, 1) << "the stone went with its enemy after " << frames << " frames";
}

}  // namespace
