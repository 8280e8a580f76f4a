#pragma once
// The display: the window (or, headless, an offscreen picture), the frame's drawing and the
// app's lifecycle events.
//
//   Display& display = world.Get<Display>();
//   DisplayOptions o; o.headless = true;
//   if (!display.Open(o, error)) ...
//   while (display.PumpEvents(world)) { world.Frame(dt); display.Render(world); }
//   display.SaveScreenshot("frame.png");
//
// Drawing goes through passes (DrawList.h): the world pass (sprites, text labels, particles,
// seen through the main camera) is built in; the UI adds its own with AddPass. Each frame every
// pass submits quads, the display sorts them by pass order, sort key, then submission order,
// and draws them. Headless, Render only notes that a frame was rendered: the list is built and
// drawn when a screenshot, a pixel read or lastFrame() asks for it, so long headless runs cost
// little.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct Sprite;

struct DisplayOptions {
  bool headless = false;      ///< no window: draw into an offscreen picture
  int width = 1280, height = 720;  ///< window (or picture) size in pixels
  std::string title = "Throne Archer";
  /// Rasterise all art in data/art at Open (windowed default) so no frame waits for it;
  /// headless runs make textures when first drawn.
  bool preloadArt = true;
};

class Display : public Subsystem {
 public:
  explicit Display(World& world);
  ~Display() override;

  /// Opens the window or the offscreen target; false with `error` when it cannot.
  bool Open(const DisplayOptions& o, std::string& error);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  bool headless() const { return headless_; }

  /// Takes SDL events: pointer (mouse and finger 0 as pointer 0, in pixels), resize, quit,
  /// render device resets. False when the app should quit.
  bool PumpEvents(World& world);
  /// Windowed, builds this frame's draw list, draws and shows it; headless, leaves the list to
  /// the first reader of the frame.
  void Render(World& world);
  /// Saves the last frame rendered as a PNG. False (logged) when there is none or it fails.
  bool SaveScreenshot(const std::string& path);

  /// Size of the drawing target in pixels (the options' size before Open).
  ScreenInfo screen() const { return screen_; }
  /// Sets the screen size without a window (tests, before Open); an open display is resized.
  void SetScreenSize(int width, int height);
  /// Screen of the current world's display.
  static ScreenInfo Screen();

  // ---- passes ----
  /// Adds a pass; the display does not own it. Remove it before it is destroyed.
  void AddPass(DrawPass* pass);
  void RemovePass(DrawPass* pass);

  // ---- frame contents (tests, tools) ----
  /// Asks every pass for its quads and sorts them: what Render draws.
  const std::vector<DrawCommand>& BuildFrame();
  /// The list of the last BuildFrame / Render (built now if a headless Render left it).
  const std::vector<DrawCommand>& lastFrame();
  /// Draws the last frame's list into the target now (headless: the offscreen picture).
  void DrawLastFrame();
  /// Draws any list into the target (benchmarks, tests): clear, commands, no present.
  void DrawCommands(const std::vector<DrawCommand>& commands, Color clear);
  /// Colour of a pixel of the target after the last drawing (the offscreen picture headless,
  /// the window's back buffer otherwise). Alpha is 1 for the screen.
  bool ReadPixel(int x, int y, Color& out);
  SDL_Renderer* renderer() const { return renderer_; }

  /// Makes the texture of `sprite` now if it has none yet, so that no later frame waits for it
  /// (the splash prepares the coming scenes' art this way). True when it made one.
  bool PrepareTexture(const Sprite& sprite);
  /// Throws away every texture and makes the art again (after a render device reset).
  void RebuildTextures();
  /// Handles a lifecycle or window event; PumpEvents and the event filter call it.
  void HandleAppEvent(const SDL_Event& e);
  /// Paused by focus loss or the background, as the lifecycle events left it.
  bool appPaused() const { return background_ || unfocused_; }

  int Order() const override { return 100; }
  void SceneUnloaded() override {}

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int lastUsed = 0;
    bool failed = false;
  };
  struct Mask {
    SDL_Texture* on = nullptr;   // white where the mask was written
    SDL_Texture* off = nullptr;  // black where the mask was written
    int frameCleared = -1;
  };
  Tex* TextureFor(uint32_t id);
  void MakeTexture(uint32_t id, Tex& t);
  void PreloadArt();
  void DropTextures();
  void DropMasks();
  void EvictUnusedText();
  void DrawQuad(const DrawCommand& c, bool forceColour = false, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);
  void DrawMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to);
  void WriteMask(const DrawCommand& c);
  SDL_Texture* Scratch(int which);
  void ApplyPause(World& world);
  float ArtScale() const { return screen_.height / 1080.0f; }

  World& world_;
  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;   // headless target
  SDL_Texture* white_ = nullptr;     // 1x1 white for plain colour quads
  SDL_Texture* scratch_[2] = {nullptr, nullptr};
  bool hasFrame_ = false;
  bool listPending_ = false;         // a frame was rendered headless, its list not built yet
  bool drawnLastFrame_ = false;
  float artScale_ = 0;
  ScreenInfo screen_{};
  std::vector<Tex> textures_;
  std::vector<Mask> masks_;
  int drawCount_ = 0;
  std::vector<DrawPass*> passes_;
  std::unique_ptr<DrawPass> worldPass_;
  std::vector<DrawCommand> frame_;
  DrawList scratchList_;
  std::vector<std::pair<int64_t, uint32_t>> sortOrder_;  // BuildFrame's scratch: key, submission index
  Color clearColor_{0, 0, 0, 1};
  bool background_ = false, unfocused_ = false;
  bool pauseApplied_ = false;
  bool filterInstalled_ = false;
};

}  // namespace engine
