#include "platform/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/render/TextureIds.h"

namespace engine {

namespace {

// DejaVu Sans: on a desktop from fonts-dejavu-core; an Android package carries the same files among
// its assets (android/app/build.gradle), which SDL_ttf reads through SDL_RWFromFile.
#if defined(__ANDROID__)
constexpr const char* kRegularFont = "fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";
#else
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif

struct TextCache {
  std::string defaultFont = kRegularFont;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  std::unordered_set<std::string> badFonts;
  std::unordered_map<std::string, TextureId> byContent;
  std::unordered_map<TextureId, Text::Source> sources;
  std::unordered_map<TextureId, Vec2> sizes;
};

TextCache& Cache() {
  static TextCache c;
  return c;
}

const std::string& Resolve(const std::string& path) { return path.empty() ? Cache().defaultFont : path; }

TTF_Font* FontFor(const std::string& path, int px) {
  TextCache& c = Cache();
  if (px <= 0) return nullptr;
  auto key = std::make_pair(path, px);
  if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
  if (c.badFonts.count(path)) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Write(LogLevel::Error, "render", std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
    c.badFonts.insert(path);
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) {
    Log::Write(LogLevel::Error, "render", "text: font " + path + " cannot be read: " + TTF_GetError());
    c.badFonts.insert(path);
    return nullptr;
  }
  c.fonts[key] = f;
  return f;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == '\n') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

Vec2 MeasureWith(TTF_Font* f, const std::string& text) {
  if (!f) return {};
  auto lines = Lines(text);
  int widest = 0;
  for (auto& l : lines) {
    int w = 0, h = 0;
    if (!l.empty() && TTF_SizeUTF8(f, l.c_str(), &w, &h) == 0) widest = std::max(widest, w);
  }
  int skip = TTF_FontLineSkip(f);
  int height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(f);
  return {static_cast<float>(widest), static_cast<float>(height)};
}

}  // namespace

TextureId Text::Render(const std::string& fontPath, int px, const std::string& text, Vec2* sizeOut) {
  TextCache& c = Cache();
  const std::string& path = Resolve(fontPath);
  TTF_Font* f = FontFor(path, px);
  if (!f) {
    if (sizeOut) *sizeOut = {};
    return 0;
  }
  if (text.empty()) {
    if (sizeOut) *sizeOut = {0, static_cast<float>(TTF_FontHeight(f))};
    return 0;
  }
  std::string key = path + '\x1f' + std::to_string(px) + '\x1f' + text;
  auto it = c.byContent.find(key);
  if (it != c.byContent.end()) {
    if (sizeOut) *sizeOut = c.sizes[it->second];
    return it->second;
  }
  TextureId id = detail::NewTextureId();
  Vec2 size = MeasureWith(f, text);
  c.byContent.emplace(std::move(key), id);
  c.sources[id] = Source{path, px, text};
  c.sizes[id] = size;
  if (sizeOut) *sizeOut = size;
  return id;
}

Vec2 Text::Measure(const std::string& fontPath, int px, const std::string& text) {
  return MeasureWith(FontFor(Resolve(fontPath), px), text);
}

float Text::LineHeight(const std::string& fontPath, int px) {
  TTF_Font* f = FontFor(Resolve(fontPath), px);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

const std::string& Text::DefaultFont() { return Cache().defaultFont; }
const std::string& Text::BoldFont() {
  static const std::string path = kBoldFont;
  return path;
}
void Text::SetDefaultFont(std::string path) { Cache().defaultFont = std::move(path); }

const Text::Source* Text::SourceOf(TextureId id) {
  auto& m = Cache().sources;
  auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

namespace detail {

SDL_Surface* RasteriseText(TextureId id) {
  const Text::Source* src = Text::SourceOf(id);
  if (!src) return nullptr;
  TTF_Font* f = FontFor(src->fontPath, src->px);
  if (!f) return nullptr;
  Vec2 size = Cache().sizes[id];
  int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  int y = 0;
  for (const std::string& line : Lines(src->text)) {
    if (!line.empty()) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (glyphs) {
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, out, &at);
        SDL_FreeSurface(glyphs);
      }
    }
    y += TTF_FontLineSkip(f);
  }
  return out;
}

}  // namespace detail

}  // namespace engine

namespace engine {

}  // namespace engine
