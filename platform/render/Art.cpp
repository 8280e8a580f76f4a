/*
 * Keeps one registry of sprites, found by name or texture id, that come from art files or from
 * pixels made in code. The first lookup of a name takes the size, and for an SVG the pivot, from
 * its file and gives the sprite a new texture id. Pixels are produced separately by
 * RasteriseSprite, which decodes the file again or takes the stored generated words and delivers
 * them at the asked scale. A name that cannot be loaded is warned about once and then remembered
 * as failed. Sprite pointers stay valid until Reset.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureIds.h"

namespace engine {

namespace detail {
namespace {
// The first id handed out is 1. Art::Reset leaves the counter alone, so a new sprite does not get
// the id of one from before the reset.
std::atomic<TextureId> gLastTexture{0};
}
TextureId NewTextureId() { return ++gLastTexture; }
TextureId LastTextureId() { return gLastTexture.load(); }
}  // namespace detail

namespace {

// `sprites` owns the entries and both maps point into it. `generated` holds pixels by sprite name,
// and `warned` the names that failed to load.
struct Registry {
  std::deque<Sprite> sprites;  // deque: pointers stay valid as it grows
  std::unordered_map<std::string, Sprite*> byName;
  std::unordered_map<TextureId, Sprite*> byTexture;
  std::unordered_map<std::string, std::vector<uint32_t>> generated;
  std::unordered_set<std::string> warned;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Value of attribute `name` inside the tag text, or "".
std::string Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // The name must follow white space and lead to '='. Looking for "width" in `<svg
    // stroke-width="2" width="64"`, the first hit follows '-' and is passed over; the second gives
    // "64".
    bool startsWord = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    size_t eq = pos + name.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (startsWord && eq < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(q + 1, end - q - 1));
      }
    }
    pos += name.size();
  }
  return {};
}

// The authored size of an SVG from its root element: width/height, else the viewBox.
bool SvgSize(const std::string& text, Vec2& size, Vec2& pivot, std::string& why) {
  size_t start = text.find("<svg");
  if (start == std::string::npos) { why = "no <svg> element"; return false; }
  size_t end = text.find('>', start);
  if (end == std::string::npos) { why = "unterminated <svg> element"; return false; }
  std::string_view tag(text.data() + start, end - start);
  std::string w = Attribute(tag, "width"), h = Attribute(tag, "height");
  // strtof reads the leading number and ignores what follows, so "64px" gives 64.
  float fw = w.empty() ? 0 : std::strtof(w.c_str(), nullptr);
  float fh = h.empty() ? 0 : std::strtof(h.c_str(), nullptr);
  // A width of "100%" would read as 100, so a percentage goes to the viewBox instead: "0 0 64 32"
  // gives 64 by 32.
  if (fw <= 0 || fh <= 0 || w.find('%') != std::string::npos) {
    std::string vb = Attribute(tag, "viewBox");
    float x, y, vw = 0, vh = 0;
    if (vb.empty() || std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) != 4 || vw <= 0 || vh <= 0) {
      why = "the <svg> element has neither a width and height nor a viewBox";
      return false;
    }
    fw = vw;
    fh = vh;
  }
  size = {fw, fh};
  // An optional pivot in the picture, 0..1 from its top-left: data-pivot="0.5 0.9".
  std::string pv = Attribute(tag, "data-pivot");
  float px, py;
  // A missing or malformed pivot leaves the caller's default in place.
  if (!pv.empty() && std::sscanf(pv.c_str(), "%f%*[ ,]%f", &px, &py) == 2) pivot = {px, py};
  return true;
}

bool PngSize(const std::string& bytes, Vec2& size, std::string& why) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size is read from bytes 16 to 23, behind the signature and the header chunk's length and
  // type, hence at least 24 bytes.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), sig, 8) != 0) { why = "not a PNG file"; return false; }
  auto be32 = [&](size_t at) {
    // Without the step through unsigned char, bytes from 0x80 up would be sign-extended on
    // platforms where char is signed, and spoil the number. The bytes 0, 0, 1, 0 give 256.
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
  };
  size = {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
  return size.x > 0 && size.y > 0;
}

Sprite* Register(Registry& r, const std::string& name) {
  std::string file, bytes, why;
  Vec2 size, pivot{0.5f, 0.5f};
  bool ok = false;
  // An SVG wins over a PNG of the same name; if the SVG cannot be used, the PNG is not tried.
  if (Assets::Exists("art/" + name + ".svg")) {
    file = "art/" + name + ".svg";
    ok = Assets::Read(file, bytes, &why) && SvgSize(bytes, size, pivot, why);
  } else if (Assets::Exists("art/" + name + ".png")) {
    file = "art/" + name + ".png";
    ok = Assets::Read(file, bytes, &why) && PngSize(bytes, size, why);
  } else {
    why = "no art/" + name + ".svg or .png under " + Assets::Root();
  }
  if (!ok) {
    // insert reports true only for a new name, which limits the warning to one per name.
    if (r.warned.insert(name).second) Log::Write(LogLevel::Warning, "render", "sprite '" + name + "': " + why);
    return nullptr;
  }
  // The entry is added only after the size is known, so a failed name never appears in All().
  Sprite& s = r.sprites.emplace_back();
  s.name = name;
  s.file = file;
  s.texture = detail::NewTextureId();
  s.size = size;
  s.pivot = pivot;
  r.byName[name] = &s;
  r.byTexture[s.texture] = &s;
  return &s;
}

}  // namespace

const Sprite* Art::Find(std::string_view name) {
  Registry& r = Reg();
  if (name.empty()) return nullptr;
  std::string key(name);
  if (auto it = r.byName.find(key); it != r.byName.end()) return it->second;
  // A failed name does not go to the disk again; a file added later is found only after Reset.
  if (r.warned.count(key)) return nullptr;
  return Register(r, key);
}

// Looks without registering or warning. True for a file does not promise that Find succeeds, since
// the contents are not parsed here.
bool Art::Exists(std::string_view name) {
  if (name.empty()) return false;
  std::string key(name);
  if (Reg().byName.count(key)) return true;
  return Assets::Exists("art/" + key + ".svg") || Assets::Exists("art/" + key + ".png");
}

void Art::RegisterAll() {
  for (const std::string& ext : {std::string(".svg"), std::string(".png")}) {
    for (const std::string& f : Assets::List("art", ext)) {
      // "art/hero.svg" becomes "hero.svg" and then "hero". Without a slash, npos + 1 wraps to 0
      // and the whole string is kept.
      std::string base = f.substr(f.find_last_of('/') + 1);
      Find(base.substr(0, base.size() - ext.size()));
    }
  }
}

std::vector<const Sprite*> Art::All() {
  std::vector<const Sprite*> out;
  for (const Sprite& s : Reg().sprites) out.push_back(&s);
  return out;
}

const Sprite* Art::AddGenerated(std::string name, int width, int height, std::vector<uint32_t> rgba,
                                float pixelsPerUnit) {
  Registry& r = Reg();
  // One word per pixel: 16 by 16 needs exactly 256. The cast makes the product a size_t, so it is
  // not computed in int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height) {
    Log::Write(LogLevel::Error, "render", "generated sprite '" + name + "': pixel count does not match its size");
    return nullptr;
  }
  Sprite* s;
  if (auto it = r.byName.find(name); it != r.byName.end()) {
    // A known name keeps its Sprite and texture id, so pointers already handed out show the new
    // size and pixels.
    s = it->second;
  } else {
    s = &r.sprites.emplace_back();
    s->name = name;
    s->texture = detail::NewTextureId();
    r.byName[name] = s;
    r.byTexture[s->texture] = s;
  }
  // An empty file name is what makes RasteriseSprite use the generated pixels, also for a sprite
  // that was first loaded from a file.
  s->file.clear();
  s->size = {static_cast<float>(width), static_cast<float>(height)};
  s->pixelsPerUnit = pixelsPerUnit;
  r.generated[name] = std::move(rgba);
  r.warned.erase(name);
  return s;
}

const Sprite* Art::ByTexture(TextureId id) {
  auto& m = Reg().byTexture;
  auto it = m.find(id);
  return it == m.end() ? nullptr : it->second;
}

// Every Sprite pointer handed out before becomes invalid here, so callers must drop theirs first.
void Art::Reset() {
  Registry& r = Reg();
  r.byName.clear();
  r.byTexture.clear();
  r.generated.clear();
  r.warned.clear();
  r.sprites.clear();
}

namespace detail {

// The caller owns the returned surface and must free it; null means that it could not be made.
SDL_Surface* RasteriseSprite(const Sprite& s, float scale) {
  Registry& r = Reg();
  // At least one pixel: a size of 10 at scale 0.01 would round to 0.
  int w = std::max(1, static_cast<int>(std::lround(s.size.x * scale)));
  int h = std::max(1, static_cast<int>(std::lround(s.size.y * scale)));
  SDL_Surface* loaded = nullptr;
  if (auto it = r.generated.find(s.name); it != r.generated.end() && s.file.empty()) {
    // RGBA words as 0xRRGGBBAA.
    loaded = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(s.size.x), static_cast<int>(s.size.y), 32,
                                            SDL_PIXELFORMAT_RGBA8888);
    if (loaded) {
      for (int y = 0; y < loaded->h; ++y)
        std::memcpy(static_cast<uint8_t*>(loaded->pixels) + y * loaded->pitch, it->second.data() + y * loaded->w,
                    loaded->w * 4);
    }
  } else {
    std::string bytes, why;
    if (!Assets::Read(s.file, bytes, &why)) {
      Log::Write(LogLevel::Error, "render", "" + why);
      return nullptr;
    }
    // The stream reads straight from `bytes` without a copy, so `bytes` has to live until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    bool svg = s.file.size() > 4 && s.file.compare(s.file.size() - 4, 4, ".svg") == 0;
    // An SVG is drawn directly at the target size, so it stays sharp. The 0 tells IMG_Load_RW not
    // to close the stream, which is closed once below for both kinds.
    loaded = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!loaded) {
      Log::Write(LogLevel::Error, "render", "" + s.file + ": cannot be read: " + IMG_GetError());
      return nullptr;
    }
  }
  if (!loaded) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (out && (out->w != w || out->h != h)) {
    // PNGs and generated pictures are scaled here; SVGs come at the asked size already.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scaled) {
      // Copies colour and alpha as they are; blending onto the empty surface would darken
      // half-transparent pixels.
      SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(out, nullptr, scaled, nullptr);
      SDL_FreeSurface(out);
      out = scaled;
    }
  }
  return out;
}

}  // namespace detail

void FieldCodec<const Sprite*>::Read(const Json& j, const Sprite*& out, LoadContext& ctx) {
  // Null and "" both mean no sprite; on an error `out` keeps its value.
  if (j.is_null()) { out = nullptr; return; }
  if (!j.is_string()) return ctx.Error("expected a sprite name, got " + detail::JsonTypeName(j));
  std::string name = j.get<std::string>();
  if (name.empty()) { out = nullptr; return; }
  const Sprite* s = Art::Find(name);
  if (!s) return ctx.Error("no sprite \"" + name + "\"");
  out = s;
}

}  // namespace engine
