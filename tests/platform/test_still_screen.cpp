// A window draws and shows a frame only when it differs from the one on screen, or when the
// window asks for it again (uncovered, resized): a still screen costs the list, not the drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "test_loader_support.h"

using namespace engine;

namespace {

class StillScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Art::Reset();
    Mixer::Init(true);
    Log::StartCapture(&log_);
    root_.Write("art/dot.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#fff"/></svg>)");
    root_.Write("scenes/still.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "dot"}]}]})");
    DisplayOptions o;  // a window: SDL's dummy video driver gives one in the tests
    o.width = 320;
    o.height = 180;
    std::string error;
    if (!display().Open(o, error)) GTEST_SKIP() << "no window here: " << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(world_.Get<SceneManager>().LoadNow("scenes/still.json", errors)) << errors.front();
  }
  void TearDown() override {
    world_.DestroyAll();
    display().Close();
    Log::StopCapture();
    Mixer::Shutdown();
    Art::Reset();
  }
  Display& display() { return world_.Get<Display>(); }
  // One frame as the app runs it; true when it was drawn and shown.
  bool Frame() {
    display().PumpEvents(world_);
    world_.Frame(1.0f / 60.0f);
    display().Render(world_);
    return display().drewLastFrame();
  }

  coretest::TempDataRoot root_;
  World world_;
  std::vector<Log::Line> log_;
};

TEST_F(StillScreen, OnlyAChangedFrameOrTheWindowsAskingIsDrawn) {
  EXPECT_TRUE(Frame()) << "the first frame";
  EXPECT_FALSE(Frame()) << "nothing moved";
  EXPECT_FALSE(Frame());

  GameObject& dot = *world_.roots().back();
  dot.transform().SetPosition({0.5f, 0, 0});
  EXPECT_TRUE(Frame()) << "it moved";
  EXPECT_FALSE(Frame());

  // The window uncovered: what was on screen may be gone.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
  EXPECT_TRUE(Frame()) << "the window asked";
  EXPECT_FALSE(Frame());

  // Hidden, then shown: the same frame is drawn again.
  dot.SetActive(false);
  EXPECT_TRUE(Frame());
  dot.SetActive(true);
  EXPECT_TRUE(Frame());
  EXPECT_FALSE(Frame());

  // What a still window shows is the frame itself, read back as ever.
  Color c;
  ASSERT_TRUE(display().ReadPixel(160 + 8, 90, c));  // 180 / 10.8 pixels a unit
  EXPECT_GT(c.r, 0.9f) << "the dot, half a unit right of the centre";
}

}  // namespace
