// Pictures are made when first drawn or prepared, at the scale the screen shows them, made again
// only when that scale no longer suits them, and freed when two scenes have gone by without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "test_loader_support.h"

using namespace engine;

namespace {

std::string Square(int side) {
  const std::string s = std::to_string(side);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" + s +
         "\" height=\"" + s + "\" fill=\"#fff\"/></svg>";
}

// A camera showing 100 pixels a unit on a 1080-pixel-high screen (art scale 1), and one picture.
std::string SceneShowing(const std::string& sprite) {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5.4}]},
    {"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": ")" + sprite + R"("}]}]})";
}

class ArtOnDemand : public ::testing::Test {
 protected:
  void SetUp() override {
    Art::Reset();
    Mixer::Init(true);
    Log::StartCapture(&log_);
    for (const char* name : {"a", "b", "c"}) {
      root_.Write(std::string("art/") + name + ".svg", Square(100));
      root_.Write(std::string("scenes/") + name + ".json", SceneShowing(name));
    }
    DisplayOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    std::string error;
    ASSERT_TRUE(display().Open(o, error)) << error;
  }
  void TearDown() override {
    world_.DestroyAll();
    display().Close();
    Log::StopCapture();
    Mixer::Shutdown();
    Art::Reset();
  }
  Display& display() { return world_.Get<Display>(); }
  void Show(const std::string& scene) {
    std::vector<std::string> errors;
    ASSERT_TRUE(world_.Get<SceneManager>().LoadNow("scenes/" + scene + ".json", errors)) << errors.front();
    Draw();
  }
  void Draw() {
    world_.Frame(1.0f / 60.0f);
    display().Render(world_);
    display().DrawLastFrame();
  }
  // Pixel width of a picture's texture; 0 when it has none.
  int Width(const char* sprite) {
    int w = 0, h = 0;
    return display().TextureSize(Art::Find(sprite)->texture, w, h) ? w : 0;
  }

  coretest::TempDataRoot root_;
  World world_;
  std::vector<Log::Line> log_;
};

TEST_F(ArtOnDemand, OnlyWhatIsDrawnIsMade) {
  EXPECT_EQ(display().textureCount(), 0) << "nothing is made at open";
  Show("a");
  EXPECT_EQ(Width("a"), 100);
  EXPECT_EQ(Width("b"), 0);
  EXPECT_EQ(display().textureCount(), 1);
}

TEST_F(ArtOnDemand, APictureIsMadeAgainOnlyWhenTheScaleNoLongerSuitsIt) {
  Show("a");
  struct Step {
    float cameraSize;  // half the height the camera shows, in units (5.4: 100 pixels a unit)
    int width;         // of the picture's texture after a drawing with it
    const char* why;
  };
  const Step steps[] = {
      {5.3f, 100, "a little larger: the picture still serves"},
      {4.5f, 120, "much larger: made again, sharp"},
      {5.4f, 120, "smaller: the larger picture stays sharp, kept"},
      {8.3f, 65, "much smaller: made again, lighter"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.why);
    Camera::main()->orthographicSize = s.cameraSize;
    Draw();
    EXPECT_EQ(Width("a"), s.width);
  }
}

TEST_F(ArtOnDemand, APicturePreparedForALargerScaleServesTheSplashsOwn) {
  // The splash prepares the battle's pictures at the battle's scale (larger on a wide screen).
  EXPECT_TRUE(display().PrepareTexture(*Art::Find("b"), 1.25f));
  EXPECT_EQ(Width("b"), 125);
  EXPECT_FALSE(display().PrepareTexture(*Art::Find("b"), 1.25f)) << "made once";
  EXPECT_FALSE(display().PrepareTexture(*Art::Find("b"), 1.0f)) << "it serves the smaller scale too";
  Show("b");
  EXPECT_EQ(Width("b"), 125);
  EXPECT_TRUE(display().PrepareTexture(*Art::Find("b"), 2.0f)) << "too small for this one";
  EXPECT_EQ(Width("b"), 200);
}

TEST_F(ArtOnDemand, PicturesThatTwoScenesWentWithoutAreFreed) {
  Show("a");
  display().PrepareTexture(*Art::Find("c"));  // for a scene to come
  Show("b");
  Show("b");
  // The splash's case: its pictures and those it prepared outlive the menu into the battle.
  EXPECT_EQ(Width("a"), 100);
  EXPECT_EQ(Width("c"), 100);
  Show("c");
  EXPECT_EQ(Width("a"), 0) << "three scenes without it";
  EXPECT_EQ(Width("b"), 100);
  EXPECT_EQ(Width("c"), 100);
  EXPECT_EQ(display().textureCount(), 2);
  // A freed picture is made again when drawn.
  Show("a");
  EXPECT_EQ(Width("a"), 100);
}

}  // namespace
