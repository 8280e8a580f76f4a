// The art is rasterised for the scale the frame shows it at: the camera's pixels per unit or the
// UI's scale, whichever is larger, and made again when the screen changes enough.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

/// A generated picture, as art made in code: drawn as it is, at any scale.
const Sprite* Square() {
  return Art::AddGenerated("test_scale_square", 8, 8, std::vector<uint32_t>(64, 0xffffffffu), 8);
}

class ArtScale : public ::testing::Test {
 protected:
  void Open(int w, int h) {
    DisplayOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    std::string error;
    ASSERT_TRUE(display.Open(o, error)) << error;
  }
  Camera& AddCamera(float size) {
    GameObject& o = world.CreateObject("Camera");
    o.tag = "MainCamera";
    auto* c = o.AddComponent<Camera>();
    c->orthographicSize = size;
    return *c;
  }
  void Draw() {
    world.Get<ui::UiSystem>().Refresh();
    display.Render(world);
    display.DrawLastFrame();
  }

  World world;
  Display& display = world.Get<Display>();
};

TEST_F(ArtScale, FollowsTheCameraAndTheUiWhicheverShowsArtLarger) {
  struct Case { int w, h; float cameraSize; bool ui; float expected; };
  const Case cases[] = {
      {1920, 1080, 5.4f, false, 1},
      {1280, 720, 5.4f, false, 720 / 1080.0f},
      {2560, 1080, 4.05f, false, 1080 / 8.1f / 100},     // a 21:9 phone, camera fitted to the width
      {2560, 1080, 4.05f, true, 1080 / 8.1f / 100},      // the UI (scale 1) shows art smaller
      {1024, 768, 7.2f, true, 1024 / 1920.0f},           // 4:3: world and UI both fit the width
      {720, 1280, 20, true, 720 / 1920.0f},              // portrait: the UI (the world: 0.32)
  };
  for (const Case& k : cases) {
    Open(k.w, k.h);
    AddCamera(k.cameraSize);
    if (k.ui) {
      GameObject& canvas = world.CreateObject("Canvas");
      canvas.AddComponent<ui::Canvas>();
      canvas.AddComponent<ui::RectTransform>();
    }
    Draw();
    EXPECT_NEAR(display.artScale(), k.expected, 1e-3f) << k.w << "x" << k.h;
    world.DestroyAll();
  }
}

TEST_F(ArtScale, PicturesAreMadeForTheScaleAndMadeAgainWhenTheScreenChanges) {
  const Sprite* button = Art::Find("button_round");
  ASSERT_NE(button, nullptr) << "the game's art is needed";
  Open(1280, 720);
  AddCamera(5.4f);
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::RectTransform>();
  GameObject& img = world.CreateObject("Button", &canvas.transform());
  img.AddComponent<ui::RectTransform>()->sizeDelta = button->size;
  img.AddComponent<ui::Image>()->sprite = button;
  GameObject& made = world.CreateObject("Made", &canvas.transform());
  made.AddComponent<ui::RectTransform>();
  made.AddComponent<ui::Image>()->sprite = Square();
  Draw();
  int w = 0, h = 0;
  ASSERT_TRUE(display.TextureSize(button->texture, w, h));
  EXPECT_EQ(w, static_cast<int>(std::lround(button->size.x * 720 / 1080.0f)));
  EXPECT_EQ(h, static_cast<int>(std::lround(button->size.y * 720 / 1080.0f)));
  ASSERT_TRUE(display.TextureSize(Square()->texture, w, h));
  EXPECT_EQ(w, 8) << "art made in code keeps its pixels";

  // A screen three times as large (a phone's 1440p screen, or a window on a denser monitor).
  display.SetScreenSize(3840, 2160);
  Draw();
  EXPECT_NEAR(display.artScale(), 2, 1e-3f);
  ASSERT_TRUE(display.TextureSize(button->texture, w, h));
  EXPECT_EQ(w, static_cast<int>(std::lround(button->size.x * 2)));

  display.SetScreenSize(1280, 720);
  Draw();
  EXPECT_NEAR(display.artScale(), 720 / 1080.0f, 1e-3f);
}

}  // namespace
