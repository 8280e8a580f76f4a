// Scene and template files: what a sound file builds, and how bad data is reported.
#include <array>

#include "platform/core/Layers.h"
#include "platform/tools/DataCheck.h"
#include "platform/data/Loader.h"
#include "tests/platform/test_core_support.h"
#include "tests/platform/test_loader_support.h"

namespace coretest {

// Writes JSON scenes and templates into a temporary data root, loads them through the world's
// DataLoader, and compares the objects built or the errors reported. Two small components declare
// their fields and operations by name, and the files use those names. LoaderTest sets known layer
// names before each test and puts the old ones back after it. Besides the object tree, the tests
// read a journal of the lifecycle calls that probe components receive, which shows whether
// anything was started that should not have been. The later tests check files without building
// them, one at a time and as a whole data folder.
class LoaderPart : public Behaviour {
 public:
  int id = 0;
  static void Reflect(Reflector<LoaderPart>& r) { r.Field("id", &LoaderPart::id); }
};

// Has a field for each kind of value the tests put in a file: numbers, text, lists, colours, layer
// masks, references and a binding. The sound scene sets values that differ from the defaults
// written here, so a field that was skipped in loading shows up.
class LoaderUnit : public Behaviour {
 public:
  int health = 1;
  float speed = 0.5f;
  bool flying = false;
  std::string title = "unit";
  std::string path = "none";  // a field may be called "path" like the override key
  Vec2 size{1, 1};
  Color tint;
  std::vector<int> waves;
  LayerMask mask;
  ObjectRef target;
  ObjectRef prefab;
  Ref<LoaderPart> part;
  Binding onClick;
  int hits = 0;
  // Adds rather than assigns, so the total also tells how often a binding fired: one call with 4
  // gives 4, two would give 8.
  void Hit(int amount) { hits += amount; }
  // The strings are the keys a data file must use. A key that is not declared is an error, not
  // ignored: 'helth' is reported as a field LoaderUnit does not have. A binding finds its
  // operation by the name given to Method.
  static void Reflect(Reflector<LoaderUnit>& r) {
    r.Field("health", &LoaderUnit::health)
        .Field("speed", &LoaderUnit::speed)
        .Field("flying", &LoaderUnit::flying)
        .Field("title", &LoaderUnit::title)
        .Field("path", &LoaderUnit::path)
        .Field("size", &LoaderUnit::size)
        .Field("tint", &LoaderUnit::tint)
        .Field("waves", &LoaderUnit::waves)
        .Field("mask", &LoaderUnit::mask)
        .Field("target", &LoaderUnit::target)
        .Field("prefab", &LoaderUnit::prefab)
        .Field("part", &LoaderUnit::part)
        .Field("onClick", &LoaderUnit::onClick)
        .Method("Hit", &LoaderUnit::Hit);
  }
};

THRONE_COMPONENT(LoaderPart)
THRONE_COMPONENT(LoaderUnit)

namespace {

// References in a template start at its own root: "#" is Enemy itself and "#Bar" its child, while
// a scene names the root object first, as in "#Throne/Bow". The values 10, 0.8 and 1 differ from
// the component defaults, so a test can tell whether a value came from the class, the template or
// an override.
const char* kEnemyTemplate = R"({
  "name": "Enemy", "tag": "Enemy", "layer": "Enemies",
  "components": [ { "type": "LoaderUnit", "health": 10, "speed": 0.8, "part": "#Bar:LoaderPart", "target": "#" } ],
  "children": [ { "name": "Bar", "components": [ { "type": "LoaderPart", "id": 1 } ] } ]
})";

class LoaderTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Layer names are set through static calls and outlive a test, so all of them are copied here
    // for TearDown to restore.
    for (int i = 0; i < Layers::kCount; ++i) savedLayers_[static_cast<size_t>(i)] = Layers::NameOf(i);
    std::array<std::string, Layers::kCount> names{};
    names[0] = "Default";
    names[8] = "Enemies";
    names[9] = "FlyingEnemies";
    // Must come before any load: files give layers by name, and a name that is not set is reported
    // as an error. Slot 8 is Enemies and slot 9 FlyingEnemies, and those numbers come back below
    // as the boss's layer and the bits of the mask.
    Layers::Set(names);
    root_.Write("templates/enemy.json", kEnemyTemplate);
  }
  void TearDown() override {
    Layers::Set(savedLayers_);
    CoreTest::TearDown();
  }

  // Each call replaces the same file, so a test can load one text after another. The relative path
  // is also the start of the expected messages, as in "scenes/test.json: /A/...".
  bool LoadScene(const std::string& text, std::vector<std::string>& errors) {
    root_.Write("scenes/test.json", text);
    return world_.Get<DataLoader>().LoadScene("scenes/test.json", errors);
  }

  std::array<std::string, Layers::kCount> savedLayers_;
  TempDataRoot root_;
};

TEST_F(LoaderTest, SoundSceneBuildsObjectsComponentsAndReferences) {
  // Throne's component refers to its child Bow, which comes later in the text and is inactive, so
  // a reference has to be resolved against the whole file and not just the objects already read.
  // In Boss the first override has no path and means the instance's root; the second goes to the
  // child Bar. The instance's own children are added beside those of the template.
  const char* scene = R"({ "objects": [
    { "name": "Throne", "tag": "Throne", "position": [-6, 1], "rotation": 90, "scale": [2, 3],
      "components": [ { "type": "LifecycleProbe", "label": "throne" },
                      { "type": "LoaderUnit", "health": 30, "speed": 2, "flying": true, "title": "seat",
                        "path": "left", "size": [2.5, 1], "tint": "#ff000080", "waves": [3, 1, 2],
                        "mask": ["Enemies", "FlyingEnemies"], "target": "#Throne/Bow", "part": "#Throne/Bow:LoaderPart",
                        "prefab": "@templates/enemy.json",
                        "onClick": { "target": "#Throne", "method": "Hit", "arg": 4 } } ],
      "children": [ { "name": "Bow", "active": false,
                      "components": [ { "type": "LoaderPart", "id": 5 }, { "type": "LifecycleProbe", "label": "bow" } ] } ] },
    { "template": "templates/enemy.json", "name": "Boss", "position": [3, 0],
      "overrides": [ { "type": "LoaderUnit", "health": 50 },
                     { "path": "Bar", "type": "LoaderPart", "id": 9, "enabled": false } ],
      "children": [ { "name": "Crown", "components": [ { "type": "LifecycleProbe", "label": "crown", "enabled": false } ] } ] }
  ] })";
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadScene(scene, errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(errors.empty());

  // Fatal on a mismatch, because the next lines index both roots.
  ASSERT_EQ(world_.roots().size(), 2u);
  GameObject& throne = *world_.roots()[0];
  GameObject& boss = *world_.roots()[1];
  GameObject& bow = throne.transform().GetChild(0).gameObject();
  EXPECT_EQ(throne.name, "Throne");
  EXPECT_EQ(throne.tag, "Throne");
  // The file gives two numbers for position and scale. The third is filled in as 0 for a position
  // and 1 for a scale, so depth is not flattened.
  EXPECT_EQ(throne.transform().position(), (Vec3{-6, 1, 0}));
  EXPECT_NEAR(throne.transform().rotation().ZAngle(), 90, 1e-4f);
  EXPECT_EQ(throne.transform().localScale(), (Vec3{2, 3, 1}));
  // An inactive object is still built and can be referred to, but its probe gets no call: no bow
  // entry is in the journal at the end of this test.
  EXPECT_FALSE(bow.activeSelf());

  auto* unit = throne.GetComponent<LoaderUnit>();
  EXPECT_EQ(unit->health, 30);
  EXPECT_EQ(unit->speed, 2.0f);
  EXPECT_TRUE(unit->flying);
  EXPECT_EQ(unit->title, "seat");
  EXPECT_EQ(unit->path, "left");
  EXPECT_EQ(unit->size, (Vec2{2.5f, 1}));
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(unit->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(unit->waves, (std::vector<int>{3, 1, 2}));
  // A mask has one bit for each layer slot: 1 << 8 is 256 and 1 << 9 is 512, together 768.
  EXPECT_EQ(unit->mask.bits, (1u << 8) | (1u << 9));
  EXPECT_EQ(unit->target.get(), &bow);
  EXPECT_EQ(unit->part.get(), bow.GetComponent<LoaderPart>());
  ASSERT_TRUE(unit->prefab);
  // An "@" reference gives the template itself, not a copy placed in the scene, which is why the
  // root count above stays at two.
  EXPECT_TRUE(unit->prefab->isTemplate());
  EXPECT_EQ(unit->prefab->name, "Enemy");
  // Runs the whole chain: the binding's target "#Throne" was resolved to this object, "Hit" was
  // found on its LoaderUnit, and the argument 4 from the file is passed on.
  unit->onClick.Invoke();
  EXPECT_EQ(unit->hits, 4);

  // The instance: template values, the overrides on top, references moved to the instance.
  auto* bossUnit = boss.GetComponent<LoaderUnit>();
  ASSERT_NE(boss.transform().Find("Bar"), nullptr);
  GameObject& bar = boss.transform().Find("Bar")->gameObject();
  EXPECT_EQ(boss.name, "Boss");
  // The instance gave only a name and a position, so its tag and layer still come from the
  // template.
  EXPECT_EQ(boss.tag, "Enemy");
  EXPECT_EQ(boss.layer, 8);
  EXPECT_EQ(boss.transform().position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(bossUnit->health, 50);
  // The override of LoaderUnit named health alone; the component's other members keep the
  // template's values.
  EXPECT_EQ(bossUnit->speed, 0.8f);
  // In the template "#" points at the template's root. The copy must point at the boss, or acting
  // on the target would change the template shared by later instances.
  EXPECT_EQ(bossUnit->target.get(), &boss);
  EXPECT_EQ(bossUnit->part.get(), bar.GetComponent<LoaderPart>());
  EXPECT_EQ(bar.GetComponent<LoaderPart>()->id, 9);
  // "enabled" is accepted in an override like a field, although LoaderPart does not declare it in
  // Reflect.
  EXPECT_FALSE(bar.GetComponent<LoaderPart>()->enabled());
  EXPECT_EQ(unit->prefab->GetComponent<LoaderUnit>()->health, 10);  // the template keeps its own values
  // Crown's object is active and only its component is switched off, so the journal holds
  // crown:create but no crown:enabled.
  EXPECT_EQ(boss.transform().Find("Crown")->gameObject().GetComponent<LifecycleProbe>()->enabled(), false);

  // Shown in file order once everything is built; hidden and switched-off parts get no enabled call.
  EXPECT_EQ(JoinJournal(), "throne:create throne:enabled crown:create");
}

TEST_F(LoaderTest, TemplateFilesAreLoadedOnceAndRefer) {
  std::vector<std::string> errors;
  DataLoader& loader = world_.Get<DataLoader>();
  GameObject* a = loader.LoadTemplate("templates/enemy.json", errors);
  GameObject* b = loader.LoadTemplate("templates/enemy.json", errors);
  ASSERT_NE(a, nullptr);
  // The second call returns the same object, so whoever changes a loaded template changes it for
  // every later user of that path in this world.
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->isTemplate());
  EXPECT_EQ(a->GetComponent<LoaderUnit>()->target.get(), a);  // "#" is the template's root
  EXPECT_TRUE(errors.empty());
  // A template belongs to the world but is not among the roots of the scene.
  EXPECT_TRUE(world_.roots().empty());
  EXPECT_EQ(JoinJournal(), "");  // templates are never called
}

// One faulty scene and the pieces of text its errors must contain. Two pieces may be found in the
// same error or in different ones, and further errors do not fail the case.
struct BadCase {
  const char* name;
  const char* scene;
  std::vector<std::string> expected;  // each must appear in one reported error
};

TEST_F(LoaderTest, DataErrorsNameFileObjectComponentAndField) {
  // Two ways into a cycle. Here a holds b as a child and b holds a, so loading a asks for a again
  // before it is finished. The pair below closes the loop through a prefab reference one way and a
  // child the other, so references have to be followed as well as children.
  root_.Write("templates/a.json", R"({ "name": "A", "children": [ { "template": "templates/b.json" } ] })");
  root_.Write("templates/b.json", R"({ "name": "B", "children": [ { "template": "templates/a.json" } ] })");
  root_.Write("templates/self.json", R"({ "name": "S", "components": [ { "type": "LoaderUnit", "prefab": "@templates/selfref.json" } ] })");
  root_.Write("templates/selfref.json", R"({ "name": "R", "children": [ { "template": "templates/self.json" } ] })");
  root_.Write("templates/broken.json", R"({ "name": "Broken", "components": [ { "type": "LoaderUnit", "speed": "fast" } ] })");

  // An error reads as file, object path, component and field. The component part is the type name
  // once the type is known, and the index, as in components/0, when it is not. List items add
  // their index: waves/1 is the second number. An object without a name is shown as Object, as in
  // /Top/Object. A fault inside a template is reported under the template's file, and a template
  // that cannot be loaded also gets an error at the place that asked for it. 4000000000 is over
  // the 32-bit limit of 2147483647.
  const BadCase cases[] = {
      {"unknown component", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
       {"scenes/test.json: /A/B/components/0: unknown component type 'Nope'"}},
      {"unknown field", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","helth":3}]}]})",
       {"scenes/test.json: /A/components/LoaderUnit/helth: 'LoaderUnit' has no field 'helth'"}},
      {"wrong type", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","health":"ten"}]}]})",
       {"/A/components/LoaderUnit/health: expected an integer, got a string"}},
      {"fraction for an integer", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","health":2.5}]}]})",
       {"/A/components/LoaderUnit/health: expected an integer, got a number"}},
      {"integer out of range", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","health":4000000000}]}]})",
       {"/A/components/LoaderUnit/health: ", "out of range"}},
      {"wrong type inside a list", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","waves":[1,"x"]}]}]})",
       {"/A/components/LoaderUnit/waves/1: expected an integer"}},
      {"bad colour", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","tint":"#12345"}]}]})",
       {"/A/components/LoaderUnit/tint: expected a colour"}},
      {"unknown layer in a mask", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","mask":["Sky"]}]}]})",
       {"/A/components/LoaderUnit/mask: no layer named 'Sky'"}},
      {"unknown reference", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","target":"#A/Missing"}]}]})",
       {"/A/components/LoaderUnit/target: no object '#A/Missing' in this file"}},
      {"reference without a marker", R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","target":"A"}]}]})",
       {"/A/components/LoaderUnit/target: a reference starts with '#'"}},
      {"reference to a missing component",
       R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","part":"#A:LoaderPart"}]}]})",
       {"/A/components/LoaderUnit/part: object 'A' has no component of the required type 'LoaderPart'"}},
      {"binding to a missing operation",
       R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","onClick":{"target":"#A","method":"Fly"}}]}]})",
       {"/A/components/LoaderUnit/onClick: object 'A' has no component with the operation 'Fly'"}},
      {"bad template path", R"({"objects":[{"name":"Top","children":[{"template":"templates/missing.json"}]}]})",
       {"templates/missing.json: ", "/Top/Object: template 'templates/missing.json' could not be loaded"}},
      {"reference to a missing template file",
       R"({"objects":[{"name":"A","components":[{"type":"LoaderUnit","prefab":"@templates/gone.json"}]}]})",
       {"templates/gone.json", "/A/components/LoaderUnit/prefab: template 'templates/gone.json' could not be loaded"}},
      {"template cycle", R"({"objects":[{"template":"templates/a.json"}]})",
       {"templates/a.json: template files refer to each other in a cycle"}},
      {"template cycle through a reference", R"({"objects":[{"template":"templates/self.json"}]})",
       {"templates/self.json: template files refer to each other in a cycle"}},
      {"error inside a template file", R"({"objects":[{"template":"templates/broken.json"}]})",
       {"templates/broken.json: /Broken/components/LoaderUnit/speed: expected a number, got a string"}},
      {"unknown object member", R"({"objects":[{"name":"A","colour":1}]})", {"/A: unknown member 'colour' of an object"}},
      {"overrides without a template", R"({"objects":[{"name":"A","overrides":[]}]})",
       {"/A: 'overrides' needs a 'template'"}},
      {"override of a missing child",
       R"({"objects":[{"template":"templates/enemy.json","overrides":[{"path":"Nope","type":"LoaderPart","id":1}]}]})",
       {"/Enemy/overrides/0: no object 'Nope' in the instance"}},
      {"override of a missing component",
       R"({"objects":[{"template":"templates/enemy.json","overrides":[{"path":"Bar","type":"LoaderUnit","health":1}]}]})",
       {"/Enemy/overrides/0: object 'Enemy/Bar' has no component 'LoaderUnit'"}},
      {"override with a wrong type",
       R"({"objects":[{"template":"templates/enemy.json","overrides":[{"type":"LoaderUnit","health":true}]}]})",
       {"/Enemy/overrides/0/health: expected an integer, got a boolean"}},
      {"bad rotation after a position", R"({"objects":[{"name":"A","position":[1,2],"rotation":"up"}]})",
       {"/A/rotation: expected"}},
      {"bad position", R"({"objects":[{"name":"A","position":[1]}]})", {"/A/position: expected [x, y]"}},
      {"bad tag", R"({"objects":[{"name":"A","tag":3}]})", {"/A/tag: expected"}},
      {"unknown layer", R"({"objects":[{"name":"A","layer":"Sky"}]})", {"/A/layer: no layer named 'Sky'"}},
      {"not a scene", R"([1, 2])", {"scenes/test.json: a scene file is"}},
      {"not valid JSON", R"({"objects": [ )", {"scenes/test.json: not valid JSON at byte"}},
      {"every error of a file is reported",
       R"({"objects":[{"name":"A","components":[{"type":"Nope"},{"type":"LoaderUnit","speed":"x","health":"y"}]}]})",
       {"unknown component type 'Nope'", "/A/components/LoaderUnit/speed", "/A/components/LoaderUnit/health"}},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case, used instead of the fixture's world_, so no object or loaded template
    // of one case is left for the next.
    World world;
    // The journal is not part of the world and has to be emptied separately.
    Journal().clear();
    std::vector<std::string> errors;
    // A sound object before the fault: it must not be added either.
    std::string text = c.scene;
    // The prefix is 12 characters long, so substr(12) keeps what follows the opening bracket and
    // the good object goes in front of it. Texts that do not start exactly like this are used as
    // they are: the array, and the cut-off JSON, which has a space after the colon.
    if (text.rfind(R"({"objects":[)", 0) == 0)
      text = std::string(R"({"objects":[{"name":"Good","components":[{"type":"LifecycleProbe","label":"good"}]},)") +
             text.substr(12);
    root_.Write("scenes/test.json", text);
    EXPECT_FALSE(world.Get<DataLoader>().LoadScene("scenes/test.json", errors));
    for (const std::string& part : c.expected) {
      bool found = false;
      for (const std::string& e : errors) found |= e.find(part) != std::string::npos;
      EXPECT_TRUE(found) << "no error contains \"" << part << "\"; got:\n"
                         << [&] { std::string all; for (auto& e : errors) all += "  " + e + "\n"; return all; }();
    }
    // Loading is all or nothing: one fault anywhere keeps out the good object before it too. The
    // empty journal shows that its probe was not even created for a moment, so errors must be
    // known before the first lifecycle call.
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(JoinJournal(), "");
  }
}

TEST_F(LoaderTest, FailedTemplateLeavesNothingBehind) {
  std::vector<std::string> errors;
  DataLoader& loader = world_.Get<DataLoader>();
  // The text is passed in directly; "inline.json" only stands in front of the message where a
  // file's path would be.
  GameObject* t = loader.LoadTemplateText(R"({"name":"T","children":[{"name":"C","components":[{"type":"LoaderUnit","health":"x"}]}]})",
                                          "inline.json", errors);
  EXPECT_EQ(t, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "inline.json: /T/C/components/LoaderUnit/health: expected an integer, got a string");
  // The unit on C was the one with the bad value, and T and C were already being described when it
  // was met; none of it may stay counted as live.
  EXPECT_EQ(world_.liveComponentCount(), 0);
}

TEST_F(LoaderTest, CheckingFilesReportsWithoutBuilding) {
  root_.Write("scenes/bad.json", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})");
  root_.Write("scenes/good.json", R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe"}]}]})");
  std::vector<std::string> errors;
  DataLoader& loader = world_.Get<DataLoader>();
  // The same call takes a scene and a template. All three checks here share one error list, so the
  // single entry counted later can only come from the bad scene.
  EXPECT_TRUE(loader.CheckFile("scenes/good.json", errors));
  EXPECT_TRUE(loader.CheckFile("templates/enemy.json", errors));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(loader.CheckFile("scenes/bad.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("unknown component type 'Nope'"), std::string::npos);
  EXPECT_TRUE(world_.roots().empty());
  EXPECT_EQ(JoinJournal(), "");
}

TEST_F(LoaderTest, CheckAllDataPassesSoundDataAndFailsABrokenCopy) {
  root_.Write("build.json", R"({"scenes":["scenes/one.json"]})");
  root_.Write("scenes/one.json", R"({"objects":[{"template":"templates/enemy.json"}]})");
  // The checker's report goes to stderr. A capture has to be ended by GetCapturedStderr before the
  // next one starts.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CheckAllData());
  std::string good = testing::internal::GetCapturedStderr();
  EXPECT_NE(good.find("0 errors"), std::string::npos) << good;

  // Adds two faults of different kinds: a listed scene that has no file, and a template no scene
  // uses. The second is found only if the checker goes through the template files themselves and
  // not just what the scenes refer to.
  root_.Write("build.json", R"({"scenes":["scenes/one.json","scenes/two.json"]})");
  root_.Write("templates/extra.json", R"({"name":"X","components":[{"type":"LoaderUnit","title":5}]})");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(CheckAllData());
  std::string bad = testing::internal::GetCapturedStderr();
  EXPECT_NE(bad.find("scene file 'scenes/two.json' does not exist"), std::string::npos) << bad;
  EXPECT_NE(bad.find("templates/extra.json: /X/components/LoaderUnit/title: expected a string"), std::string::npos)
      << bad;
  // The sound scene and the enemy template are still there and must add nothing to the count.
  EXPECT_NE(bad.find("2 errors"), std::string::npos) << bad;
}

}  // namespace
}  // namespace coretest
