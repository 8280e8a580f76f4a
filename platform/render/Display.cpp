#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/device/Lifecycle.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/render/TextureIds.h"

namespace engine {

std::unique_ptr<DrawPass> MakeWorldPass(World& world);  // WorldPass.cpp

namespace {

constexpr int kTextKeepDraws = 600;  // a text not drawn for this many frames gives its pixels back

// Art is made for the scale it is seen at. Enlarged art blurs, so a few percent more makes it
// again; shrunk art stays sharp, so it is kept until it is much too large (a window being dragged
// smaller does not rasterise everything at every step).
bool ScaleFits(float madeFor, float needed) { return needed <= madeFor * 1.05f && needed >= madeFor * 0.75f; }

// Mesa's llvmpipe (the GL of a machine without a GPU, and of Xvfb) keeps every frame's draw
// data until the CPU waits for that frame: left alone it grew by 1-2 MB a frame, up to 100 MB
// more at the splash. Waiting once a shown frame bounds it to one frame's; the rasteriser has
// done that frame by then anyway. A GPU's driver needs no such wait: nullptr there.
using GlFinish = void (*)();
GlFinish SoftwareGlFinish(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name || !std::strstr(reinterpret_cast<const char*>(name), "llvmpipe")) return nullptr;
  return reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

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
  redraw_ = true;
  shown_.clear();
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
    // Draw in the screen's own pixels: without these a high-density screen is drawn at its size
    // in points and stretched, so text and art come out soft. (Read when video starts.)
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("display: SDL video cannot start: ") + SDL_GetError();
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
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
  // From here on the app's lifecycle events are watched (pausing, the back key).
  world_.Get<Lifecycle>();
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  screen_ = {ow, oh};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  white_ = MakeWhite();
  waitForFrame_ = SoftwareGlFinish(renderer_);

  Art::RegisterAll();
  // The art is made at the first drawing, when the scene has set its camera and UI up.
  artScale_ = 0;
  preload_ = o.preloadArt && !headless_;
  return true;
}

SDL_Texture* Display::MakeWhite() {
  SDL_Texture* white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!white) return nullptr;
  uint32_t px = 0xffffffffu;
  SDL_UpdateTexture(white, nullptr, &px, 4);
  SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
  return white;
}

void Display::Close() {
  DropTextures();
  DropMasks();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  waitForFrame_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  hasFrame_ = listPending_ = drawnLastFrame_ = false;
  target_ = nullptr;
  clipped_ = false;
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
    TakeDrawableSize();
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
  presented_ = false;
  // In the background the renderer must not be used (Android keeps its GL context aside).
  if (Lifecycle* app = world_.TryGet<Lifecycle>(); app && app->inBackground()) return;
  // A still screen (a pause, an end panel, a menu at rest) is not drawn again every frame.
  if (!redraw_ && frame_ == shown_ && clearColor_ == shownClear_) return;
  DrawLastFrame();
  SDL_RenderPresent(renderer_);
  if (waitForFrame_) waitForFrame_();
  shown_ = frame_;
  shownClear_ = clearColor_;
  redraw_ = false;
  presented_ = true;
  if (drawCount_ % 120 == 0) EvictUnusedText();
}

void Display::DrawLastFrame() {
  if (!renderer_) return;
  const std::vector<DrawCommand>& list = lastFrame();  // sets the clear colour when it builds
  DrawCommands(list, clearColor_);
  drawnLastFrame_ = true;
}

// ---- drawing -------------------------------------------------------------------------------

namespace {

/// The whole pixels a quad covers when it is not turned: its edges rounded to the nearest pixel.
detail::PixelRect PixelsOf(const DrawCommand& c) {
  float w = std::abs(c.size.x) * Clamp01(c.fillAmount), h = std::abs(c.size.y);
  float left = c.position.x - c.pivot.x * std::abs(c.size.x), top = c.position.y - c.pivot.y * h;
  int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
  int x1 = static_cast<int>(std::lround(left + w)), y1 = static_cast<int>(std::lround(top + h));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Turned(const DrawCommand& c) { return std::fmod(std::abs(c.angle), 360.0f) > 1e-3f; }

/// The pixels a quad may touch, turned or not (its rotated corners' box, widened by a pixel).
detail::PixelRect ReachOf(const DrawCommand& c) {
  if (!Turned(c)) return PixelsOf(c);
  float w = std::abs(c.size.x) * Clamp01(c.fillAmount), h = std::abs(c.size.y);
  float a = c.angle * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 k : {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}) {
    // Corner from the pivot, turned counter-clockwise as seen on screen (y down).
    float dx = k.x - c.pivot.x * std::abs(c.size.x), dy = k.y - c.pivot.y * h;
    float x = c.position.x + dx * cs + dy * sn, y = c.position.y - dx * sn + dy * cs;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
  return {x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
}

detail::PixelRect Union(const detail::PixelRect& a, const detail::PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

/// `r` less `hole`: at most four bands (above, below, left, right), none empty.
int Bands(const detail::PixelRect& r, const detail::PixelRect& hole, detail::PixelRect out[4]) {
  detail::PixelRect in = detail::Intersect(r, hole);
  if (in.empty()) {
    out[0] = r;
    return r.empty() ? 0 : 1;
  }
  int n = 0;
  auto add = [&](detail::PixelRect b) { if (!b.empty()) out[n++] = b; };
  add({r.x, r.y, r.w, in.y - r.y});
  add({r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h)});
  add({r.x, in.y, in.x - r.x, in.h});
  add({in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h});
  return n;
}

SDL_Rect ToSdl(const detail::PixelRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

void Display::DrawCommands(const std::vector<DrawCommand>& cmds, Color clear) {
  if (!renderer_) return;
  ++drawCount_;
  // A new scale: each picture is made again when next drawn, if it no longer fits (see ScaleFits).
  float needed = neededArtScale();
  if (artScale_ <= 0 || !ScaleFits(artScale_, needed)) {
    artScale_ = needed;
    DropMasks();
    if (preload_) PreloadArt();
  }
  SetTarget(nullptr);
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
  // A mask not written this frame is gone (its panel closed): its pictures go with it.
  for (auto it = masks_.begin(); it != masks_.end();) {
    if (it->second.frame == drawCount_) {
      ++it;
      continue;
    }
    if (it->second.on) SDL_DestroyTexture(it->second.on);
    if (it->second.off) SDL_DestroyTexture(it->second.off);
    it = masks_.erase(it);
  }
  SDL_RenderFlush(renderer_);
  drawnLastFrame_ = true;
}

void Display::DrawQuad(const DrawCommand& c, const Color* force) {
  float fill = Clamp01(c.fillAmount);
  if (fill <= 0 || c.color.a <= 0) return;
  float w = std::abs(c.size.x), h = std::abs(c.size.y);
  if (w <= 0 || h <= 0) return;
  // Off-screen quads cost the renderer a call each; a circle around the quad is cheap to test.
  float reach = w + h;
  if (c.position.x + reach < 0 || c.position.y + reach < 0 || c.position.x - reach > screen_.width ||
      c.position.y - reach > screen_.height)
    return;
  Color colour = force ? Color{force->r, force->g, force->b, c.color.a} : c.color;
  // Plain rectangles (panel shades, bars) are fills: cheaper than a stretched texture anywhere.
  if (!c.texture && !Turned(c)) return FillRect(PixelsOf(c), colour);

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
  SDL_SetTextureColorMod(tex, Byte(colour.r), Byte(colour.g), Byte(colour.b));
  SDL_SetTextureAlphaMod(tex, Byte(colour.a));
  if (!Turned(c)) {
    // Whole pixels with both edges rounded: renderers that draw whole pixels cut the position
    // and the size separately, and a picture meant to reach the screen's edge would stop short.
    SDL_Rect px = ToSdl(PixelsOf(c));
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (!flip) SDL_RenderCopy(renderer_, tex, &src, &px);
    else SDL_RenderCopyEx(renderer_, tex, &src, &px, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  } else {
    SDL_FPoint center{c.pivot.x * w, c.pivot.y * h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -c.angle, &center, static_cast<SDL_RendererFlip>(flip));
  }
}

// ---- primitives ----------------------------------------------------------------------------

void Display::SetTarget(SDL_Texture* target, const detail::PixelRect* clip) {
  SDL_SetRenderTarget(renderer_, target);
  target_ = target;
  SetClip(clip);
}

void Display::SetClip(const detail::PixelRect* clip) {
  clipped_ = clip != nullptr;
  if (clip) {
    clip_ = *clip;
    SDL_Rect r = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

detail::PixelTarget Display::MemoryTarget() {
  // Only the offscreen picture: a window's software surface may be replaced under the renderer.
  if (target_ || !surface_ || SDL_MUSTLOCK(surface_)) return {};
  if (surface_->format->BytesPerPixel != 4 || surface_->format->Amask != 0xff000000u) return {};
  SDL_RenderFlush(renderer_);  // what SDL has queued lies under what is blended now
  return {static_cast<uint32_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
}

void Display::FillRect(detail::PixelRect r, Color c, bool replace) {
  if (clipped_) r = detail::Intersect(r, clip_);
  if (r.empty() || (!replace && c.a <= 0)) return;
  detail::Rgba8 px{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (!replace) {
    if (detail::PixelTarget t = MemoryTarget(); t.pixels) return detail::BlendFill(t, r, px);
  }
  SDL_SetRenderDrawBlendMode(renderer_, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, px.r, px.g, px.b, px.a);
  SDL_Rect sr = ToSdl(r);
  SDL_RenderFillRect(renderer_, &sr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Display::FillCoverage(detail::PixelRect r, Coverage& cov, detail::PixelRect at, bool inside, Color c) {
  if (clipped_) r = detail::Intersect(r, clip_);
  r = detail::Intersect(r, at);
  if (r.empty() || c.a <= 0) return;
  detail::Rgba8 px{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (detail::PixelTarget t = MemoryTarget(); t.pixels) return detail::BlendCoverage(t, r, cov.map.data(), at, !inside, px);
  SDL_Texture* tex = CoverageTexture(cov, inside);
  if (!tex) return;
  bool wasClipped = clipped_;
  detail::PixelRect was = clip_;
  SetClip(&r);
  SDL_SetTextureColorMod(tex, px.r, px.g, px.b);
  SDL_SetTextureAlphaMod(tex, px.a);
  SDL_Rect dst = ToSdl(at);
  SDL_RenderCopy(renderer_, tex, nullptr, &dst);
  SetClip(wasClipped ? &was : nullptr);
}

// ---- masks ---------------------------------------------------------------------------------
//
// A mask is the set of quads that wrote its id this frame. Masked quads are drawn only over the
// mask's bounds; beyond them a quad is simply outside the mask, so an inverted mask (a dark
// overlay with a hole) costs its plain drawing plus the hole.
//  - A plain rectangle under a mask of one unturned quad is blended directly: over the hole with
//    the mask's coverage, made once per mask shape and size, elsewhere as a plain fill.
//  - Anything else is composed over the bounds. SDL's renderers have no stencil, so the mask is
//    drawn as two pictures there: `on`, white where the mask was written (black elsewhere), and
//    `off`, the reverse. A run of quads with coverage A and premultiplied colour C is composited
//    with only multiply and add blending, which every SDL renderer has:
//      screen = screen * (1 - A*m) + C*m   with m the mask (or 1 - m).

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
  Mask& m = masks_[c.maskId];
  if (m.frame != drawCount_) {
    m.frame = drawCount_;
    m.quads.clear();
    m.bounds = {};
  }
  if (c.color.a <= 0 || c.fillAmount <= 0) return;
  m.quads.push_back(c);
  m.quads.back().stencil = StencilOp::None;
  m.bounds = Union(m.bounds, detail::Intersect(ReachOf(c), {0, 0, screen_.width, screen_.height}));
}

void Display::DrawMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to) {
  const DrawCommand& first = cmds[from];
  bool inside = first.stencil == StencilOp::Inside;
  auto found = masks_.find(first.maskId);
  Mask* mask = found != masks_.end() && found->second.frame == drawCount_ ? &found->second : nullptr;
  if (!mask || mask->bounds.empty()) {
    // No such mask on screen this frame: nothing is inside it, everything is outside it.
    if (!inside)
      for (size_t i = from; i < to; ++i) DrawQuad(cmds[i]);
    return;
  }
  const DrawCommand& m = mask->quads.front();
  bool simpleMask = mask->quads.size() == 1 && !Turned(m) && Clamp01(m.fillAmount) >= 1;
  bool plainRun = true;
  for (size_t i = from; i < to && plainRun; ++i) plainRun = !cmds[i].texture && !Turned(cmds[i]);
  if (simpleMask && plainRun) {
    for (size_t i = from; i < to; ++i) DrawPlainMasked(cmds[i], *mask, inside);
    return;
  }
  if (!inside) {
    // Beyond the mask's bounds the run is outside the mask: drawn as it is, band by band.
    detail::PixelRect bands[4];
    int n = Bands({0, 0, screen_.width, screen_.height}, mask->bounds, bands);
    for (int b = 0; b < n; ++b) {
      SetClip(&bands[b]);
      for (size_t i = from; i < to; ++i) DrawQuad(cmds[i]);
    }
    SetClip(nullptr);
  }
  ComposeMasked(cmds, from, to, *mask, inside);
}

void Display::DrawPlainMasked(const DrawCommand& q, const Mask& mask, bool inside) {
  if (q.color.a <= 0 || q.fillAmount <= 0) return;
  detail::PixelRect quad = PixelsOf(q);
  const DrawCommand& m = mask.quads.front();
  detail::PixelRect hole = PixelsOf(m);
  if (!inside) {
    detail::PixelRect bands[4];
    int n = Bands(quad, hole, bands);
    for (int b = 0; b < n; ++b) FillRect(bands[b], q.color);
  }
  detail::PixelRect over = detail::Intersect(quad, hole);
  if (over.empty()) return;
  if (!m.texture) {
    // A plain mask covers its rectangle with its own alpha.
    float a = inside ? m.color.a : 1 - m.color.a;
    FillRect(over, {q.color.r, q.color.g, q.color.b, q.color.a * Clamp01(a)});
    return;
  }
  if (Coverage* cov = CoverageOf(m, hole.w, hole.h)) FillCoverage(over, *cov, hole, inside, q.color);
}

Display::Coverage* Display::CoverageOf(const DrawCommand& m, int width, int height) {
  bool flipX = m.flipX != (m.size.x < 0), flipY = m.flipY != (m.size.y < 0);
  uint8_t alpha = Byte(m.color.a);
  for (Coverage& c : coverages_) {
    if (c.texture == m.texture && c.u0 == m.u0 && c.v0 == m.v0 && c.u1 == m.u1 && c.v1 == m.v1 && c.width == width &&
        c.height == height && c.flipX == flipX && c.flipY == flipY && c.alpha == alpha) {
      c.lastUsed = drawCount_;
      return &c;
    }
  }
  if (width <= 0 || height <= 0 || !TextureFor(m.texture)) return nullptr;
  // The mask's picture at this size, drawn into a picture of its own and read back once.
  SDL_Texture* pic = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!pic) {
    Log::Write(LogLevel::Error, "render", std::string("mask coverage cannot be made: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* was = target_;
  bool wasClipped = clipped_;
  detail::PixelRect wasClip = clip_;
  SetTarget(pic);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  DrawCommand q = m;
  q.position = {q.pivot.x * width, q.pivot.y * height};
  q.size = {static_cast<float>(width) * (q.size.x < 0 ? -1.0f : 1.0f), static_cast<float>(height) * (q.size.y < 0 ? -1.0f : 1.0f)};
  q.color = Color::White();
  q.angle = 0;
  Tex* t = TextureFor(m.texture);
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_NONE);
  DrawQuad(q);
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  std::vector<uint32_t> px(static_cast<size_t>(width) * height);
  bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), width * 4) == 0;
  SetTarget(was, wasClipped ? &wasClip : nullptr);
  SDL_DestroyTexture(pic);
  if (!read) {
    Log::Write(LogLevel::Error, "render", std::string("mask coverage cannot be read: ") + SDL_GetError());
    return nullptr;
  }
  constexpr size_t kKept = 8;  // shapes kept; a spotlight that grows makes one per size
  if (coverages_.size() >= kKept) {
    auto oldest = std::min_element(coverages_.begin(), coverages_.end(),
                                   [](const Coverage& a, const Coverage& b) { return a.lastUsed < b.lastUsed; });
    if (oldest->inside) SDL_DestroyTexture(oldest->inside);
    if (oldest->outside) SDL_DestroyTexture(oldest->outside);
    coverages_.erase(oldest);
  }
  Coverage& c = coverages_.emplace_back();
  c.texture = m.texture;
  c.u0 = m.u0; c.v0 = m.v0; c.u1 = m.u1; c.v1 = m.v1;
  c.width = width;
  c.height = height;
  c.flipX = flipX;
  c.flipY = flipY;
  c.alpha = alpha;
  c.lastUsed = drawCount_;
  c.map.resize(px.size());
  for (size_t i = 0; i < px.size(); ++i) c.map[i] = static_cast<uint8_t>(((px[i] >> 24) * alpha + 127) / 255);
  return &c;
}

SDL_Texture* Display::CoverageTexture(Coverage& c, bool inside) {
  SDL_Texture*& tex = inside ? c.inside : c.outside;
  if (tex) return tex;
  tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, c.width, c.height);
  if (!tex) return nullptr;
  std::vector<uint32_t> px(c.map.size());
  for (size_t i = 0; i < px.size(); ++i) px[i] = (static_cast<uint32_t>(inside ? c.map[i] : 255 - c.map[i]) << 24) | 0xffffffu;
  SDL_UpdateTexture(tex, nullptr, px.data(), c.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

bool Display::DrawMaskPictures(Mask& mask) {
  for (SDL_Texture** t : {&mask.on, &mask.off}) {
    if (!*t) *t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, screen_.width,
                                    screen_.height);
    if (!*t) {
      Log::Write(LogLevel::Error, "render", std::string("masks need target textures: ") + SDL_GetError());
      return false;
    }
  }
  if (mask.picturesFrame == mask.frame && mask.picturesQuads == mask.quads.size()) return true;
  const Color white = Color::White(), black{0, 0, 0, 1};
  for (bool on : {true, false}) {
    SetTarget(on ? mask.on : mask.off, &mask.bounds);
    FillRect(mask.bounds, on ? black : white, true);
    for (const DrawCommand& q : mask.quads) DrawQuad(q, on ? &white : &black);
  }
  mask.picturesFrame = mask.frame;
  mask.picturesQuads = mask.quads.size();
  return true;
}

void Display::ComposeMasked(const std::vector<DrawCommand>& cmds, size_t from, size_t to, Mask& mask, bool inside) {
  SDL_Texture* coverage = Scratch(0);
  SDL_Texture* colour = Scratch(1);
  if (!coverage || !colour || !DrawMaskPictures(mask)) return;
  SDL_Texture* m = inside ? mask.on : mask.off;
  SDL_Texture* notM = inside ? mask.off : mask.on;
  const detail::PixelRect& b = mask.bounds;
  SDL_Rect area = ToSdl(b);
  const Color black{0, 0, 0, 1}, white = Color::White();

  // 1 - A*m, then multiply the screen by it.
  SetTarget(coverage, &b);
  FillRect(b, white, true);
  for (size_t i = from; i < to; ++i) DrawQuad(cmds[i], &black);
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(renderer_, m, &area, &area);
  SDL_SetTextureBlendMode(notM, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, notM, &area, &area);

  // C*m, added to the screen.
  SetTarget(colour, &b);
  FillRect(b, black, true);
  for (size_t i = from; i < to; ++i) DrawQuad(cmds[i]);
  SDL_RenderCopy(renderer_, m, &area, &area);  // still MOD

  SetTarget(nullptr, &b);
  SDL_SetTextureBlendMode(coverage, SDL_BLENDMODE_MOD);
  SDL_RenderCopy(renderer_, coverage, &area, &area);
  SDL_SetTextureBlendMode(colour, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(renderer_, colour, &area, &area);
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_NONE);
  SDL_SetTextureBlendMode(notM, SDL_BLENDMODE_NONE);
  SetClip(nullptr);
}

// ---- textures ------------------------------------------------------------------------------

Display::Tex* Display::TextureFor(uint32_t id, float scale) {
  if (id >= textures_.size()) textures_.resize(std::max<size_t>(detail::LastTextureId() + 1, id + 1));
  Tex& t = textures_[id];
  if (scale <= 0) scale = artScale_;
  if (t.texture && t.scale > 0 && !ScaleFits(t.scale, scale)) FreeTexture(t);
  if (!t.texture && !t.failed) MakeTexture(id, t, scale);
  t.lastUsed = drawCount_;
  t.lastScene = sceneSerial_;
  return t.texture ? &t : nullptr;
}

void Display::FreeTexture(Tex& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = Tex{};
}

void Display::MakeTexture(uint32_t id, Tex& t, float scale) {
  SDL_Surface* s = nullptr;
  if (const Sprite* sprite = Art::ByTexture(id)) {
    // Art is authored for a 1080-pixel-high screen; pictures made in code are used as they are.
    t.scale = sprite->file.empty() ? 0.0f : scale;
    s = detail::RasteriseSprite(*sprite, sprite->file.empty() ? 1.0f : scale);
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

bool Display::PrepareTexture(const Sprite& sprite, float scale) {
  if (!renderer_) return false;
  // Before the first drawing the scale is not settled: take what the screen would show now.
  if (artScale_ <= 0) artScale_ = neededArtScale();
  if (scale <= 0) scale = artScale_;
  TextureId id = sprite.texture;
  if (id < textures_.size()) {
    Tex& t = textures_[id];
    if (t.failed || (t.texture && (t.scale <= 0 || ScaleFits(t.scale, scale)))) {
      t.lastScene = sceneSerial_;  // wanted again: kept for the coming scene
      return false;
    }
  }
  return TextureFor(id, scale) != nullptr;
}

void Display::SceneUnloaded() {
  // A picture neither drawn nor prepared during the last two scenes goes; two, because the splash
  // prepares the battle's pictures, which the menu between them does not draw. Text goes by its
  // own rule (EvictUnusedText).
  ++sceneSerial_;
  for (size_t id = 0; id < textures_.size(); ++id) {
    Tex& t = textures_[id];
    if (t.texture && sceneSerial_ - t.lastScene > 2 && !Text::SourceOf(static_cast<TextureId>(id))) FreeTexture(t);
  }
}

int Display::textureCount() const {
  int n = 0;
  for (const Tex& t : textures_) n += t.texture != nullptr;
  return n;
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
  for (auto& [id, m] : masks_) {
    if (m.on) SDL_DestroyTexture(m.on);
    if (m.off) SDL_DestroyTexture(m.off);
  }
  masks_.clear();
  for (Coverage& c : coverages_) {
    if (c.inside) SDL_DestroyTexture(c.inside);
    if (c.outside) SDL_DestroyTexture(c.outside);
  }
  coverages_.clear();
  for (SDL_Texture*& s : scratch_) {
    if (s) SDL_DestroyTexture(s);
    s = nullptr;
  }
}

void Display::EvictUnusedText() {
  for (size_t id = 0; id < textures_.size(); ++id) {
    Tex& t = textures_[id];
    if (t.texture && drawCount_ - t.lastUsed > kTextKeepDraws && Text::SourceOf(static_cast<TextureId>(id)))
      FreeTexture(t);
  }
}

void Display::RebuildTextures() {
  DropTextures();
  DropMasks();
  artScale_ = neededArtScale();
  if (renderer_ && preload_) PreloadArt();
}

float Display::neededArtScale() const {
  constexpr float kArtPixelsPerUnit = 100;  // world art is authored at 100 pixels per unit
  float world = screen_.height / 1080.0f;   // no camera yet: as a 16:9 screen would show it
  if (Camera* cam = Camera::main()) world = cam->ViewFor(screen_).pixelsPerUnit / kArtPixelsPerUnit;
  return std::max({world, uiScale_, 0.05f});
}

bool Display::TextureSize(TextureId id, int& width, int& height) const {
  if (id >= textures_.size() || !textures_[id].texture) return false;
  width = textures_[id].width;
  height = textures_[id].height;
  return true;
}

bool Display::ReadPixel(int x, int y, Color& out) {
  if (!renderer_ || x < 0 || y < 0 || x >= screen_.width || y >= screen_.height) return false;
  if (hasFrame_ && !drawnLastFrame_) DrawLastFrame();
  SetTarget(nullptr);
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
  SetTarget(nullptr);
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
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        TakeFinger(world, e);
        break;
      case SDL_RENDER_TARGETS_RESET:
        DropMasks();
        redraw_ = true;
        break;
      case SDL_WINDOWEVENT:
        // Uncovered, shown again or resized: what was on screen may be gone.
        redraw_ = true;
        break;
      case SDL_RENDER_DEVICE_RESET:
        Log::Write(LogLevel::Info, "render", "render device lost: making the textures again");
        ResetDevice();
        break;
      default:
        // Lifecycle and focus events: the Lifecycle's watch has recorded them already.
        break;
    }
  }
  // The drawable size is read every frame: a window moved to a screen of another density changes
  // it without always saying so, and everything that fits the screen refits from it at once.
  TakeDrawableSize();
  if (Lifecycle* app = world.TryGet<Lifecycle>(); app && app->quitRequested()) keepRunning = false;
  return keepRunning;
}

void Display::TakeFinger(World& world, const SDL_Event& e) {
  // A mouse's own touch echo (Android makes one of every mouse event) is the mouse already.
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
  // The first finger down is pointer 0 until it lifts: it aims. Other fingers are ignored, so a
  // second finger neither moves the aim nor lets go of it.
  const Finger finger{static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId)};
  const Vec2 at{e.tfinger.x * screen_.width, e.tfinger.y * screen_.height};
  if (e.type == SDL_FINGERDOWN) {
    if (pointerFinger_) return;
    pointerFinger_ = finger;
    world.QueuePointerEvent({PointerEventKind::Down, at});
  } else if (pointerFinger_ == finger) {
    if (e.type == SDL_FINGERUP) pointerFinger_.reset();
    world.QueuePointerEvent({e.type == SDL_FINGERUP ? PointerEventKind::Up : PointerEventKind::Move, at});
  }
}

void Display::ResetDevice() {
  redraw_ = true;
  // Every texture of the lost device is gone, the plain white one too.
  if (white_) SDL_DestroyTexture(white_);
  white_ = MakeWhite();
  RebuildTextures();
}

bool Display::TakeDrawableSize() {
  if (!renderer_ || !window_) return false;
  int w = screen_.width, h = screen_.height;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (w == screen_.width && h == screen_.height) return false;
  screen_ = {w, h};
  DropMasks();
  redraw_ = true;
  return true;
}

}  // namespace engine
