#include "platform/data/Assets.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

namespace {
// What stat says of a path: Android's packaged assets are no files, so "not found" falls back to
// SDL, which reads them from the package.
enum class PathKind { Regular, Other, NotFound };
PathKind KindOf(const std::string& path, long long& size, int* statErrno = nullptr) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (statErrno) *statErrno = errno;
    return PathKind::NotFound;
  }
  size = static_cast<long long>(st.st_size);
  return S_ISREG(st.st_mode) ? PathKind::Regular : PathKind::Other;
}

std::string TooLarge(const std::string& path) {
  return path + ": larger than " + std::to_string(Assets::kMaxFileBytes / (1024 * 1024)) + " MiB; not a data file";
}
}  // namespace

bool Assets::Read(std::string_view relative, std::string& out, std::string* error) {
  return ReadFile(Path(relative), out, error);
}

bool Assets::ReadFile(const std::string& path, std::string& out, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // A directory, FIFO or device is refused before it is opened (opening a FIFO would wait for a
  // writer; a device has no end).
  long long statSize = 0;
  int statErrno = 0;
  PathKind kind = KindOf(path, statSize, &statErrno);
  if (kind == PathKind::Other) return fail(path + ": not a regular file");
  if (kind == PathKind::Regular && statSize > static_cast<long long>(kMaxFileBytes)) return fail(TooLarge(path));
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    // The file system's reason when there is one; else SDL's (a packaged asset that is missing).
    if (kind == PathKind::NotFound && statErrno != 0) return fail(path + ": " + std::strerror(statErrno));
    return fail(path + ": " + SDL_GetError());
  }
  out.clear();
  char buf[16384];
  size_t got;
  while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
    if (out.size() + got > kMaxFileBytes) {
      SDL_RWclose(rw);
      out.clear();
      return fail(TooLarge(path));
    }
    out.append(buf, got);
  }
  SDL_RWclose(rw);
  return true;
}

bool Assets::Exists(std::string_view relative) {
  std::string path = Path(relative);
  long long size = 0;
  PathKind kind = KindOf(path, size);
  if (kind != PathKind::NotFound) return kind == PathKind::Regular;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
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
