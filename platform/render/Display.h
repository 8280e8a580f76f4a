#pragma once
// The display: the window (or, headless, an offscreen picture), its input and the frame's
// drawing. The app's lifecycle events (background, focus, the back key) are the Lifecycle's
// (platform/device/Lifecycle.h), which an open display watches.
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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftBlend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct Sprite;

/// How the display opens.
struct DisplayOptions {
  bool headless = false;      ///< no window: draw into an offscreen picture
  int width = 1280, height = 720;  ///< window (or picture) size in pixels
  std::string title = "Throne Archer";  ///< window title
  /// Rasterise all art in data/art before the first frame is drawn, at the scale that frame shows
  /// it, so no later frame waits for it (tools that draw everything); false (default): each
  /// picture is made when first drawn or prepared.
  bool preloadArt = false;
  /// The whole screen, the system bars hidden (a phone); the size is the screen's then.
  bool fullscreen = false;
};

/// The window or offscreen target of a world, its input and its drawing (see the top of this file).
class Display : public Subsystem {
 public:
  explicit Display(World& world);
  ~Display() override;

  /// Opens the window or the offscreen target; false with `error` when it cannot.
  bool Open(const DisplayOptions& o, std::string& error);
  /// Closes the window or target and frees its textures.
  void Close();
  /// Open has succeeded and Close not been called.
  bool isOpen() const { return renderer_ != nullptr; }
  /// Draws into an offscreen picture.
  bool headless() const { return headless_; }

  /// Takes SDL events: pointer (the mouse, and the first finger down until it lifts, as pointer
  /// 0, in pixels), quit, render device resets. False when the app should quit (a quit event, or
  /// a back key nothing in the scene took).
  bool PumpEvents(World& world);
  /// Windowed, builds this frame's draw list, draws and shows it (not when it is the very list on
  /// screen already and nothing asked for a redraw); headless, leaves the list to the first
  /// reader of the frame.
  void Render(World& world);
  /// The last Render drew and showed a frame (false: the screen already showed it, or headless).
  bool drewLastFrame() const { return presented_; }
  /// Saves the last frame rendered as a PNG. False (logged) when there is none or it fails.
  bool SaveScreenshot(const std::string& path);

  /// Size of the drawing target in pixels (the options' size before Open). A window draws at
  /// its drawable size: on a high-density screen more pixels than the window's size in points.
  ScreenInfo screen() const { return screen_; }
  /// Sets the screen size without a window (tests, before Open); an open display is resized.
  void SetScreenSize(int width, int height);
  /// Screen of the current world's display.
  static ScreenInfo Screen();

  // ---- passes ----
  /// Adds a pass; the display does not own it. Remove it before it is destroyed.
  void AddPass(DrawPass* pass);
  /// Removes a pass added before; unknown passes are ignored.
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
  /// The SDL renderer (nullptr before Open).
  SDL_Renderer* renderer() const { return renderer_; }

  /// Makes the texture of `sprite` now if it has none fit for `scale` (art scale; 0: the one the
  /// screen shows now), so that no later frame waits for it (the splash prepares the coming
  /// scenes' art this way, at the scale they will show). True when it made one.
  bool PrepareTexture(const Sprite& sprite, float scale = 0);
  // ---- art scale ----
  /// Pixels on screen per authored art pixel that the textures are rasterised for (1: a
  /// 1920 x 1080 screen showing the world at 100 pixels per unit). It follows what the frame
  /// shows: the main camera's pixels per unit over the art's 100, or the largest UI canvas
  /// scale, whichever is larger; 0 before the first drawing.
  float artScale() const { return artScale_; }
  /// The art scale the screen shows now (what the next drawing takes, see artScale).
  float neededArtScale() const;
  /// The largest scale of the UI canvases (screen pixels per canvas unit); the UI tells it at
  /// each layout. 0: no UI.
  void SetUiScale(float pixelsPerCanvasUnit) { uiScale_ = pixelsPerCanvasUnit; }
  /// Pixel size of a texture made so far; false when it has not been made (or failed).
  bool TextureSize(TextureId id, int& width, int& height) const;

  /// Throws away every texture and takes the art scale the frame needs; the art is made again as
  /// it is drawn (all at once with DisplayOptions::preloadArt).
  void RebuildTextures();
  /// After the render device was lost (SDL_RENDER_DEVICE_RESET): every texture is made again.
  void ResetDevice();

  int Order() const override { return 100; }
  /// Frees the pictures that neither of the last two scenes drew or prepared.
  void SceneUnloaded() override;
  /// Pictures (art and text) that have a texture now (tests, tools).
  int textureCount() const;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int lastUsed = 0;      // drawCount_ of its last drawing
    int lastScene = 0;     // sceneSerial_ of its last drawing or preparing
    float scale = 0;       // art scale it was made for; 0: made at its own size (text, code pictures)
    bool failed = false;
  };
  /// A mask as this frame wrote it. Masked quads are drawn only over the mask's bounds: the
  /// rest of the screen is simply inside or outside it.
  struct Mask {
    std::vector<DrawCommand> quads;   // written this frame, in order
    int frame = -1;                   // drawCount_ of that frame
    detail::PixelRect bounds{};       // pixels the quads reach, within the screen
    SDL_Texture* on = nullptr;        // general path only: white where written, black elsewhere
    SDL_Texture* off = nullptr;       // ... and the reverse; valid over `bounds`
    int picturesFrame = -1;
    size_t picturesQuads = 0;
  };
  /// The coverage (0..255) of one axis-aligned mask picture at one pixel size: made once per shape.
  struct Coverage {
    TextureId texture = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    bool flipX = false, flipY = false;
    uint8_t alpha = 255;              // the mask graphic's own alpha, folded in
    std::vector<uint8_t> map;
    SDL_Texture* inside = nullptr;    // white, alpha = map (GPU renderers, made on demand)
    SDL_Texture* outside = nullptr;   // white, alpha = 255 - map
    int lastUsed = 0;
  };
  /// The texture of `id`, made now (at `scale`, 0: artScale_) when it has none fit for that scale.
  Tex* TextureFor(uint32_t id, float scale = 0);
  void MakeTexture(uint32_t id, Tex& t, float scale);
  void FreeTexture(Tex& t);
  void PreloadArt();
  void DropTextures();
  void DropMasks();
  void EvictUnusedText();
  /// Draws a quad; `force` replaces its colour (not its alpha), as the mask pictures need.
  void DrawQuad(const DrawCommand& c, const Color* force = nullptr);
  void DrawMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to);
  void DrawPlainMasked(const DrawCommand& q, const Mask& mask, bool inside);
  void ComposeMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to, Mask& mask, bool inside);
  bool DrawMaskPictures(Mask& mask);
  void WriteMask(const DrawCommand& c);
  Coverage* CoverageOf(const DrawCommand& maskQuad, int width, int height);
  SDL_Texture* CoverageTexture(Coverage& c, bool inside);
  SDL_Texture* Scratch(int which);
  // Drawing primitives that honour the clip and blend into memory when the target is memory.
  void SetTarget(SDL_Texture* target, const detail::PixelRect* clip = nullptr);
  void SetClip(const detail::PixelRect* clip);
  void FillRect(detail::PixelRect r, Color c, bool replace = false);
  void FillCoverage(detail::PixelRect r, Coverage& cov, detail::PixelRect at, bool inside, Color c);
  detail::PixelTarget MemoryTarget();
  /// A finger event: the first finger down is pointer 0 until it lifts.
  void TakeFinger(World& world, const SDL_Event& e);
  SDL_Texture* MakeWhite();
  /// Takes the drawable size of the window when it changed; false when it did not.
  bool TakeDrawableSize();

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
  // The list on screen, so that an unchanged frame is not drawn again; redraw_ forces the next
  // one (a window exposed or resized, textures or masks made again).
  std::vector<DrawCommand> shown_;
  Color shownClear_{};
  bool redraw_ = true;
  bool presented_ = false;
  void (*waitForFrame_)() = nullptr;  // after each shown frame: software GL only (see Display.cpp)
  float artScale_ = 0;
  float uiScale_ = 0;
  ScreenInfo screen_{};
  std::vector<Tex> textures_;
  std::unordered_map<int, Mask> masks_;
  std::vector<Coverage> coverages_;
  SDL_Texture* target_ = nullptr;     // current render target (nullptr: the screen)
  bool clipped_ = false;
  detail::PixelRect clip_{};
  int drawCount_ = 0;
  int sceneSerial_ = 0;              // scenes unloaded so far: pictures are freed by scene
  std::vector<DrawPass*> passes_;
  std::unique_ptr<DrawPass> worldPass_;
  std::vector<DrawCommand> frame_;
  DrawList scratchList_;
  std::vector<std::pair<int64_t, uint32_t>> sortOrder_;  // BuildFrame's scratch: key, submission index
  Color clearColor_{0, 0, 0, 1};
  bool preload_ = false;             // windowed: all art is made at once when the scale changes
  struct Finger {
    int64_t touch = 0, id = 0;  // touch device and finger on it
    bool operator==(const Finger&) const = default;
  };
  std::optional<Finger> pointerFinger_;  // the finger that is pointer 0 until it lifts
};

}  // namespace engine
