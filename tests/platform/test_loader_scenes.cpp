// The build list and scene loading: swaps at the start of a frame, background loads one frame
// later, names and indices resolved, the kept object carried over.
#include "platform/data/Loader.h"
#include "platform/data/SceneManager.h"
#include "tests/platform/test_core_support.h"
#include "tests/platform/test_loader_support.h"

namespace coretest {
namespace {

// The label serves as object name and as probe label, so RootNames and the journal can be read
// against each other.
std::string SceneWithProbe(const std::string& label) {
  return R"({"objects":[{"name":")" + label + R"(","components":[{"type":"LifecycleProbe","label":")" + label +
         R"("}]}]})";
}

class SceneManagerTest : public CoreTest {
 protected:
  // The base runs first. root_ is a member and so already exists, which means the files below land
  // in the temporary folder that Assets reads.
  void SetUp() override {
    CoreTest::SetUp();
    // The order here gives the indices: splash 0, menu 1, battle 2.
    root_.Write("build.json", R"({"scenes":["scenes/splash.json","scenes/menu.json","scenes/battle.json"]})");
    root_.Write("scenes/splash.json", SceneWithProbe("splash"));
    root_.Write("scenes/menu.json", SceneWithProbe("menu"));
    root_.Write("scenes/battle.json", SceneWithProbe("battle"));
    // On disk but left out of the build list, for the cases that expect index -1.
    root_.Write("scenes/showcase.json", SceneWithProbe("showcase"));
    std::string error;
    ASSERT_TRUE(scenes().LoadBuildList(error)) << error;
  }
  SceneManager& scenes() { return world_.Get<SceneManager>(); }
  // Joins names in the order of the roots, so the tests check order as well as presence.
  std::string RootNames() const {
    std::string out;
    for (GameObject* o : world_.roots()) out += (out.empty() ? "" : " ") + o->name;
    return out;
  }
  TempDataRoot root_;
};

TEST_F(SceneManagerTest, LoadWaitsForTheStartOfTheNextFrame) {
  std::vector<std::string> errors;
  // LoadNow swaps within the call, which gives the test a known scene to start from.
  ASSERT_TRUE(scenes().LoadNow("scenes/splash.json", errors));
  Frames(1);
  scenes().LoadScene(1);
  EXPECT_EQ(RootNames(), "splash");  // never inside the caller's call
  EXPECT_EQ(scenes().currentIndex(), 0);
  Frames(1);
  EXPECT_EQ(RootNames(), "menu");
  EXPECT_EQ(scenes().currentIndex(), 1);
  EXPECT_EQ(scenes().currentFile(), "scenes/menu.json");
  // The old scene is gone before the new one is built, and the new one runs in that same frame.
  EXPECT_EQ(JoinJournal(),
            "splash:create splash:enabled splash:first splash:step splash:frame # "
            "splash:disabled splash:destroyed menu:create menu:enabled menu:first menu:step menu:frame #");
}

// The swap falls in the second frame after the request, where LoadScene needs one: splash must
// survive the first.
TEST_F(SceneManagerTest, BackgroundLoadSwapsOneFrameLater) {
  std::vector<std::string> errors;
  ASSERT_TRUE(scenes().LoadNow("scenes/splash.json", errors));
  scenes().LoadSceneAsync(2);
  Frames(1);
  EXPECT_EQ(RootNames(), "splash");
  Frames(1);
  EXPECT_EQ(RootNames(), "battle");
  EXPECT_EQ(scenes().currentIndex(), 2);
}

TEST_F(SceneManagerTest, KeptObjectSurvivesALoad) {
  std::vector<std::string> errors;
  ASSERT_TRUE(scenes().LoadNow("scenes/splash.json", errors));
  GameObject& shop = world_.CreateObject("Shop");
  AddProbe(shop, "shop");
  world_.KeepAcrossLoads(shop);
  // Taken before the loads, so the check at the end follows this very object and would not accept
  // a new one of the same name.
  ObjectRef shopRef = shop;
  scenes().LoadScene(1);
  Frames(1);
  scenes().LoadSceneFile("scenes/showcase.json");
  Frames(1);
  EXPECT_TRUE(shopRef);
  // The kept object has outlived two loads, one by index and one by file, and stands before the
  // new scene's root.
  EXPECT_EQ(RootNames(), "Shop showcase");
  EXPECT_EQ(scenes().currentIndex(), -1);  // not in the build list
  EXPECT_EQ(JoinJournal().find("shop:disabled"), std::string::npos);
}

TEST_F(SceneManagerTest, ResolveIndicesNamesAndPaths) {
  struct Case { std::string given; bool ok; std::string path; int index; };
  // "3" is one past the last index, and the twenty nines exceed 64 bits, so neither may wrap round
  // to a valid entry. "-1" is refused as input although Resolve itself reports -1 for a scene
  // outside the list.
  const Case cases[] = {
      {"0", true, "scenes/splash.json", 0},
      {"2", true, "scenes/battle.json", 2},
      {"3", false, "", 0},
      {"99999999999999999999", false, "", 0},
      {"menu", true, "scenes/menu.json", 1},
      {"menu.json", true, "scenes/menu.json", 1},
      {"scenes/battle.json", true, "scenes/battle.json", 2},
      {"showcase", true, "scenes/showcase.json", -1},
      {"nowhere", false, "", 0},
      {"", false, "", 0},
      {"-1", false, "", 0},
  };
  for (const Case& c : cases) {
    // The quotes keep the empty case visible in a failure message.
    SCOPED_TRACE("'" + c.given + "'");
    std::string path;
    int index = 0;
    EXPECT_EQ(scenes().Resolve(c.given, path, index), c.ok);
    // After a refusal the two outputs are not compared, so the path and index in those rows are
    // mere fillers.
    if (c.ok) {
      EXPECT_EQ(path, c.path);
      EXPECT_EQ(index, c.index);
    }
  }
}

TEST_F(SceneManagerTest, BadBuildListsAndIndices) {
  struct Case { const char* text; const char* error; };
  // In the second row a.json is a good entry before the bad one: a reader that filled the list as
  // it went would leave one entry, not the three from SetUp.
  const Case cases[] = {
      {R"({"scenes":"x"})", "expected {\"scenes\""},
      {R"({"scenes":["a.json",3]})", "/scenes/1: expected a file name"},
      {R"(not json)", "expected {\"scenes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    root_.Write("build.json", c.text);
    std::string error;
    EXPECT_FALSE(scenes().LoadBuildList(error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(scenes().buildList().size(), 3u);  // the list read before stays whole
  }
  scenes().LoadScene(7);
  EXPECT_TRUE(Logged(LogLevel::Error, "no scene with build index 7"));
  // A refused index must not leave a load waiting: the world is still empty after the frame in
  // which it would have run.
  Frames(1);
  EXPECT_TRUE(world_.roots().empty());
}

TEST_F(SceneManagerTest, BrokenSceneReportsItsErrors) {
  // Replaced after SetUp has read the build list, so this shows that the scene's contents are read
  // at the load itself.
  root_.Write("scenes/menu.json", R"({"objects":[{"name":"M","components":[{"type":"Nope"}]}]})");
  scenes().LoadScene(1);
  Frames(1);
  ASSERT_FALSE(scenes().lastErrors().empty());
  // An unknown type is named by its index, components/0, while known ones appear in paths by type
  // name.
  EXPECT_NE(scenes().lastErrors()[0].find("scenes/menu.json: /M/components/0: unknown component type 'Nope'"),
            std::string::npos);
  EXPECT_TRUE(world_.roots().empty());
}

}  // namespace
}  // namespace coretest
