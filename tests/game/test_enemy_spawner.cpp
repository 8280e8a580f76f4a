// Waves: sizing with the wave bonus, the pool and its spawning, the counter, the end of the
// level, randomized levels, and the shuffle that mixes each pool.
#include <algorithm>
#include <map>
#include <set>

#include "Assets/Scripts/Controller.h"
#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/ListExtensions.h"
#include "EnemyFixture.h"
#include "platform/ui/Text.h"
#include "platform/core/Reflect.h"

using namespace game;
using engine::Prefs;
using engine::Vec3;

namespace {

// Record fields in order: ground, cudgel, flying, spider, worm.
WavesSetting W(int ground, int cudgel, int flying, int spider, int worm) {
  // Aggregate initialisation goes by position, so reordering the fields of WavesSetting would swap
  // kinds in the waves below and still compile.
  return WavesSetting{ground, cudgel, flying, spider, worm};
}

// The order differs from W: flying is last here and third there, so W(3, 0, 1, 0, 0) corresponds
// to {3, 0, 0, 0, 1}. The defaulted comparison lets one EXPECT_EQ check a whole wave.
struct Kinds {
  int ground = 0, cudgel = 0, spider = 0, worm = 0, flying = 0;
  bool operator==(const Kinds&) const = default;
};
// googletest finds this operator by argument-dependent lookup and prints the counts by name when a
// comparison fails.
std::ostream& operator<<(std::ostream& o, const Kinds& k) {
  return o << "ground " << k.ground << " cudgel " << k.cudgel << " spider " << k.spider << " worm " << k.worm
           << " flying " << k.flying;
}

// Gives each test a wired battle; the test then makes its own spawner. The usual round is one
// frame to build the pool, SpawnAll to bring every pooled enemy on, and KillWave, whose last kill
// pools the next wave or ends the level. The pointers refer to objects of the scene and do not own
// them.
class EnemySpawnerTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    // The battle manager with the wave counter, the won panel and the lists of randomized levels
    // it talks to; the shop, the bow that stops at the end, the sound cues.
    gm = &Battle(1000, engine::Json::parse(R"({"waveNumberText": "#WaveCounter:Text",
                                                "levelCompletePanel": "#LevelComplete",
                                                "dummyProgression": "#Progression"})"),
                 engine::Json::parse(R"([{"name": "WaveCounter", "components": [{"type": "Text"}]},
                                         {"name": "LevelComplete", "active": false},
                                         {"name": "Progression", "components": [{"type": "DummyProgression"}]}])"));
    // A wave ends when this list runs empty. An entry left over from Battle() would keep it from
    // ending, however many spawned enemies die.
    gm->enemiesThisWave.clear();
    counter = gm->waveNumberText.get();
    MakeShop();
    bow = &MakeWith<Controller>(R"({"name": "Bow", "components": [{"type": "Controller"}]})");
    audio = &Audio();
  }

  /// A spawner with the battle's enemy templates, three lanes and the flying point.
  EnemySpawner& MakeSpawner(const std::vector<WavesSetting>& waves, float minWait = 0, float maxWait = 0) {
    engine::Json spawner = engine::Json::parse(R"({"name": "Spawner",
        "components": [{"type": "EnemySpawner",
            "enemyTemplate": "@templates/enemies/ground.json", "cudgolTemplate": "@templates/enemies/cudgel.json",
            "SpiderTemplate": "@templates/enemies/spider.json", "wormTemplate": "@templates/enemies/worm.json",
            "flyingEnemy": "@templates/enemies/flying.json",
            "spawnPos": ["#Spawner/Lane0", "#Spawner/Lane1", "#Spawner/Lane2"], "flyingPos": "#Spawner/Flying"}],
        "children": [{"name": "Lane0", "position": [9, -1.5]}, {"name": "Lane1", "position": [9, -0.9]},
                     {"name": "Lane2", "position": [9, -0.3]}, {"name": "Flying", "position": [9, 2.5]}]})");
    engine::Json& fields = spawner["components"][0];
    fields["wavesSetting"] = engine::FieldCodec<std::vector<WavesSetting>>::Write(waves);
    fields["minSpawnInterval"] = minWait;
    fields["maxSpawnInterval"] = maxWait;
    return MakeWith<EnemySpawner>(spawner.dump());
  }

  /// The kinds of a list of enemies, told apart by the template each was cloned from.
  static Kinds Count(const EnemySpawner& s, const std::vector<engine::ObjectRef>& list) {
    // Flying is the fallback: a name that matches none of the four other templates is counted
    // there. The method relies on clones keeping their template's name and on the names being
    // distinct.
    Kinds k;
    for (auto& e : list) {
      const std::string& n = e->name;
      (n == s.enemyTemplate->name   ? k.ground
       : n == s.cudgolTemplate->name ? k.cudgel
       : n == s.SpiderTemplate->name ? k.spider
       : n == s.wormTemplate->name   ? k.worm
                                     : k.flying)++;
    }
    return k;
  }
  static Kinds Sizes(const EnemySpawner& s) {
    // The values follow the member order of Kinds, so the airborne pool comes last.
    return {s.goundPoolSize, s.melee2PoolSize, s.spiderPoolSize, s.wormPoolSize, s.airPoolSize};
  }

  void SpawnAll(EnemySpawner& s) {
    // The limit keeps a stalled spawner from hanging the run. A fatal assertion ends only this
    // helper, not the test that called it.
    for (int i = 0; i < 5000 && !s.enemyPool.empty(); ++i) Frames(1);
    ASSERT_TRUE(s.enemyPool.empty());
  }
  void KillWave() {
    // A copy is needed because each death removes its entry from the manager's list, and the last
    // one fills that list with the next wave. Walking the original would break the iteration.
    auto wave = gm->enemiesThisWave;
    for (auto& e : wave)
      if (e) e->GetComponent<Enemy>()->GetHit(1000, false);
  }
  int WaveCompletedLines() const {
    int n = 0;
    for (auto& l : log_) n += l.text == "Wave Completed";
    return n;
  }

  GameManager* gm = nullptr;
  Controller* bow = nullptr;
  engine::ui::Text* counter = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(EnemySpawnerTest, WaveSizesAddTheBonusRoundedHalfToEven) {
  struct Case { float m; WavesSetting first, second; Kinds firstKinds, secondKinds; };
  // The stored value is added to each count, not multiplied, and halves go to the even neighbour:
  // 2 + 1.5 = 3.5 gives 4 and 4 + 1.5 = 5.5 gives 6, but 3 + 1.5 = 4.5 gives 4. Kinds with a count
  // of 0 get the bonus too, 1.5 giving 2. Worms in the first wave are the exception and keep their
  // authored count; in the second wave 3 worms become 4.
  const Case cases[] = {
      {0, W(2, 1, 1, 1, 1), W(3, 0, 1, 0, 0), {2, 1, 1, 1, 1}, {3, 0, 0, 0, 1}},
      // worm 1 in the first record stays 1; the second wave: 4 ground, 2 cudgel, 2 flying, 2 spiders, 2 worms
      {1.5f, W(1, 0, 1, 0, 1), W(3, 0, 1, 0, 0), {2, 2, 2, 1, 2}, {4, 2, 2, 2, 2}},
      {1.5f, W(2, 4, 3, 0, 0), W(0, 1, 0, 0, 3), {4, 6, 2, 0, 4}, {2, 2, 2, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "m " << c.m << " first " << c.firstKinds);
    Prefs::SetFloat("WaveMultiplier", c.m);
    EnemySpawner& s = MakeSpawner({c.first, c.second});
    Frames(1);
    EXPECT_EQ(Sizes(s), c.firstKinds);
    // The pool and the wave list start with the same enemies. The pool shrinks as they are
    // spawned, the wave list as they die.
    EXPECT_EQ(Count(s, s.enemyPool), c.firstKinds);
    EXPECT_EQ(Count(s, gm->enemiesThisWave), c.firstKinds);
    SpawnAll(s);
    KillWave();
    // waveNumber counts from zero, so 1 is the second wave. It is already sized and pooled here,
    // with no frame stepped since the last kill.
    EXPECT_EQ(s.waveNumber, 1);
    EXPECT_EQ(Sizes(s), c.secondKinds);
    EXPECT_EQ(Count(s, s.enemyPool), c.secondKinds);
    EXPECT_EQ(Count(s, gm->enemiesThisWave), c.secondKinds);
    world().Destroy(s.gameObject());
    // The second wave is never fought, so its entries are dropped by hand; otherwise they would be
    // counted with the next case.
    gm->enemiesThisWave.clear();
    Frames(1);
  }
}

TEST_F(EnemySpawnerTest, CounterRunsThroughTheWavesThenTheBowStopsAndTheLevelIsWon) {
  engine::GameObject& panel = *gm->levelCompletePanel;
  EnemySpawner& s = MakeSpawner({W(1, 0, 0, 0, 0), W(0, 1, 0, 0, 0), W(0, 0, 1, 0, 0)});
  Frames(1);
  for (int wave = 1; wave <= 3; ++wave) {
    SCOPED_TRACE(wave);
    EXPECT_EQ(counter->text, "Wave " + std::to_string(wave) + "/3");
    engine::Json report;
    s.Report(report);
    // The report counts waves from one, unlike waveNumber, and so agrees with the counter on
    // screen.
    EXPECT_EQ(report["wave"], wave);
    EXPECT_EQ(report["waves"], 3);
    EXPECT_EQ(report["enemiesThisWave"], 1);
    EXPECT_TRUE(bow->enabled());
    SpawnAll(s);
    KillWave();
    EXPECT_EQ(WaveCompletedLines(), wave);
  }
  // The last kill stops the bow at once and leaves the counter at 3/3 instead of moving on to a
  // fourth wave.
  EXPECT_FALSE(bow->enabled());
  EXPECT_EQ(counter->text, "Wave 3/3");
  engine::Json report;
  s.Report(report);
  EXPECT_EQ(report["wave"], 3);
  EXPECT_EQ(report["enemiesThisWave"], 0);
  EXPECT_TRUE(s.enemyPool.empty());
  EXPECT_FALSE(panel.activeSelf());
  // The panel comes with a delay: still hidden right after the last kill, it must be up 1.3 s
  // later. By then the win has also stored the next level and stopped game time.
  Seconds(1.3f);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(Prefs::GetInt("levelNumber"), 1);
  EXPECT_EQ(world().time().timeScale, 0);
}

TEST_F(EnemySpawnerTest, AnEnemyDiesOnceAndTheWaveAdvancesOnce) {
  struct Case { const char* what; WavesSetting wave; };
  const Case cases[] = {{"hit twice in one step", W(1, 0, 0, 0, 0)}, {"worm hit after its death", W(0, 0, 0, 0, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemySpawner& s = MakeSpawner({c.wave, W(1, 0, 0, 0, 0), W(1, 0, 0, 0, 0)});
    // The cases share one AudioManager, so deaths are counted from this baseline.
    int deathsBefore = audio->enemyDeath->playCount();
    Frames(1);
    SpawnAll(s);
    // One more frame with the enemy on the field, so that it has been updated at least once before
    // it is hit.
    Frames(1);
    Enemy& e = *gm->enemiesThisWave.front()->GetComponent<Enemy>();
    engine::ObjectRef self = e.gameObject();
    e.GetHit(10, false);
    // The next wave is pooled within the death call, while the dead enemy stays for 2 s.
    EXPECT_EQ(s.waveNumber, 1);
    EXPECT_EQ(s.enemyPool.size(), 1u);
    if (e.isWorm) {
      Frames(30);
      e.col->SetEnabled(true);  // as its patrol may do after death
    }
    // The second hit is a card shot, so the counts of both death sounds are checked below: a
    // repeated death would show in one or the other. A second advance would also move waveNumber
    // to 2.
    e.GetHit(10, true);
    EXPECT_EQ(s.waveNumber, 1);
    EXPECT_EQ(WaveCompletedLines(), 1);
    ASSERT_EQ(gm->enemiesThisWave.size(), 1u);
    EXPECT_NE(gm->enemiesThisWave.front().get(), self.get());
    EXPECT_EQ(audio->enemyDeath->playCount() - deathsBefore, 1);
    EXPECT_EQ(audio->fireDeath->playCount(), 0);
    EXPECT_TRUE(self);
    EXPECT_EQ(counter->text, "Wave 2/3");
    world().Destroy(s.gameObject());
    for (auto& o : gm->enemiesThisWave) world().Destroy(*o);
    gm->enemiesThisWave.clear();
    // 150 frames are 2.5 s, longer than the 2 s a dead enemy stays. Clearing the log afterwards
    // lets the next case count its completed waves from zero.
    Frames(150);
    log_.clear();
  }
}

TEST_F(EnemySpawnerTest, EachKindAppearsAtItsPlaceAndOrder) {
  // 24 + 6 + 10 + 10 + 6 = 56 enemies. The 24 ground, 6 cudgel and 6 worm enemies make up the 36
  // that are spread over the lanes.
  EnemySpawner& s = MakeSpawner({W(24, 6, 10, 10, 6)});
  const int flyingOrder = s.flyingEnemy->GetComponent<Enemy>()->allSprites.at(0)->sortingOrder;
  Frames(1);
  std::set<engine::GameObject*> seen;
  std::map<int, int> lanes;
  int shown = 0;
  for (int frame = 0; frame < 300 && shown < 56; ++frame) {
    Frames(1);
    for (auto& ref : gm->enemiesThisWave) {
      engine::GameObject* o = ref.get();
      // insert reports false for an enemy already seen, so each is checked once, in the first
      // frame it is visible. Its position can be compared exactly there; later it would have
      // walked away from its spawn point.
      if (!o->activeInHierarchy() || !seen.insert(o).second) continue;
      ++shown;
      SCOPED_TRACE(o->name);
      Enemy& e = *o->GetComponent<Enemy>();
      Vec3 p = o->transform().position();
      EXPECT_EQ(o->transform().rotation(), engine::Quat{});
      int first = e.allSprites.at(0)->sortingOrder;
      if (e.isFlyingEnemy) {
        EXPECT_EQ(p, s.flyingPos->transform().position());
        EXPECT_EQ(first, flyingOrder);  // the template's own order
      } else if (e.spoiderMon) {
        // Spiders keep to the middle lane, index 1, whose first drawing order is 52.
        EXPECT_EQ(p, s.spawnPos[1]->transform().position());
        EXPECT_EQ(first, 52);
      } else {
        int lane = -1;
        for (int i = 0; i < 3; ++i)
          if (p == s.spawnPos[i]->transform().position()) lane = i;
        ASSERT_GE(lane, 0) << "not at a lane";
        // These are the first orders that SetOrder gives for lanes 0, 1 and 2, so place and
        // drawing order must come from the same lane.
        const int laneOrder[3] = {27, 52, 81};
        EXPECT_EQ(first, laneOrder[lane]);
        ++lanes[lane];
      }
    }
  }
  EXPECT_EQ(shown, 56);
  // An even spread would be 12 a lane; 6 leaves room for chance but catches a lane that is hardly
  // used.
  for (int lane = 0; lane < 3; ++lane) EXPECT_GE(lanes[lane], 6) << "lane " << lane << " of 36 ground enemies";
}

TEST_F(EnemySpawnerTest, SpawnWaitsLieWithinTheIntervalBeforeEveryEnemy) {
  MakeSpawner({W(6, 0, 0, 0, 0), W(6, 0, 0, 0, 0)}, 1, 3);
  const float frame = 1.0f / 60;
  std::vector<float> gaps;
  for (int wave = 0; wave < 2; ++wave) {
    Frames(1);
    // The first gap of each wave runs from here, so the wait before the first enemy is checked as
    // well as those between enemies.
    float since = static_cast<float>(world().time().time);
    std::set<engine::GameObject*> seen;
    // Six waits of at most 3 s each, counted in frames: time itself stops once a level is won.
    for (int frame = 0; seen.size() < 6; ++frame) {
      ASSERT_LT(frame, 6 * 3 * 60 + 60) << "spawning stalled: " << seen.size() << " of 6 enemies of wave "
                                         << wave + 1 << " shown";
      Frames(1);
      for (auto& ref : gm->enemiesThisWave)
        if (ref->activeInHierarchy() && seen.insert(ref.get()).second) {
          float now = static_cast<float>(world().time().time);
          gaps.push_back(now - since);
          since = now;
        }
    }
    KillWave();
  }
  ASSERT_EQ(gaps.size(), 12u);
  for (float g : gaps) {
    // Enemies are noticed only at the end of a frame, so a measured gap can differ from the drawn
    // wait by a frame or two.
    EXPECT_GE(g, 1 - frame);
    EXPECT_LE(g, 3 + 2 * frame);
  }
  // A fixed wait of, say, 2 s would pass the bounds above. Twelve draws from a range of 2 s are
  // very unlikely to lie within 0.3 s of each other.
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 0.3f);
}

TEST_F(EnemySpawnerTest, RandomizedLevelStartsWithTenTenTenAndCountsTheChosenList) {
  DummyProgression* dp = gm->dummyProgression.get();
  dp->wavesSettings1 = {W(1, 0, 0, 0, 0)};
  dp->wavesSettings2 = {W(2, 0, 0, 0, 0), W(2, 0, 0, 0, 0)};
  dp->wavesSettings3 = {W(3, 0, 0, 0, 0)};
  dp->wavesSettings4 = {W(4, 0, 0, 0, 0)};
  // Four records, the first with 5 spiders and 5 worms. That first record must not decide the
  // first wave, though it still counts towards the total of four.
  dp->wavesSettings5 = {W(0, 0, 0, 5, 5), W(0, 0, 1, 1, 1), W(1, 0, 0, 0, 0), W(1, 0, 0, 0, 0)};
  // This makes the level a randomized one. The fixed-level test below does not set it, and the
  // same SetDummyData call changes nothing there.
  Shop::Instance->currentLevelAfterRandomization = 7;
  EnemySpawner& s = MakeSpawner({W(1, 1, 1, 1, 1)});

  // Valid choices are 0 to 4, one for each list. The values just outside must leave the spawner's
  // own list and its empty pool alone.
  for (int bad : {-1, 5}) {
    gm->SetDummyData(bad);
    EXPECT_EQ(s.wavesSetting.size(), 1u) << bad;
    EXPECT_TRUE(s.enemyPool.empty()) << bad;
  }

  // The choice counts from zero, so 4 picks wavesSettings5.
  gm->SetDummyData(4);
  EXPECT_TRUE(Logged("WE ARE GETTING RANDOM VALUES"));
  EXPECT_EQ(s.wavesSetting, dp->wavesSettings5);
  const Kinds tenTenTen{10, 10, 0, 0, 10};
  EXPECT_EQ(Count(s, s.enemyPool), tenTenTen);  // built at once, before the spawner's first frame
  EXPECT_EQ(Count(s, gm->enemiesThisWave), tenTenTen);
  Frames(1);
  EXPECT_EQ(counter->text, "Wave 1/4");
  EXPECT_EQ(Count(s, gm->enemiesThisWave), tenTenTen);  // the first frame builds no second pool
  SpawnAll(s);
  KillWave();
  EXPECT_EQ(counter->text, "Wave 2/4");
  // From the second wave on the chosen list is followed: its second record, W(0, 0, 1, 1, 1),
  // gives one spider, one worm and one flying enemy.
  EXPECT_EQ(Count(s, gm->enemiesThisWave), (Kinds{0, 0, 1, 1, 1}));
}

TEST_F(EnemySpawnerTest, FixedLevelKeepsItsOwnListAndLogsNothing) {
  gm->dummyProgression->wavesSettings5 = {W(5, 0, 0, 0, 0)};
  EnemySpawner& s = MakeSpawner({W(1, 0, 0, 0, 0), W(2, 0, 0, 0, 0)});
  gm->SetDummyData(4);
  EXPECT_FALSE(Logged("WE ARE GETTING RANDOM VALUES"));
  EXPECT_EQ(s.wavesSetting.size(), 2u);
  // Unlike in a randomized level, nothing is pooled by the call; the pool is built in the
  // spawner's first frame, from its own first record.
  EXPECT_TRUE(s.enemyPool.empty());
  Frames(1);
  EXPECT_EQ(counter->text, "Wave 1/2");
  EXPECT_EQ(Count(s, s.enemyPool), (Kinds{1, 0, 0, 0, 0}));
}

// Plain test base without a world: the shuffle needs only a list and the random source.
class ShuffleTest : public ::testing::Test {};

TEST_F(ShuffleTest, EmptyAndSingleListsStayAsTheyAre) {
  engine::Random::Seed(5);
  std::vector<int> empty;
  uint64_t before = engine::Random::Draws();
  ListExtensions::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  // Either no draw or one is accepted, since neither can change a list this short.
  EXPECT_LE(engine::Random::Draws() - before, 1u);

  std::vector<std::string> one{"only"};
  before = engine::Random::Draws();
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  EXPECT_LE(engine::Random::Draws() - before, 1u);
}

TEST_F(ShuffleTest, OneDrawPerElementAndEveryOrderEquallyLikely) {
  engine::Random::Seed(77);
  std::map<std::vector<int>, int> seen;
  // Six orders over 27000 runs give 4500 each, with a standard deviation near 61, so the margin of
  // 200 is wide enough for chance. A shuffle that swaps each element with any position would give
  // some orders 4/27 and others 5/27 of the runs, 4000 or 5000, and fail.
  const int runs = 27000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int> v{1, 2, 3};
    uint64_t before = engine::Random::Draws();
    ListExtensions::Shuffle(v);
    ASSERT_EQ(engine::Random::Draws() - before, 3u);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);  // every permutation, the unchanged order included
  for (auto& [order, n] : seen) EXPECT_NEAR(n, runs / 6, 200) << order[0] << order[1] << order[2];

  // The same seed gives the same order: the shuffle uses the shared source alone.
  std::vector<int> a(20), b(20);
  for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
  engine::Random::Seed(9);
  ListExtensions::Shuffle(a);
  engine::Random::Seed(9);
  ListExtensions::Shuffle(b);
  EXPECT_EQ(a, b);
  // Sorting one result back to 0 to 19 shows that the shuffle neither loses nor repeats an
  // element.
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
}

}  // namespace
