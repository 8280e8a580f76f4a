/*
 * Runs the showcase scene in a headless 1280x720 display and checks it in two ways: by the colours
 * of a saved screenshot, and by the state of its components after a simulated click. Both tests
 * share a fixture that loads the scene into a fresh world and steps it at a fixed rate, so elapsed
 * time is a count of frames. Pixel and pointer positions are tied to the scene's layout at this
 * size.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/render/Display.h"
#include "platform/render/TextLabel.h"
#include "platform/showcase/ShowcaseBoard.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

struct Rgb { int r, g, b; };

// Copies only the pixel's own bytes into a zeroed 32-bit value, so 24-bit and 32-bit surfaces both
// work. Rows are found by pitch, which counts bytes and may include padding. x and y must lie
// inside the surface.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
  Uint32 p = 0;
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

class ShowcaseScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    Mixer::Init(true);
    Log::StartCapture(&log_);
    world_ = std::make_unique<World>();
    Display& display = world_->Get<Display>();
    DisplayOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    std::string error;
    ASSERT_TRUE(display.Open(o, error)) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(world_->Get<DataLoader>().LoadScene("scenes/showcase.json", errors))
        << (errors.empty() ? "" : errors.front());
  }
  void TearDown() override {
    // The world goes first, while the capture still has log_ to write to. Left to the destructor,
    // log_ would die before world_, being declared after it.
    world_.reset();
    Log::StopCapture();
  }
  // Input is pumped before the update and drawing comes last, so the picture shows the state just
  // computed. 30 frames make half a second of game time.
  void Frames(int n) {
    Display& display = world_->Get<Display>();
    for (int i = 0; i < n; ++i) {
      display.PumpEvents(*world_);
      world_->Frame(1.0f / 60);
      display.Render(*world_);
    }
  }

  std::unique_ptr<World> world_;
  std::vector<Log::Line> log_;
};

TEST_F(ShowcaseScreenshot, ShowsEveryFacilityWithTheExpectedColours) {
  Frames(30);
  auto path = std::filesystem::temp_directory_path() / ("showcase-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(world_->Get<Display>().SaveScreenshot(path.string()));
  SDL_Surface* shot = IMG_Load(path.string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  std::filesystem::remove(path);
  ASSERT_EQ(shot->w, 1280);
  ASSERT_EQ(shot->h, 720);

  // Not blank: many different colours across the picture.
  std::vector<Uint32> seen;
  for (int y = 5; y < 720; y += 37)
    for (int x = 5; x < 1280; x += 41) {
      Rgb c = PixelAt(shot, x, y);
      // Each channel falls into one of 8 bands, so slight shading does not count as a new colour:
      // (200, 100, 40) gives bands 6, 3, 1 and the key 0x060301.
      Uint32 key = (c.r / 32) << 16 | (c.g / 32) << 8 | (c.b / 32);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  EXPECT_GT(seen.size(), 12u);

  struct Sample { const char* what; int x, y; bool (*ok)(Rgb); };
  // The bar spans x 27 to 293 on screen with its middle at 160, so 80 lies in the filled half and
  // 250 in the empty one.
  const Sample samples[] = {
      // The red bar (canvas 40..440 x 40..80 at 2/3 scale) is filled half way from the left.
      {"red bar, filled half", 80, 40, [](Rgb c) { return c.r > 220 && c.g < 40 && c.b < 40; }},
      {"red bar, empty half", 250, 40, [](Rgb c) { return !(c.r > 220 && c.g < 40 && c.b < 40); }},
      // The first cell of the grid (upper right) is blue.
      {"grid, first cell", 1040, 67, [](Rgb c) { return c.b > 220 && c.r < 40 && c.g < 40; }},
      {"grid, second cell", 1127, 67, [](Rgb c) { return c.g > 150 && c.r < 40 && c.b < 40; }},
      // The yellow panel shows through the mask's hole and is darkened around it.
      {"mask, inside the hole", 640, 587, [](Rgb c) { return c.r > 220 && c.g > 200 && c.b < 60; }},
      {"mask, outside the hole", 480, 587, [](Rgb c) { return c.r < 70 && c.g < 70 && c.b < 30; }},
  };
  for (const Sample& s : samples) {
    Rgb c = PixelAt(shot, s.x, s.y);
    EXPECT_TRUE(s.ok(c)) << s.what << " at (" << s.x << ", " << s.y << "): " << c.r << "," << c.g << "," << c.b;
  }
  SDL_FreeSurface(shot);
}

TEST_F(ShowcaseScreenshot, TheButtonClicksAndTheAnimationEventArrives) {
  Frames(2);
  auto* board = world_->FindByName("Board")->GetComponent<showcase::ShowcaseBoard>();
  auto* label = world_->FindByName("Click Label")->GetComponent<ui::Text>();
  auto* sound = world_->FindByName("Click Sound")->GetComponent<AudioSource>();
  // The button's upper left corner is at canvas (40, 40 + 150) -> screen (27, 127); it is 240 x 73.
  world_->QueuePointerEvent({PointerEventKind::Down, {140, 160}});
  Frames(1);
  // The release comes a frame after the press, at the same point inside the button.
  world_->QueuePointerEvent({PointerEventKind::Up, {140, 160}});
  Frames(1);
  EXPECT_EQ(board->clicks, 1);
  EXPECT_EQ(label->text, "Clicked 1 time");
  EXPECT_EQ(sound->playCount(), 1);
  // The board strikes every 2 s; the strike's event comes 0.15 s into it.
  Frames(140);
  // By now 144 frames, or 2.4 s, have run, past the first event at about 2.15 s.
  EXPECT_GE(board->events, 1);
  EXPECT_EQ(world_->FindByName("Event Text")->GetComponent<TextLabel>()->text,
            "Animation events: " + std::to_string(board->events));
}

}  // namespace
