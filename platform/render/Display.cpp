#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/render/TextureIds.h"

namespace engine {

std::unique_ptr<DrawPass> MakeWorldPass(World& world);  // WorldPass.cpp

namespace {

constexpr int kTextKeepDraws = 600;  // a text not drawn for this many frames gives its pixels back

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Lifecycle events may come on another thread (Android), and the OS may give no time after
// them, so they are handled in the filter, not when the queue is next read.
int SDLCALL LifecycleFilter(void* userdata, SDL_Event* e) {
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      static_cast<Display*>(userdata)->HandleAppEvent(*e);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

Display::Display(World& world) : world_(world), worldPass_(MakeWorldPass(world)) {
  passes_.push_back(worldPass_.get());
}

Display::~Display() { Close(); }

ScreenInfo Display::Screen() {
  if (!World::HasCurrent()) return {};
  return World::Current().Get<Display>().screen();
}

bool Display::Open(const DisplayOptions& o, std::string& error) {
  Close();
  headless_ = o.headless;
  int w = std::max(1, o.width), h = std::max(1, o.height);
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("display: SDL events cannot start: ") + SDL_GetError();
    return false;
  }
  if (headless_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      error = std::string("display: no offscreen renderer: ") + SDL_GetError();
      Close();
      return false;
    }
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("display: SDL video cannot start: ") + SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("display: no window: ") + SDL_GetError();
      Close();
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      Log::Write(LogLevel::Warning, "render",
                 std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
      error = std::string("display: no renderer: ") + SDL_GetError();
      Close();
      return false;
    }
  }
  SDL_AddEventWatch(LifecycleFilter, this);
  filterInstalled_ = true;
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  screen_ = {ow, oh};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  uint32_t px = 0xffffffffu;
  SDL_UpdateTexture(white_, nullptr, &px, 4);
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);

  Art::RegisterAll();
  artScale_ = ArtScale();
  if (o.preloadArt && !headless_) PreloadArt();
  return true;
}

void Display::Close() {
  if (filterInstalled_) {
    SDL_DelEventWatch(LifecycleFilter, this);
    filterInstalled_ = false;
  }
  DropTextures();
  DropMasks();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  hasFrame_ = listPending_ = drawnLastFrame_ = false;
}

void Display::SetScreenSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (!renderer_) {
    screen_ = {width, height};
    return;
  }
  if (window_) {
    SDL_SetWindowSize(window_, width, height);
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    screen_ = {ow, oh};
  } else {
    DisplayOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    std::string error;
    if (!Open(o, error)) Log::Write(LogLevel::Error, "render", error);
  }
  DropMasks();
}

// ---- passes and the frame list -------------------------------------------------------------

void Display::AddPass(DrawPass* pass) {
  if (pass && std::find(passes_.begin(), passes_.end(), pass) == passes_.end()) passes_.push_back(pass);
}

void Display::RemovePass(DrawPass* pass) {
  passes_.erase(std::remove(passes_.begin(), passes_.end(), pass), passes_.end());
}

const std::vector<DrawCommand>& Display::BuildFrame() {
  frame_.clear();
  std::vector<DrawPass*> ordered = passes_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](DrawPass* a, DrawPass* b) { return a->PassOrder() < b->PassOrder(); });
  for (DrawPass* p : ordered) {
    scratchList_.Clear();
    p->Submit(scratchList_, screen_);
    const auto& cmds = scratchList_.commands();
    // Sorted as (key, submission index) pairs, then copied once: moving whole commands about
    // while sorting costs several times more with thousands of them.
    sortOrder_.clear();
    for (size_t i = 0; i < cmds.size(); ++i) sortOrder_.emplace_back(cmds[i].sortKey, static_cast<uint32_t>(i));
    std::sort(sortOrder_.begin(), sortOrder_.end());
    for (const auto& entry : sortOrder_) frame_.push_back(cmds[entry.second]);
  }
  Camera* cam = Camera::main();
  clearColor_ = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
  hasFrame_ = true;
  listPending_ = false;
  drawnLastFrame_ = false;
  return frame_;
}

const std::vector<DrawCommand>& Display::lastFrame() {
  if (listPending_) BuildFrame();
  return frame_;
}

void Display::Render(World&) {
  if (!window_) {
    hasFrame_ = listPending_ = true;
    drawnLastFrame_ = false;
    return;
  }
  BuildFrame();
  if (!renderer_) return;
  DrawLastFrame();
  SDL_RenderPresent(renderer_);
  if (drawCount_ % 120 == 0) EvictUnusedText();
}

void Display::DrawLastFrame() {
  if (!renderer_) return;
  const std::vector<DrawCommand>& list = lastFrame();  // sets the clear colour when it builds
  DrawCommands(list, clearColor_);
  drawnLastFrame_ = true;
}

// ---- drawing -------------------------------------------------------------------------------

void Display::DrawCommands(const std::vector<DrawCommand>& cmds, Color clear) {
  if (!renderer_) return;
  ++drawCount_;
  // Art follows the screen height, but not every pixel of a window being dragged larger.
  if (artScale_ <= 0 || std::abs(ArtScale() / artScale_ - 1) > 0.2f) RebuildTextures();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < cmds.size();) {
    const DrawCommand& c = cmds[i];
    if (c.stencil == StencilOp::None) {
      DrawQuad(c);
      ++i;
    } else if (c.stencil == StencilOp::WriteMask) {
      WriteMask(c);
      ++i;
    } else {
      size_t j = i + 1;
      while (j < cmds.size() && cmds[j].stencil == c.stencil && cmds[j].maskId == c.maskId) ++j;
      DrawMasked(cmds, i, j);
      i = j;
    }
  }
  SDL_RenderFlush(renderer_);
  drawnLastFrame_ = true;
}

void Display::DrawQuad(const DrawCommand& c, bool forceColour, uint8_t r, uint8_t g, uint8_t b) {
  float fill = Clamp01(c.fillAmount);
  if (fill <= 0 || c.color.a <= 0) return;
  float w = std::abs(c.size.x), h = std::abs(c.size.y);
  if (w <= 0 || h <= 0) return;
  // Off-screen quads cost the renderer a call each; a circle around the quad is cheap to test.
  float reach = w + h;
  if (c.position.x + reach < 0 || c.position.y + reach < 0 || c.position.x - reach > screen_.width ||
      c.position.y - reach > screen_.height)
    return;

  SDL_Texture* tex = white_;
  SDL_Rect src{0, 0, 1, 1};
  bool flipX = c.flipX != (c.size.x < 0), flipY = c.flipY != (c.size.y < 0);
  if (c.texture) {
    Tex* t = TextureFor(c.texture);
    if (!t) return;
    tex = t->texture;
    float x0 = std::min(c.u0, c.u1) * t->width, x1 = std::max(c.u0, c.u1) * t->width;
    float y0 = std::min(c.v0, c.v1) * t->height, y1 = std::max(c.v0, c.v1) * t->height;
    float sw = (x1 - x0) * fill;
    // The fill keeps the quad's left part as seen on screen; flipped, that is the texture's right.
    float sx = flipX ? x1 - sw : x0;
    src = {static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(y0)),
           std::max(1, static_cast<int>(std::lround(sw))), std::max(1, static_cast<int>(std::lround(y1 - y0)))};
  }
  SDL_FRect dst{c.position.x - c.pivot.x * w, c.position.y - c.pivot.y * h, w * fill, h};
  if (forceColour) SDL_SetTextureColorMod(tex, r, g, b);
  else SDL_SetTextureColorMod(tex, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.color.a));
  if (c.angle == 0 && !flipX && !flipY) {
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  } else {
    SDL_FPoint center{c.pivot.x * w, c.pivot.y * h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -c.angle, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

// SDL's renderers have no stencil, so masks are pictures: `on` is white where the mask was
// written (black elsewhere), `off` the reverse, both opaque. A masked run of quads with coverage
// A and premultiplied colour C is then composited with only multiply and add blending, which
// every SDL renderer has:  screen = screen * (1 - A*m) + C*m  with m the mask (or 1 - m).
SDL_Texture* Display::Scratch(int which) {
  if (!scratch_[which]) {
    scratch_[which] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        screen_.width, screen_.height);
    if (!scratch_[which])
      Log::Write(LogLevel::Error, "render", std::string("masks need target textures: ") + SDL_GetError());
  }
  return scratch_[which];
}

void Display::WriteMask(const DrawCommand& c) {
  if (c.maskId < 0) return;
  if (static_cast<size_t>(c.maskId) >= masks_.size()) masks_.resize(c.maskId + 1);
  Mask& m = masks_[c.maskId];
  for (SDL_Texture** t : {&m.on, &m.off}) {
    if (!*t) {
      *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen_.width,
                             screen_.height);
      if (!*t) {
        Log::Write(LogLevel::Error, "render", std::string("masks need target textures: ") + SDL_GetError());
        return;
      }
    }
  }
  if (m.frameCleared != drawCount_) {
    m.frameCleared = drawCount_;
    SDL_SetRenderTarget(renderer_, m.on);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, m.off);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
  }
  DrawCommand q = c;
  q.stencil = StencilOp::None;
  SDL_SetRenderTarget(renderer_, m.on);
  DrawQuad(q, true, 255, 255, 255);
  SDL_SetRenderTarget(renderer_, m.off);
  DrawQuad(q, true, 0, 0, 0);
  SDL_SetRenderTarget(renderer_, nullptr);
}

void Display::DrawMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to) {
  const DrawCommand& first = cmds[from];
  bool inside = first.stencil == StencilOp::Inside;
  bool written = first.maskId >= 0 && static_cast<size_t>(first.maskId) < masks_.size() &&
                 masks_[first.maskId].frameCleared == drawCount_ && masks_[first.maskId].on;
  if (!written) {
    // No such mask this frame: nothing is inside it, everything is outside it.
    if (!inside)
      for (size_t i = from; i < to; ++i) DrawQuad(cmds[i]);
    return;
  }
  Mask& mask = masks_[first.maskId];
  SDL_Texture* m = inside ? mask.on : mask.off;
  SDL_Texture* notM = inside ? mask.off : mask.on;
  SDL_Texture* coverage = Scratch(0);
  SDL_Texture* colour = Scratch(1);
  if (!coverage || !colour) return;

  // 1 - A*m, then multiply the screen by it.
  SDL_SetRenderTarget(renderer_, coverage);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  for (size_t i = from; i < to; ++i) DrawQuad(cmds[i], true, 0, 0, 0);
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(renderer_, m, nullptr, nullptr);
  SDL_SetTextureBlendMode(notM, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, notM, nullptr, nullptr);

  // C*m, added to the screen.
  SDL_SetRenderTarget(renderer_, colour);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (size_t i = from; i < to; ++i) DrawQuad(cmds[i]);
  SDL_RenderCopy(renderer_, m, nullptr, nullptr);  // still MOD

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(coverage, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(renderer_, coverage, nullptr, nullptr);
  SDL_SetTextureBlendMode(colour, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, colour, nullptr, nullptr);
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(notM, SDL_BLENDMODE_NONE);
}

// ---- textures ------------------------------------------------------------------------------

Display::Tex* Display::TextureFor(uint32_t id) {
  if (id >= textures_.size()) textures_.resize(std::max<size_t>(detail::LastTextureId() + 1, id + 1));
  Tex& t = textures_[id];
  if (!t.texture && !t.failed) MakeTexture(id, t);
  t.lastUsed = drawCount_;
  return t.texture ? &t : nullptr;
}

void Display::MakeTexture(uint32_t id, Tex& t) {
  SDL_Surface* s = nullptr;
  if (const Sprite* sprite = Art::ByTexture(id)) {
    // Art is authored for a 1080-pixel-high screen; pictures made in code are used as they are.
    s = detail::RasteriseSprite(*sprite, sprite->file.empty() ? 1.0f : artScale_);
  } else if (Text::SourceOf(id)) {
    s = detail::RasteriseText(id);
  }
  if (!s) {
    t.failed = true;  // logged where it failed; not tried again every frame
    return;
  }
  t.texture = SDL_CreateTextureFromSurface(renderer_, s);
  t.width = s->w;
  t.height = s->h;
  SDL_FreeSurface(s);
  if (!t.texture) {
    Log::Write(LogLevel::Error, "render", std::string("texture cannot be made: ") + SDL_GetError());
    t.failed = true;
    return;
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
}

bool Display::PrepareTexture(const Sprite& sprite) {
  if (!renderer_) return false;
  TextureId id = sprite.texture;
  if (id < textures_.size() && (textures_[id].texture || textures_[id].failed)) return false;
  return TextureFor(id) != nullptr;
}

void Display::PreloadArt() {
  for (const Sprite* s : Art::All()) TextureFor(s->texture);
}

void Display::DropTextures() {
  for (Tex& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

void Display::DropMasks() {
  for (Mask& m : masks_) {
    if (m.on) SDL_DestroyTexture(m.on);
    if (m.off) SDL_DestroyTexture(m.off);
  }
  masks_.clear();
  for (SDL_Texture*& s : scratch_) {
    if (s) SDL_DestroyTexture(s);
    s = nullptr;
  }
}

void Display::EvictUnusedText() {
  for (size_t id = 0; id < textures_.size(); ++id) {
    Tex& t = textures_[id];
    if (t.texture && drawCount_ - t.lastUsed > kTextKeepDraws && Text::SourceOf(static_cast<TextureId>(id))) {
      SDL_DestroyTexture(t.texture);
      t = Tex{};
    }
  }
}

void Display::RebuildTextures() {
  DropTextures();
  DropMasks();
  artScale_ = ArtScale();
  if (renderer_ && !headless_) PreloadArt();
}

bool Display::ReadPixel(int x, int y, Color& out) {
  if (!renderer_ || x < 0 || y < 0 || x >= screen_.width || y >= screen_.height) return false;
  if (hasFrame_ && !drawnLastFrame_) DrawLastFrame();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_Rect r{x, y, 1, 1};
  uint32_t px = 0;
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return false;
  out = {((px >> 16) & 255) / 255.0f, ((px >> 8) & 255) / 255.0f, (px & 255) / 255.0f, 1.0f};
  return true;
}

bool Display::SaveScreenshot(const std::string& path) {
  if (!renderer_ || !hasFrame_) {
    Log::Write(LogLevel::Error, "render", "screenshot " + path + ": no frame has been rendered");
    return false;
  }
  // Windowed, the shown buffer cannot be read back reliably: draw the last frame again.
  if (!headless_ || !drawnLastFrame_) DrawLastFrame();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, screen_.width, screen_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // The screen has no meaningful alpha; a PNG viewer would show holes.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    for (int y = 0; y < shot->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch);
      for (int x = 0; x < shot->w; ++x) row[x] |= 0xff000000u;
    }
    ok = IMG_SavePNG(shot, path.c_str()) == 0;
  }
  if (!ok) Log::Write(LogLevel::Error, "render", "screenshot " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

// ---- events --------------------------------------------------------------------------------

void Display::HandleAppEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) unfocused_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) unfocused_ = false;
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background_ = true;
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED) background_ = false;
      break;
    default:
      return;
  }
  ApplyPause(world_);
}

void Display::ApplyPause(World& world) {
  bool paused = appPaused();
  if (paused == pauseApplied_) return;
  pauseApplied_ = paused;
  world.time().paused = paused;
  Mixer::PauseAll(paused);
  Log::Write(LogLevel::Info, "render", paused ? "app paused (focus lost or in the background)" : "app resumed");
}

bool Display::PumpEvents(World& world) {
  SDL_Event e;
  bool keepRunning = true;
  // Window coordinates to renderer pixels (they differ on high-density screens).
  float sx = 1, sy = 1;
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(screen_.width) / ww;
      sy = static_cast<float>(screen_.height) / wh;
    }
  }
  static SDL_FingerID kNoFinger = -1;
  static SDL_FingerID pointerFinger = kNoFinger;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          world.QueuePointerEvent({PointerEventKind::Down, {e.button.x * sx, e.button.y * sy}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          world.QueuePointerEvent({PointerEventKind::Move, {e.motion.x * sx, e.motion.y * sy}});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          world.QueuePointerEvent({PointerEventKind::Up, {e.button.x * sx, e.button.y * sy}});
        break;
      case SDL_FINGERDOWN:
        // The first finger down is pointer 0 until it lifts; other fingers are ignored.
        if (pointerFinger == kNoFinger) {
          pointerFinger = e.tfinger.fingerId;
          world.QueuePointerEvent({PointerEventKind::Down, {e.tfinger.x * screen_.width, e.tfinger.y * screen_.height}});
        }
        break;
      case SDL_FINGERMOTION:
        if (e.tfinger.fingerId == pointerFinger)
          world.QueuePointerEvent({PointerEventKind::Move, {e.tfinger.x * screen_.width, e.tfinger.y * screen_.height}});
        break;
      case SDL_FINGERUP:
        if (e.tfinger.fingerId == pointerFinger) {
          pointerFinger = kNoFinger;
          world.QueuePointerEvent({PointerEventKind::Up, {e.tfinger.x * screen_.width, e.tfinger.y * screen_.height}});
        }
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
          int ow = screen_.width, oh = screen_.height;
          SDL_GetRendererOutputSize(renderer_, &ow, &oh);
          if (ow != screen_.width || oh != screen_.height) {
            screen_ = {ow, oh};
            DropMasks();
          }
        } else {
          HandleAppEvent(e);
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        DropMasks();
        break;
      case SDL_RENDER_DEVICE_RESET:
        Log::Write(LogLevel::Info, "render", "render device reset: making the textures again");
        RebuildTextures();
        break;
      default:
        if (e.type >= SDL_APP_TERMINATING && e.type <= SDL_APP_DIDENTERFOREGROUND) HandleAppEvent(e);
        break;
    }
  }
  ApplyPause(world);
  return keepRunning;
}

}  // namespace engine
