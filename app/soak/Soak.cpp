// The soak: plays N seeded battles headless in one run, as the autoplay plays them, and checks
// after every frame what must always hold. Run through tools/soak.
//
//   build/throne-soak N [--skills novice,casual,expert] [--seed S] [--data-dir DIR] [--verbose]
//
// Battle i plays level i % 12 (11: a randomized replay, the level drawn as the menu draws it),
// with the random source (and the bot's) seeded S + i; levels 0 to 2 are played as tutorial
// battles every other round; each round of twelve is played at the next of the skill levels
// (default: every level the bot has, data/bot/skills.json). The saves carry on from battle to
// battle (coins and cards pile up), as in a long game.
// After every frame: coins >= 0, the saved level >= 0, the level played in 0..10, health >= 0,
// no enemy comes back from its death, a win pays its coins once and advances the level once,
// no battle runs past its frame cap. After every battle: a won battle's enemies are all dead, and
// the heap in use, once the first round of levels is behind, stays within a bound of its level
// then (memory flat across battles). Exits 1 on any violation, printing each one.
#include <SDL.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "Assets/Scripts/SavedProgress.h"
#include "Assets/Scripts/Scenes.h"
#include "Assets/Scripts/Shop.h"
#include "app/Autoplay.h"
#include "app/BotSkill.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Haptics.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

using namespace engine;
using game::PrefKeys;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxBattleFrames = 60 * 60 * 20;  // 20 minutes of play: a battle still running then hangs
constexpr int kLevelsPerRound = 12;             // 0..10 and one randomized replay
constexpr size_t kMemorySlackBytes = 8u << 20;  // heap growth allowed after the first round
constexpr size_t kMaxViolationsShown = 50;

struct Options {
  int battles = 0;
  std::vector<std::string> skills;  ///< empty: every skill level the bot has
  unsigned long long seed = 1;
  std::string dataDir;
  bool verbose = false;
};

bool Parse(int argc, char** argv, Options& o, std::string& error) {
  if (argc < 2) {
    error = "usage: throne-soak N [--skills a,b,c] [--seed S] [--data-dir DIR] [--verbose]";
    return false;
  }
  char* end = nullptr;
  long n = std::strtol(argv[1], &end, 10);
  if (*end || n < 1 || n > 10000000) {
    error = "N must be a number of battles, 1 or more";
    return false;
  }
  o.battles = static_cast<int>(n);
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (i + 1 >= argc) {
      error = a + " needs a value";
      return false;
    }
    std::string v = argv[++i];
    if (a == "--skills") {
      o.skills.clear();
      std::stringstream s(v);
      for (std::string skill; std::getline(s, skill, ',');)
        if (!skill.empty()) o.skills.push_back(skill);
      if (o.skills.empty()) {
        error = "--skills needs at least one name";
        return false;
      }
    } else if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (*end) {
        error = "--seed needs a whole number";
        return false;
      }
    } else if (a == "--data-dir") {
      o.dataDir = v;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// Bytes the program holds from the allocator, mapped blocks included.
size_t HeapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

/// What one battle is set up as.
struct Battle {
  int index = 0;
  int level = 0;        // the level played, 0..10
  bool randomized = false;
  bool tutorial = false;
  std::string skill;
};

Battle Plan(const Options& o, int i) {
  Battle b;
  b.index = i;
  b.level = i % kLevelsPerRound;
  b.randomized = b.level > game::SavedProgress::kLastLevel;
  int round = i / kLevelsPerRound;
  b.tutorial = b.level <= 2 && round % 2 == 0;
  b.skill = o.skills[static_cast<size_t>(round) % o.skills.size()];
  return b;
}

// The saves a battle starts from: the progress of the long game, with the level set.
void SetUpSaves(const Battle& b) {
  Prefs::SetInt(PrefKeys::WalkthroughDone, 1);
  Prefs::SetInt(PrefKeys::FirstDemon, 1);
  Prefs::SetInt(PrefKeys::Tutorial, b.tutorial ? 0 : 1);
  if (b.randomized) {
    Prefs::SetInt(PrefKeys::LevelNumber, 11 + b.index / kLevelsPerRound);
    Prefs::SetInt(PrefKeys::LevelToPlay, Random::Range(game::SavedProgress::kFirstReplayLevel, 11));
  } else {
    Prefs::SetInt(PrefKeys::LevelNumber, b.level);
    // A player never goes back to a fixed level once past them: the replay a lost randomized
    // battle leaves pending is not this battle's.
    if (game::Shop* shop = game::Shop::Instance.get()) shop->currentLevelAfterRandomization = 0;
  }
}

// The bot at a skill level (data/bot/skills.json).
app::Autoplay MakeBot(World& world, const app::BotSkill& skill, uint64_t seed) { return app::Autoplay(world, skill, seed); }

class Checker {
 public:
  explicit Checker(std::vector<std::string>& violations) : violations_(violations) {}

  void Start(const Battle& b) {
    battle_ = b;
    dead_.clear();
    listed_.clear();
    paidAt_ = -1;
    coinsBefore_ = Prefs::GetInt(PrefKeys::Coins);
    levelBefore_ = Prefs::GetInt(PrefKeys::LevelNumber);
  }

  // After every frame of the battle.
  void Frame(World& world, int frame) {
    frame_ = frame;
    const int coins = Prefs::GetInt(PrefKeys::Coins);
    const int levelNumber = Prefs::GetInt(PrefKeys::LevelNumber);
    if (coins < 0) Fail("coins are " + std::to_string(coins));
    if (levelNumber < 0) Fail("the saved level is " + std::to_string(levelNumber));
    game::GameManager* gm = game::GameManager::Instance.get();
    if (!gm) return;
    if (gm->currentLevel < 0 || gm->currentLevel > game::SavedProgress::kLastLevel)
      Fail("the level played is " + std::to_string(gm->currentLevel));
    if (gm->playerHealth < 0) Fail("health is " + std::to_string(gm->playerHealth));
    for (const ObjectRef& e : gm->enemiesThisWave)
      if (e) listed_.insert(e.handle());
    for (GameObject* root : world.roots()) CheckEnemies(*root);
    // A win pays once: the coins and the level move together, once, when the panel shows.
    if (Won() && paidAt_ < 0) {
      paidAt_ = frame;
      paidCoins_ = coins;
      const int expectedLevel = AddSaturated(levelBefore_, 1);
      if (levelNumber != expectedLevel)
        Fail("a win left the saved level at " + std::to_string(levelNumber) + ", not " + std::to_string(expectedLevel));
      const int paid = coins - coinsBefore_;
      const int expectedPay = levelBefore_ == 0 ? 500 : 100;
      if (paid != expectedPay && coins != std::numeric_limits<int>::max())
        Fail("a win paid " + std::to_string(paid) + " coins, not " + std::to_string(expectedPay));
    } else if (paidAt_ >= 0 && coins != paidCoins_) {
      Fail("the coins changed after the payout, from " + std::to_string(paidCoins_) + " to " + std::to_string(coins));
    }
  }

  // At the end of the battle.
  void End(bool won) {
    if (!won) return;
    for (ObjectHandle h : listed_)
      if (!dead_.count(h)) {
        Fail("a won battle left an enemy of its waves alive");
        break;
      }
  }

  bool Won() const {
    game::GameManager* gm = game::GameManager::Instance.get();
    return gm && gm->levelCompletePanel && gm->levelCompletePanel->activeInHierarchy();
  }
  bool Lost() const {
    game::GameManager* gm = game::GameManager::Instance.get();
    return gm && gm->levelFailedPanel && gm->levelFailedPanel->activeInHierarchy();
  }

  void Fail(const std::string& what) {
    std::ostringstream line;
    line << "battle " << battle_.index << " (level " << battle_.level << (battle_.randomized ? ", randomized" : "")
         << (battle_.tutorial ? ", tutorial" : "") << ", " << battle_.skill << ") frame " << frame_ << ": " << what;
    violations_.push_back(line.str());
  }

 private:
  void CheckEnemies(GameObject& o) {
    if (auto* enemy = o.GetComponent<game::Enemy>()) {
      const ObjectHandle h = o.handle();
      if (enemy->isDead) dead_.insert(h);
      else if (dead_.count(h)) Fail("an enemy came back from its death");
    }
    for (GameObject* child : o.transform().children()) CheckEnemies(*child);
  }

  std::vector<std::string>& violations_;
  Battle battle_;
  std::unordered_set<ObjectHandle> dead_, listed_;
  int frame_ = 0;
  int coinsBefore_ = 0, levelBefore_ = 0;
  int paidAt_ = -1, paidCoins_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!Parse(argc, argv, o, error)) {
    std::fprintf(stderr, "throne-soak: %s\n", error.c_str());
    return 2;
  }
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log::SetLevel(LogLevel::Off);
  Assets::SetRoot(std::filesystem::exists("data/build.json") ? "data" : std::string(THRONE_SOURCE_DIR) + "/data");
  if (o.skills.empty()) o.skills = app::BotSkillNames(error);
  if (o.skills.empty()) {
    std::fprintf(stderr, "throne-soak: %s\n", error.c_str());
    return 1;
  }
  std::map<std::string, app::BotSkill> bots;
  for (const std::string& name : o.skills)
    if (!app::LoadBotSkill(name, bots[name], error)) {
      std::fprintf(stderr, "throne-soak: --skills: %s\n", error.c_str());
      return 2;
    }
  if (!Layers::Load(Assets::Path("layers.json"), error)) {
    std::fprintf(stderr, "throne-soak: %s\n", error.c_str());
    return 1;
  }
  // A save of its own, removed at the end unless it was given.
  std::string dataDir = o.dataDir;
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::path(files::ThrowawayRoot()) / "throne-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    dataDir = pattern;
  }
  files::SetDataDir(dataDir);
  Prefs::Open();
  Mixer::Init(true);
  Haptics::Init(true);

  std::vector<std::string> violations;
  int won = 0, lost = 0;
  long long frames = 0;
  size_t baseline = 0, highest = 0, last = 0;
  {
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    if (!scenes.LoadBuildList(error)) {
      std::fprintf(stderr, "throne-soak: %s\n", error.c_str());
      return 1;
    }
    Display& display = world.Get<Display>();
    DisplayOptions dopt;
    dopt.headless = true;
    dopt.preloadArt = false;
    if (!display.Open(dopt, error)) {
      std::fprintf(stderr, "throne-soak: %s\n", error.c_str());
      return 1;
    }
    Checker check(violations);
    for (int i = 0; i < o.battles; ++i) {
      Battle b = Plan(o, i);
      Random::Seed(o.seed + static_cast<unsigned long long>(i));
      SetUpSaves(b);
      check.Start(b);
      std::vector<std::string> errors;
      if (!scenes.LoadNow(scenes.buildList().at(game::scenes::kBattle), errors)) {
        std::fprintf(stderr, "throne-soak: the battle does not load: %s\n", errors.empty() ? "" : errors[0].c_str());
        return 1;
      }
      app::Autoplay bot = MakeBot(world, bots.at(b.skill), o.seed + static_cast<unsigned long long>(i));
      int frame = 0;
      bool ended = false;
      for (; frame < kMaxBattleFrames; ++frame) {
        display.PumpEvents(world);
        bot.BeforeFrame();
        world.Frame(kFrameSeconds);
        Mixer::Advance(world.time().unscaledDeltaTime);
        Haptics::Update(world.time().unscaledDeltaTime);
        check.Frame(world, frame);
        if (check.Won() || check.Lost()) {
          // A few frames more: nothing may change once the battle is over.
          for (int k = 0; k < 90; ++k, ++frame) {
            world.Frame(kFrameSeconds);
            check.Frame(world, frame);
          }
          ended = true;
          break;
        }
      }
      const bool victory = check.Won();
      if (!ended) check.Fail("the battle did not end within " + std::to_string(kMaxBattleFrames) + " frames");
      check.End(victory);
      (victory ? won : lost) += ended ? 1 : 0;
      frames += frame;
      world.ClearScene();
      world.Frame(0);
      world.time().timeScale = 1;
      last = HeapInUse();
      if (i < kLevelsPerRound) {
        baseline = std::max(baseline, last);
      } else {
        highest = std::max(highest, last);
        if (last > baseline + kMemorySlackBytes)
          check.Fail("the heap grew to " + std::to_string(last >> 10) + " KiB, " +
                     std::to_string((last - baseline) >> 10) + " KiB above the first round");
      }
      if (o.verbose)
        std::printf("[soak] battle %d: level %d%s%s, %s, %s after %d frames, heap %zu KiB\n", i, b.level,
                    b.randomized ? " (randomized)" : "", b.tutorial ? " (tutorial)" : "", b.skill.c_str(),
                    victory ? "won" : ended ? "lost" : "still running", frame, HeapInUse() >> 10);
      if ((i + 1) % 50 == 0 || i + 1 == o.battles)
        std::printf("[soak] %d battles: %d won, %d lost, %lld frames, heap %zu KiB, %zu violations\n", i + 1, won, lost,
                    frames, last >> 10, violations.size());
      std::fflush(stdout);
    }
    world.DestroyAll();
  }
  Haptics::Shutdown();
  Mixer::Shutdown();
  if (o.dataDir.empty()) std::filesystem::remove_all(dataDir);

  std::printf("[soak] %d battles (%d won, %d lost), %lld frames; heap after the first round %zu KiB, highest later %zu KiB, "
              "last %zu KiB; %zu violations\n",
              o.battles, won, lost, frames, baseline >> 10, highest >> 10, last >> 10, violations.size());
  for (size_t i = 0; i < violations.size() && i < kMaxViolationsShown; ++i)
    std::printf("[soak] violation: %s\n", violations[i].c_str());
  return violations.empty() ? 0 : 1;
}
