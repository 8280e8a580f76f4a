#include "platform/data/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {
std::string& RootRef() {
  static std::string root = "data";
  return root;
}
}  // namespace

void Assets::SetRoot(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  RootRef() = std::move(root);
}
const std::string& Assets::Root() { return RootRef(); }

std::string Assets::Path(std::string_view relative) { return RootRef() + "/" + std::string(relative); }

bool Assets::Read(std::string_view relative, std::string& out, std::string* error) {
  std::string path = Path(relative);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    if (error) *error = path + ": " + SDL_GetError();
    return false;
  }
  Sint64 size = SDL_RWsize(rw);
  out.clear();
  if (size > 0) {
    out.resize(static_cast<size_t>(size));
    size_t got = SDL_RWread(rw, out.data(), 1, out.size());
    out.resize(got);
  } else {
    char buf[4096];
    size_t got;
    while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) out.append(buf, got);
  }
  SDL_RWclose(rw);
  return true;
}

bool Assets::Exists(std::string_view relative) {
  SDL_RWops* rw = SDL_RWFromFile(Path(relative).c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::path(RootRef()) / folder;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != extension) continue;
    out.push_back(std::filesystem::relative(e.path(), RootRef()).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
