// Field rules: a bad value in data is refused by the loader, by the data check and by the
// component's setter through the same rule, named by file, object path, component and field, and
// it never reaches the component (the old value stays). Files the loader must refuse whole:
// numbers beyond a double, nesting beyond the limit, paths that are no regular file.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/anim/Animator.h"
#include "platform/core/Layers.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/data/Loader.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/platform/test_core_support.h"
#include "tests/platform/test_loader_support.h"

namespace coretest {
namespace {

namespace fs = std::filesystem;

// ---- one bad value per rule kind --------------------------------------------------------------

struct RuleCase {
  // Shown through SCOPED_TRACE, so a failure names its row.
  const char* name;
  const char* component;
  const char* field;
  // Pasted unchanged into the scene text and later given to Json::parse, so a string value has to
  // bring its own quotes, as "\"Floating\"" does.
  const char* value;       // JSON
  // Searched for anywhere in the error, after the place has been checked separately as a prefix.
  const char* why;         // part of the message
  // Such a row skips the second half of the test, since reading the field alone gives no error.
  bool acrossFields = false;  // a rule across fields: the field itself reads fine
};

// The bounds differ in kind: "above 0" refuses 0 itself, while "at least 0" would take it. 1e39
// and 1e300 are ordinary doubles, but the largest float is about 3.4e38, so these rows test the
// narrowing to float and not the JSON parser.
const RuleCase kRuleCases[] = {
    {"at least: negative drag", "Rigidbody2D", "drag", "-5", "must be at least 0, got -5"},
    {"above: no mass", "Rigidbody2D", "mass", "0", "must be above 0, got 0"},
    {"at most: a huge label", "TextLabel", "fontSize", "1000", "must be above 0 and at most 100, got 1000"},
    {"between: alpha", "CanvasGroup", "alpha", "2", "must be between 0 and 1, got 2"},
    {"every part: negative box size", "BoxCollider2D", "size", "[-1, 2]", "each part must be between 0 and 1000000"},
    {"negative radius", "CircleCollider2D", "radius", "-0.5", "must be between 0 and 1000000, got -0.5"},
    {"fits a float: 1e39", "Rigidbody2D", "gravityScale", "1e39", "1e+39 does not fit a float"},
    {"fits a float: 1e300", "Camera", "orthographicSize", "1e300", "1e+300 does not fit a float"},
    {"fits its integer", "ParticleSystem", "maxParticles", "3000000000", "integer 3000000000 is out of range"},
    {"a count that would hang", "ParticleSystem", "emissionRate", "1e9", "must be between 0 and 100000"},
    {"unknown enum value", "Rigidbody2D", "bodyType", "\"Floating\"", "unknown body type 'Floating' (one of: Dynamic"},
    {"a named enum takes no number", "Canvas", "renderMode", "1", "expected a render mode"},
    {"colour part", "SpriteRenderer", "color", "[1, 2, 0]", "a colour part must be between 0 and 1"},
    {"inverted range", "ParticleSystem", "startLifetime", "[2, 1]", "the minimum is above the maximum"},
    {"across fields: negative pinned size", "RectTransform", "sizeDelta", "[-10, 5]",
     "is negative on an axis with equal anchors", true},
};

// The fixture puts an empty data folder under Assets for the length of one test. Cases that need
// an untouched scene make their own World and leave the inherited world_ alone.
class LoaderRulesTest : public CoreTest {
 protected:
  // A scene with one component set to one value, below a parent object.
  static std::string SceneWith(const RuleCase& c) {
    // The drag row gives a component {"type":"Rigidbody2D","drag":-5} on Thing, which is a child
    // of Holder. The extra parent makes the expected path two names long, so an error that told
    // the object's own name and not its full path would be caught.
    return std::string(R"({"objects":[{"name":"Holder","children":[{"name":"Thing","components":[{"type":")") +
           c.component + R"(",")" + c.field + R"(":)" + c.value + "}]}]}]}";
  }
  // Puts the errors one below the other for a failure message, so that a wrong count also shows
  // what was reported.
  static std::string All(const std::vector<std::string>& errors) {
    std::string all;
    for (auto& e : errors) all += "  " + e + "\n";
    return all;
  }
  // GoogleTest builds a new fixture for each test, so files written by one test are gone before
  // the next, and the earlier data root is back in place.
  TempDataRoot root_;
};

// Takes each row through two ways in: a whole scene text through the loader, then, unless the rule
// spans fields, the single field through its reflected reader.
TEST_F(LoaderRulesTest, ABadValueIsRefusedNamedAndNeverSet) {
  // The World is made inside the loop, so the check for empty roots cannot be upset by objects
  // from an earlier row.
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.name);
    // The loader: one line with the file, the object path, the component and the field; nothing built.
    World world;
    std::vector<std::string> errors;
    // The text is handed over directly and no such file is written; the path given here just
    // supplies the name that the error must begin with.
    EXPECT_FALSE(world.Get<DataLoader>().LoadSceneText(SceneWith(c), "scenes/rules.json", errors));
    const std::string where = std::string("scenes/rules.json: /Holder/Thing/components/") + c.component + "/" + c.field;
    // ASSERT and not EXPECT, because the next lines index errors[0]. Exactly one error also means
    // that a refused value does not set off follow-up messages.
    ASSERT_EQ(errors.size(), 1u) << All(errors);
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test: the message must open with the file and the path.
    EXPECT_EQ(errors[0].rfind(where, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    // The parent Holder is valid by itself, yet it must not stay behind: one bad field deep in the
    // tree refuses the whole scene.
    EXPECT_TRUE(world.roots().empty());

    // The field itself: the value read from data is refused and the default stays.
    if (c.acrossFields) continue;
    // The lookup goes by the same type name that the JSON uses, so a misspelt component in the
    // table stops here and not in a crash further down.
    const TypeInfo* type = TypeRegistry::Find(c.component);
    ASSERT_NE(type, nullptr);
    GameObject& holder = world.CreateTemplateObject("Holder");
    Component* component = holder.AddComponent(type->create(), type);
    const FieldInfo* field = type->FindField(c.field);
    ASSERT_NE(field, nullptr);
    // Field readers and writers take an untyped pointer, so the component goes through its type's
    // own conversion first.
    void* target = type->fromComponent(component);
    // Taking the old value as Json lets one comparison serve numbers, vectors, colours, enums and
    // ranges alike.
    const Json before = field->write(target);
    PlainDataContext ctx;
    field->read(target, Json::parse(c.value), ctx);
    EXPECT_FALSE(ctx.errors.empty());
    // An error alone is not enough: a reader that complained but had already stored the value
    // would pass the line above and fail here.
    EXPECT_EQ(field->write(target), before);
  }
}

// The same limits seen from code: a setter has no error list to fill, so the refusal shows in the
// log, under the object's name.
TEST_F(LoaderRulesTest, SettersRefuseWhatDataMayNotGiveAndKeepTheOldValue) {
  struct SetterCase {
    const char* name;
    std::function<void(GameObject&)> act;
    // Compares with the default of a freshly added component, for example a radius of 0.5 after
    // SetRadius(-1).
    std::function<bool(GameObject&)> kept;
    const char* logged;
  };
  // NaN answers false to <, > and ==, so a rule written as "refuse if below the minimum" would let
  // it through. The kept checks catch that too: a stored NaN is not equal to the old value.
  const float nan = std::nanf("");
  const SetterCase cases[] = {
      {"negative drag", [](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetDrag(-5); },
       [](GameObject& o) { return o.GetComponent<Rigidbody2D>()->drag() == 0; }, "Rigidbody2D.drag must be at least 0"},
      {"not-a-number gravity", [nan](GameObject& o) { o.GetComponent<Rigidbody2D>()->SetGravityScale(nan); },
       [](GameObject& o) { return o.GetComponent<Rigidbody2D>()->gravityScale() == 1; },
       "Rigidbody2D.gravityScale must be a finite number"},
      {"negative box size", [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetSize({-1, 1}); },
       [](GameObject& o) { return o.GetComponent<BoxCollider2D>()->size() == Vec2{1, 1}; }, "BoxCollider2D.size each part"},
      {"not-a-number offset", [nan](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetOffset({nan, 0}); },
       [](GameObject& o) { return o.GetComponent<BoxCollider2D>()->offset() == Vec2{}; }, "BoxCollider2D.offset"},
      {"negative radius", [](GameObject& o) { o.GetComponent<CircleCollider2D>()->SetRadius(-1); },
       [](GameObject& o) { return o.GetComponent<CircleCollider2D>()->radius() == 0.5f; }, "CircleCollider2D.radius"},
      {"loud volume", [](GameObject& o) { o.GetComponent<AudioSource>()->SetVolume(3); },
       [](GameObject& o) { return o.GetComponent<AudioSource>()->volume == 1; }, "AudioSource.volume must be between 0 and 1"},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a message logged by an earlier case could satisfy the search below.
    log_.clear();
    // The bodies of earlier cases stay in world_, so the frame at the end of a later case steps
    // them as well.
    GameObject& o = world_.CreateObject("Body");
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    o.AddComponent<CircleCollider2D>();
    o.AddComponent<AudioSource>();
    c.act(o);
    EXPECT_TRUE(c.kept(o));
    EXPECT_TRUE(Logged(LogLevel::Error, std::string("'Body': ") + c.logged)) << (log_.empty() ? "" : log_.back().text);
    // A NaN or a negative size that had slipped in would reach the physics step here.
    Frames(1);  // and the simulation steps with what was kept
  }
}

// A position belongs to the object and not to a component, so its path has no "components" part:
// it ends in position/0, the index of the x value.
TEST_F(LoaderRulesTest, PositionsMustFitAFloat) {
  World world;
  std::vector<std::string> errors;
  EXPECT_FALSE(world.Get<DataLoader>().LoadSceneText(
      R"({"objects":[{"name":"A","children":[{"name":"Far","position":[1e39, 0],"components":[{"type":"Rigidbody2D"}]}]}]})",
      "scenes/far.json", errors));
  ASSERT_EQ(errors.size(), 1u) << All(errors);
  // The full text is compared here, which pins the wording and the hint about the largest float,
  // where the table above matches parts.
  EXPECT_EQ(errors[0], "scenes/far.json: /A/Far/position/0: 1e+39 does not fit a float (largest about 3.4e+38)");
  EXPECT_TRUE(world.roots().empty());
}

// ---- files refused whole ----------------------------------------------------------------------

std::string Nested(int levels) {
  // Built with loops, so the helper itself needs no deep stack. Nested(2) is an L holding an L
  // holding {}, which makes three objects: the depth is levels + 1.
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name":"L","children":[)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

TEST_F(LoaderRulesTest, FilesThatCannotBeLoadedGiveAClearErrorAndNoCrash) {
  // The largest double is about 1.8e308, so 1e400 already fails while the text is parsed, before
  // there is an object path to name. 1e39 gets past that stage and fails at its field.
  root_.Write("scenes/huge_number.json", R"({"objects":[{"name":"A","position":[1e400, 0]}]})");
  // A run of 400 digits fits no 64-bit integer and, read as a floating number, is beyond a double
  // too.
  root_.Write("scenes/long_integer.json", R"({"objects":[{"name":"A","layer":)" + std::string(400, '7') + "}]}");
  // Far past the limit on purpose: the refusal has to come from counting levels, not from running
  // out of stack.
  root_.Write("scenes/deep.json", R"({"objects":[)" + Nested(50000) + "]}");
  // Exactly kMaxDepth objects deep, by the extra {} inside; this is the deepest file that must
  // still load.
  root_.Write("scenes/deep_enough.json", R"({"objects":[)" + Nested(DataLoader::kMaxDepth - 1) + "]}");
  // Made directly and not through Write, so the folder gets no line in index.txt.
  fs::create_directories(root_.Path("scenes/folder.json"));
  root_.Write("scenes/uses_folder.json", R"({"objects":[{"template":"templates/folder.json"}]})");
  fs::create_directories(root_.Path("templates/folder.json"));
  // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
  // here. A loader that opened the path before checking its kind would hang the test.
  ASSERT_EQ(mkfifo(root_.Path("templates/pipe.json").c_str(), 0600), 0);
  root_.Write("scenes/uses_pipe.json", R"({"objects":[{"name":"A","children":[{"template":"templates/pipe.json"}]}]})");
  root_.Write("templates/big.json", "{}");
  // resize_file fills up with zero bytes, so the file is one byte over the limit without the test
  // building that text in memory.
  fs::resize_file(root_.Path("templates/big.json"), Assets::kMaxFileBytes + 1);
  root_.Write("scenes/uses_big.json", R"({"objects":[{"template":"templates/big.json"}]})");
  // Template files using each other in a chain longer than the limit.
  for (int i = 0; i <= DataLoader::kMaxDepth + 1; ++i)
    root_.Write("templates/chain_" + std::to_string(i) + ".json",
                R"({"name":"C", "children":[{"template":"templates/chain_)" + std::to_string(i + 1) + R"(.json"}]})");
  // With a limit of 64 the loop writes chain_0 to chain_65, each using the next, and this is
  // chain_66. The chain ends in a real file, so the error must come from its length and not from a
  // missing template.
  root_.Write("templates/chain_" + std::to_string(DataLoader::kMaxDepth + 2) + ".json", R"({"name":"End"})");
  root_.Write("scenes/chain.json", R"({"objects":[{"template":"templates/chain_0.json"}]})");

  // The parts in expected may be spread over several errors; each has to turn up in at least one
  // of them.
  struct FileCase { const char* scene; std::vector<std::string> expected; };
  const FileCase cases[] = {
      {"scenes/huge_number.json", {"scenes/huge_number.json: a number is out of range: number overflow parsing '1e400'"}},
      {"scenes/long_integer.json", {"scenes/long_integer.json: a number is out of range"}},
      {"scenes/deep.json", {"scenes/deep.json: /L/L/L/", "objects are nested deeper than 64 levels"}},
      {"scenes/folder.json", {"scenes/folder.json: not a regular file"}},
      {"scenes/uses_folder.json", {"/Object: template 'templates/folder.json' could not be loaded: ", "not a regular file"}},
      {"scenes/uses_pipe.json", {"/A/Object: template 'templates/pipe.json' could not be loaded: ", "not a regular file"}},
      {"scenes/uses_big.json", {"templates/big.json: larger than 16 MiB"}},
      {"scenes/chain.json", {"template files use each other deeper than 64 files"}},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.scene);
    World world;
    std::vector<std::string> errors;
    // Unlike LoadSceneText above, this call reads the file itself, so the checks on file kind and
    // size are part of the test.
    EXPECT_FALSE(world.Get<DataLoader>().LoadScene(c.scene, errors));
    for (const std::string& part : c.expected) {
      bool found = false;
      for (const std::string& e : errors) found |= e.find(part) != std::string::npos;
      EXPECT_TRUE(found) << "no error contains \"" << part << "\"; got:\n" << All(errors);
    }
    EXPECT_TRUE(world.roots().empty());
  }
  // Just inside the limit loads.
  World world;
  std::vector<std::string> errors;
  // The counterpart of deep.json: without it a limit set one level too low would go unnoticed.
  EXPECT_TRUE(world.Get<DataLoader>().LoadScene("scenes/deep_enough.json", errors)) << All(errors);

  // The layer names are read before anything else: a FIFO there must not stop the start.
  std::string error;
  // Takes a full path and gives back one error string, where the scene loader collects a list.
  EXPECT_FALSE(Layers::Load(root_.Path("templates/pipe.json"), error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// These two readers do not go through the scene loader, so their handling of overflowing numbers
// is tested on its own.
TEST_F(LoaderRulesTest, AnimationAndSoundFilesBeyondADoubleAreDataErrors) {
  root_.Write("animations/huge.json", R"({"states":[{"name":"A","speed":1e400}]})");
  std::vector<std::string> errors;
  // Cleared before the load so that the file is really read, and again at the end so that nothing
  // from this throw-away folder is left for later tests.
  AnimatorController::ClearCache();
  EXPECT_EQ(AnimatorController::Load("animations/huge.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u) << All(errors);
  // The message carries the full path here, while the scene errors above begin with the path
  // relative to the data root.
  EXPECT_EQ(errors[0].rfind(root_.Path("animations/huge.json") + ": a number is out of range", 0), 0u) << errors[0];

  root_.Write("audio/huge.json", R"({"layers":[{"duration":)" + std::string(400, '1') + "}]}");
  SoundDesc desc;
  std::string error;
  EXPECT_FALSE(ReadSoundFile(root_.Path("audio/huge.json"), desc, error));
  EXPECT_EQ(error.rfind(root_.Path("audio/huge.json") + ": a number is out of range", 0), 0u) << error;
  AnimatorController::ClearCache();
}

// ---- the data check -----------------------------------------------------------------------------

// Edits one JSON file of the copied data root in place.
void EditJson(const std::string& path, const std::function<void(Json&)>& change) {
  // The whole file is parsed before the output stream below opens it again and empties it. That
  // stream is a temporary, closed at the end of its statement, so the change is on disk before the
  // check program starts.
  std::ifstream in(path);
  Json j = Json::parse(in);
  change(j);
  std::ofstream(path) << j.dump(1);
}

std::string RunCheck(const std::string& root, int& status) {
  // Standard error is joined to standard output, so faults are found whichever of the two they are
  // printed to.
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --check-data --data-root '" + root + "' 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the program and returns a wait status, not the plain exit code, so callers
  // should compare it with zero and nothing finer.
  status = ::pclose(p);
  return out;
}

// Counts places where part begins, overlapping ones too: "aa" occurs twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(LoaderRulesTest, TheDataCheckReportsEachFaultOnceWithItsPlace) {
  // The real data, copied, with faults planted where designers would make them.
  const std::string root = root_.Path("");
  // The copy has to come before the edits, which it would overwrite. Overwriting is needed because
  // the temporary folder already holds an index.txt, and the copy would otherwise fail on it.
  // Path("") ends in a slash, so root + "lists/..." below is a valid path.
  fs::copy(std::string(THRONE_SOURCE_DIR) + "/data", root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The ground enemy is used by every level: its faults must still be told once, at its file.
  EditJson(root_.Path("templates/enemies/ground.json"), [](Json& j) {
    // Looks the components up by type, so their order in the designers' file does not matter.
    for (Json& c : j["components"]) {
      if (c["type"] == "Rigidbody2D") c["drag"] = -5;
      if (c["type"] == "BoxCollider2D") c["size"] = Json::array({-0.7, 1.26});
    }
  });
  EditJson(root_.Path("animations/enemy_ground.json"), [](Json& j) { j["states"][0]["clip"]["loop"] = 5; });
  EditJson(root_.Path("lists/cards.json"), [](Json& j) { j["characterList"][0]["price"] = "lots"; });
  // The build list names a path that the next line creates as a folder, so the entry exists but
  // cannot be read as a scene.
  EditJson(root_.Path("build.json"), [](Json& j) { j["scenes"].push_back("scenes/folder.json"); });
  fs::create_directories(root_.Path("scenes/folder.json"));
  root_.Write("scenes/far.json", R"({"objects":[{"name":"Far","position":[1e39, 0]}]})");
  // Three faults in one object: the check must go on after the first and report them all.
  root_.Write("scenes/body.json", R"({"objects":[{"name":"Rock","components":[{"type":"Rigidbody2D","bodyType":"Floating"},
      {"type":"CircleCollider2D","radius":-1},{"type":"Camera","orthographicSize":1e300}]}]})");
  root_.Write("scenes/huge.json", R"({"objects":[{"name":"A","position":[1e400, 0]}]})");
  root_.Write("scenes/deep.json", R"({"objects":[)" + Nested(50000) + "]}");
  root_.Write("audio/loud.json", R"({"layers":[{"volume":1e400}]})");
  root_.Write("lists/stray.json", "{}");

  int status = 0;
  const std::string out = RunCheck(root, status);
  const std::vector<std::string> faults = {
      root + "templates/enemies/ground.json: /GroundEnemy/components/Rigidbody2D/drag: must be at least 0, got -5",
      root + "templates/enemies/ground.json: /GroundEnemy/components/BoxCollider2D/size: each part must be between 0",
      root + "animations/enemy_ground.json: /states/0/clip/loop: expected true or false, got an integer",
      root + "lists/cards.json: /characterList/0/price: expected an integer, got a string",
      root + "lists/stray.json: no reader knows this file",
      root + "build.json: scene file 'scenes/folder.json' cannot be read (" + root + "scenes/folder.json: not a regular file)",
      root + "scenes/far.json: /Far/position/0: 1e+39 does not fit a float",
      root + "scenes/body.json: /Rock/components/Rigidbody2D/bodyType: unknown body type 'Floating'",
      root + "scenes/body.json: /Rock/components/CircleCollider2D/radius: must be between 0 and 1000000, got -1",
      root + "scenes/body.json: /Rock/components/Camera/orthographicSize: 1e+300 does not fit a float",
      root + "scenes/huge.json: a number is out of range",
      root + "scenes/deep.json: /L/L/L",
      root + "audio/loud.json: a number is out of range",
  };
  // Exactly one match catches a missed fault as well as one told again through another file that
  // uses it.
  for (const std::string& f : faults) EXPECT_EQ(CountOf(out, f), 1u) << f << "\n" << out;
  EXPECT_EQ(CountOf(out, "could not be loaded"), 0u) << out;  // no echo from the files that use them
  // The total must equal the 13 planted faults, so the real data has to be free of errors itself:
  // one more anywhere in it fails this line.
  EXPECT_NE(out.find(": " + std::to_string(faults.size()) + " errors"), std::string::npos) << out;
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace coretest
