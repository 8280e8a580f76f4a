// The preload of coming scenes: what it finds in their data, the order it works in, and bad data
// that it skips without a word (the real load reports it).
#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Preloader.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "test_loader_support.h"

using namespace engine;

namespace {

std::string Svg(int w, int h) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\" fill=\"#fff\"/></svg>";
}

class PreloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Art::Reset();
    Mixer::Init(true);
    Log::StartCapture(&log_);
    root_.Write("art/dot.svg", Svg(8, 8));
    root_.Write("art/big.svg", Svg(400, 300));
    root_.Write("audio/beep.json", R"({"layers": [{"wave": "sine", "startFreq": 440, "duration": 0.05}]})");
    root_.Write("templates/thing.json", R"({"name": "Thing", "tag": "Enemy",
      "components": [{"type": "AudioSource", "clip": "beep"}],
      "children": [{"name": "Look", "comment": "a caption, not a picture name", "components": []}]})");
    root_.Write("templates/broken.json", "{ not json");
    root_.Write("scenes/s.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera"},
      {"name": "Big", "components": [{"type": "Thing", "sprite": "big", "other": "dot", "again": "dot"}]},
      {"name": "Spawner", "components": [{"type": "X", "enemy": "@templates/thing.json",
                                          "bad": "@templates/broken.json", "missing": "@templates/none.json"}]}]})");
    DisplayOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    std::string error;
    ASSERT_TRUE(world_.Get<Display>().Open(o, error)) << error;
  }
  void TearDown() override {
    world_.DestroyAll();
    world_.Get<Display>().Close();
    Log::StopCapture();
    Mixer::Shutdown();
    Art::Reset();
  }
  bool Logged(LogLevel atLeast) const {
    for (auto& l : log_)
      if (l.level >= atLeast) return true;
    return false;
  }
  bool Made(const char* sprite) {
    // PrepareTexture makes nothing for a picture that has its texture already.
    return !world_.Get<Display>().PrepareTexture(*Art::Find(sprite));
  }

  coretest::TempDataRoot root_;
  World world_;
  std::vector<Log::Line> log_;
};

TEST_F(PreloaderTest, FindsTemplatesPicturesAndSoundsThatASceneNamesAndMakesThem) {
  Preloader preload(world_);
  preload.Add("scenes/s.json");
  EXPECT_EQ(preload.progress(), 0.0f);
  preload.Finish();
  EXPECT_TRUE(preload.done());
  EXPECT_EQ(preload.progress(), 1.0f);
  EXPECT_EQ(preload.counts().files, 2);      // the scene and thing.json; broken.json is skipped
  EXPECT_EQ(preload.counts().templates, 1);  // thing.json built into the loader's cache
  EXPECT_EQ(preload.counts().sprites, 2);    // "dot" once, although named twice
  EXPECT_EQ(preload.counts().sounds, 1);
  EXPECT_GE(Mixer::FindClip("beep"), 0);
  EXPECT_TRUE(Made("dot"));
  EXPECT_TRUE(Made("big"));
  // Names of objects and tags are not taken for missing pictures, and the bad files are only noted.
  EXPECT_FALSE(Logged(LogLevel::Warning));
  bool noted = false;
  for (auto& l : log_) noted = noted || (l.tag == "preload" && l.text.find("broken.json") != std::string::npos);
  EXPECT_TRUE(noted);
}

TEST_F(PreloaderTest, EachStepDoesAtLeastOneItemAndPicturesComeLastSmallestFirst) {
  Preloader preload(world_);
  preload.Add("scenes/s.json");
  size_t steps = 0;
  while (!preload.done() && steps < 100) {
    float progress = preload.progress();
    bool ended = preload.Step(0);
    ++steps;
    EXPECT_EQ(ended, preload.done());
    EXPECT_GE(preload.progress(), progress);
    if (preload.pending() == 1) {
      // Only the large picture is left: the small one and every sound came before it.
      EXPECT_EQ(preload.counts().sounds, 1);
      EXPECT_EQ(preload.counts().sprites, 1);
      EXPECT_TRUE(Made("dot"));
    }
  }
  EXPECT_TRUE(preload.done());
  EXPECT_EQ(preload.counts().sprites, 2);
  // scene, thing.json, broken.json, none.json, beep, dot, big: one item per step.
  EXPECT_EQ(steps, 7u);
}

TEST_F(PreloaderTest, WithoutRasterisingPicturesAreLeftForTheirFirstDrawing) {
  Preloader preload(world_, false);
  preload.Add("scenes/s.json");
  preload.Finish();
  EXPECT_EQ(preload.counts().sprites, 0);
  EXPECT_EQ(preload.counts().sounds, 1);
  EXPECT_TRUE(world_.Get<Display>().PrepareTexture(*Art::Find("big")));  // not made before
}

TEST_F(PreloaderTest, AFileLeftOutIsNeitherReadNorBuiltNorAreThePicturesOnlyItNames) {
  root_.Write("templates/other.json", R"({"name": "Other", "components": [{"type": "Y", "sprite": "big"}]})");
  root_.Write("scenes/two.json", R"({"objects": [{"name": "A", "components": [{"type": "X",
      "one": "@templates/thing.json", "two": "@templates/other.json", "also": "dot"}]}]})");
  Preloader preload(world_);
  preload.Leave("templates/other.json");
  preload.Add("scenes/two.json");
  preload.Finish();
  EXPECT_EQ(preload.counts().files, 2);      // the scene and thing.json
  EXPECT_EQ(preload.counts().templates, 1);  // thing.json only
  EXPECT_EQ(preload.counts().sprites, 1);    // "dot"; "big" is named only by the file left out
  EXPECT_TRUE(world_.Get<Display>().PrepareTexture(*Art::Find("big")));  // not made before
}

TEST_F(PreloaderTest, AFileThatIsMissingOrBrokenLeavesEverythingElseReady) {
  Preloader preload(world_);
  preload.Add("scenes/none.json");
  preload.Add("templates/broken.json");
  preload.Add("scenes/s.json");
  preload.Finish();
  EXPECT_EQ(preload.counts().files, 2);
  EXPECT_EQ(preload.counts().sprites, 2);
  EXPECT_FALSE(Logged(LogLevel::Warning));
}

}  // namespace
