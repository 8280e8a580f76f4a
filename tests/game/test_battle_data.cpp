// The authored battle: its scene loads whole, every level has a layout, every wave of every
// list brings at least one enemy (an empty wave could never end), and every reference the game
// relies on is bound in the scene and in every template.
#include <functional>
#include <nlohmann/json.hpp>

#include "Assets/Scripts/DummyProgression.h"
#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PinToUi.h"
#include "Assets/TutoralData/PinToWorld.h"
#include "Assets/Scripts/Projectile.h"
#include "Assets/Scripts/SkillCard.h"
#include "GameFixture.h"
#include "platform/data/Loader.h"

using namespace game;

namespace {

// Loads the authored battle through the data loader and checks it at three depths: the layouts and
// wave lists as data, the running state after two frames, and the references of the scene and its
// templates. For the references, CheckBound walks an object tree and writes every described field
// to JSON, EmptyReferences collects the nulls in it, and MayStayEmpty looks the field up in a
// table of allowed exceptions. Each test stores its preferences before loading.
class BattleDataTest : public GameFixture {
 protected:
  // Total of the five enemy kinds in one wave. A kind left out of this sum would make a wave made
  // up only of that kind count as empty.
  static int Enemies(const WavesSetting& w) {
    return w.groundEnemy + w.melee2Enemy + w.flyingEnemy + w.spiderEnemy + w.WormEnemy;
  }
};

TEST_F(BattleDataTest, EveryLevelLoadsWithWavesThatAllBringEnemies) {
  engine::Prefs::SetInt("Tutorial", 1);
  std::vector<std::string> errors;
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  // Layouts are indexed 0 to 10, so adding or removing a level means changing this number.
  ASSERT_EQ(gm->levels.size(), 11u);

  // Starting at 0 lets the first level pass the comparison with its predecessor.
  int previousEnemies = 0;
  for (size_t i = 0; i < gm->levels.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    ASSERT_TRUE(gm->levels[i]);
    LevelManager& level = *gm->levels[i];
    EXPECT_GT(level.playerHealth, 0);
    EXPECT_TRUE(level.throne && level.throne->sprite);
    EXPECT_NE(level.whiteThrone, nullptr);
    EXPECT_TRUE(level.demonBarFill && level.playerHealthText);
    EnemySpawner* spawner = nullptr;
    // Only direct children of the layout are searched, and the first spawner found is taken. The
    // assignment inside the condition leaves null behind when no child has one, which the next
    // assertion catches.
    for (engine::GameObject* child : level.transform().children())
      if ((spawner = child->GetComponent<EnemySpawner>())) break;
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->wavesSetting.empty());
    EXPECT_GE(spawner->spawnPos.size(), 3u);
    EXPECT_TRUE(spawner->flyingPos && spawner->enemyTemplate && spawner->cudgolTemplate &&
                spawner->flyingEnemy && spawner->SpiderTemplate && spawner->wormTemplate);
    int enemies = 0;
    for (auto& w : spawner->wavesSetting) {
      EXPECT_GT(Enemies(w), 0);
      enemies += Enemies(w);
    }
    // Difficulty rises with the level.
    EXPECT_GE(enemies, previousEnemies);
    // Equal totals are accepted: 12, 12, 15 would pass, while 15 followed by 14 would fail.
    previousEnemies = enemies;
  }

  // A randomized battle gives its spawner one of these five lists in place of the layout's own
  // waves, so the loop over the levels does not cover them.
  DummyProgression* d = gm->dummyProgression.get();
  ASSERT_NE(d, nullptr);
  for (auto* list : {&d->wavesSettings1, &d->wavesSettings2, &d->wavesSettings3, &d->wavesSettings4,
                     &d->wavesSettings5}) {
    ASSERT_FALSE(list->empty());
    for (auto& w : *list) EXPECT_GT(Enemies(w), 0);
  }
}

TEST_F(BattleDataTest, TheBattleStartsOnItsLevelWithItsFirstWave) {
  engine::Prefs::SetInt("Tutorial", 1);
  // Up to 10 the stored number is itself the layout index, so no random choice takes part and the
  // expected values can be read from levels[4].
  engine::Prefs::SetInt("levelNumber", 4);
  std::vector<std::string> errors;
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  Frames(2);
  GameManager* gm = GameManager::Instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->currentLevel, 4);
  EXPECT_EQ(gm->playerHealth, gm->levels[4]->playerHealth);
  ASSERT_TRUE(EnemySpawner::Instance);
  // Wave index 0 is the one in play, and the caption counts from 1: with five waves it reads "Wave
  // 1/5".
  EXPECT_EQ(gm->enemiesThisWave.size(), static_cast<size_t>(Enemies(EnemySpawner::Instance->wavesSetting[0])));
  EXPECT_EQ(gm->waveNumberText->text, "Wave 1/" + std::to_string(EnemySpawner::Instance->wavesSetting.size()));
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

// ---- references ---------------------------------------------------------------------------------

// Reference fields (objects, components, templates, pictures) that may stay empty in the data,
// and why; `when` limits it to the components it holds for. Every other one must be bound: an
// empty one reads as nothing in the game and the behaviour behind it silently does not happen.
struct MayBeEmpty {
  // Compared as exact text with the described type and field names. After a rename the entry no
  // longer matches, and the empty field is reported.
  const char* field;  // "Type.field"
  // For the reader only; no check uses it.
  const char* why;
  // Left out, the exception holds for every component of the type.
  std::function<bool(const engine::Component&)> when = {};
};
// The static_casts in the conditions rely on the type part of the name having matched first, so a
// condition must cast to the type named in its own entry.
const MayBeEmpty kMayBeEmpty[] = {
    {"GameManager.tutorialData", "its binding comes with the tutorial's own work"},
    {"TutorialData.step1", "the lessons come with the tutorial's own work"},
    {"TutorialData.step2", "the lessons come with the tutorial's own work"},
    {"TutorialData.step3", "the lessons come with the tutorial's own work"},
    {"TutorialData.step4", "the lessons come with the tutorial's own work"},
    {"TutorialData.step5", "the lessons come with the tutorial's own work"},
    {"TutorialData.step6", "the lessons come with the tutorial's own work"},
    {"TutorialData.step7", "the lessons come with the tutorial's own work"},
    {"TutorialData.step8", "the lessons come with the tutorial's own work"},
    {"TutorialData.step9", "the lessons come with the tutorial's own work"},
    {"TutorialData.step10", "the lessons come with the tutorial's own work"},
    {"TutorialData.step11", "the lessons come with the tutorial's own work"},
    {"Button.targetGraphic", "a button tints the graphic of its own object unless told otherwise"},
    {"Image.sprite", "an image without a picture is a plain panel of its colour"},
    {"CutoutInverse.sprite", "the spotlight's dark overlay is a plain colour (the cheap mask path)"},
    {"PinToWorld.target", "a layout's part is found by its tag on the first frame",
     [](const engine::Component& c) { return !static_cast<const game::PinToWorld&>(c).targetTag.empty(); }},
    {"Text.textFrom", "only a shadow shows another text's words"},
    {"FitCamera.targetSprite", "found on the first frame by the tag \"BG\""},
    {"GetPosition.mainCam", "the main camera, taken on the first frame"},
    {"PinToUi.rectTransformToMatch", "a layout template finds the scene's UI slot by its tag on the first frame",
     [](const engine::Component& c) { return !static_cast<const game::PinToUi&>(c).rectTag.empty(); }},
    {"Gem.button", "a stone's button is authored for nothing: no operation uses it"},
    {"SkillCard.selectedParticle", "the ability card's highlight is selectedParticleAbility",
     [](const engine::Component& c) { return static_cast<const game::SkillCard&>(c).isAbility; }},
    {"SkillCard.selectedParticleAbility", "only the ability card has the ability's highlight",
     [](const engine::Component& c) { return !static_cast<const game::SkillCard&>(c).isAbility; }},
    {"SkillCard.activeAbilitySprite", "only the ability card has an active face",
     [](const engine::Component& c) { return !static_cast<const game::SkillCard&>(c).isAbility; }},
    {"SkillCard.priceText", "only the ability card shows a price",
     [](const engine::Component& c) { return !static_cast<const game::SkillCard&>(c).isAbility; }},
    {"Projectile.hiteffect", "the plain arrow (id 0) is the shot without a burst",
     [](const engine::Component& c) { return static_cast<const game::Projectile&>(c).id == 0; }},
    {"Enemy.rangedEnemy", "only a ranged enemy shoots",
     [](const engine::Component& c) { return !static_cast<const game::Enemy&>(c).isRanged; }},
    {"Enemy.projectileTemplate", "only the worm spits",
     [](const engine::Component& c) { return !static_cast<const game::Enemy&>(c).isWorm; }},
    {"Enemy.firePoint", "only the worm spits",
     [](const engine::Component& c) { return !static_cast<const game::Enemy&>(c).isWorm; }},
};

// The first entry with the field's name decides, so a second entry for the same field would have
// no effect. For SkillCard.priceText, a card with isAbility false may leave it empty, while one
// with isAbility true may not.
bool MayStayEmpty(const std::string& field, const engine::Component& c) {
  for (const MayBeEmpty& m : kMayBeEmpty)
    if (field == m.field) return !m.when || m.when(c);
  // A field missing from the table must be bound, so new reference fields are checked without
  // being registered here.
  return false;
}

// The places inside a written field value that are empty references: the value itself, an
// entry of a list, or a member of a record.
void EmptyReferences(const engine::Json& j, const std::string& at, std::vector<std::string>& out) {
  // Starting from an empty path, a null field adds "", a list whose second entry is null adds
  // "/1", and a null member "icon" of that entry would add "/1/icon". An empty list adds nothing,
  // and numbers and strings are passed over.
  if (j.is_null()) {
    out.push_back(at);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) EmptyReferences(j[i], at + "/" + std::to_string(i), out);
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) EmptyReferences(it.value(), at + "/" + it.key(), out);
  }
}

// "<file>: <object path> <Type>.<field>[/entry]" for every empty reference of the tree that may not be.
void CheckBound(const engine::GameObject& o, const std::string& file, std::vector<std::string>& faults) {
  for (const auto& c : o.components()) {
    const engine::TypeInfo* type = c->type();
    // Without a type description or a conversion from the component base there are no fields to
    // read.
    if (!type || !type->fromComponent) continue;
    for (const engine::FieldInfo& f : type->fields) {
      std::string field = type->name + "." + f.name;
      std::vector<std::string> empty;
      // The write function takes a pointer to the concrete object, which fromComponent derives
      // from the base pointer.
      EmptyReferences(f.write(type->fromComponent(c.get())), "", empty);
      // The exception covers the whole field: if it applies, every empty entry of a list is
      // accepted together.
      if (!empty.empty() && MayStayEmpty(field, *c)) continue;
      for (const std::string& at : empty) faults.push_back(file + ": " + o.Path() + " " + field + at);
    }
  }
  // Nothing here asks whether an object is shown, so hidden children are checked as well.
  for (const engine::GameObject* child : o.transform().children()) CheckBound(*child, file, faults);
}

TEST_F(BattleDataTest, EveryReferenceTheGameReliesOnIsBound) {
  engine::Prefs::SetInt("Tutorial", 1);
  std::vector<std::string> errors, faults;
  // The scene as loaded, before its first frame, and every template file as authored.
  ASSERT_TRUE(world().Get<engine::DataLoader>().LoadScene("scenes/battle.json", errors)) << errors.front();
  // References that components look up on their first frame are still empty at this point, which
  // is why the table lists them.
  for (const engine::GameObject* top : world().roots()) CheckBound(*top, "scenes/battle.json", faults);
  int templates = 0;
  for (const std::string& rel : engine::Assets::List("templates", ".json")) {
    const engine::GameObject* t = world().Get<engine::DataLoader>().LoadTemplate(rel, errors);
    // The error list is shared by all loads, so the last entry is the one closest to this
    // template.
    ASSERT_NE(t, nullptr) << rel << ": " << (errors.empty() ? "" : errors.back());
    CheckBound(*t, rel, faults);
    ++templates;
  }
  // Guards against an empty listing, with which the loop would check nothing and the test would
  // still pass.
  EXPECT_GE(templates, 11);  // the level layouts at least
  std::string list;
  // All faults go into one message, so a single run names every field that needs binding.
  for (const std::string& f : faults) list += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << "empty references the game relies on:" << list;
}

}  // namespace
