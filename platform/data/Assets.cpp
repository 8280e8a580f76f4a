#include "platform/data/Assets.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string TooLarge(const std::string& path) {
  return path + ": larger than " + std::to_string(Assets::kMaxFileBytes / (1024 * 1024)) + " MiB; not a data file";
}

// Opens a file by path through SDL. A directory, FIFO or device is refused before it is opened
// (opening a FIFO would wait for a writer; a device has no end). A path stat cannot find may
// still be one of the package's assets on Android, which SDL_RWFromFile opens from the package.
SDL_RWops* OpenRegularFile(const std::string& path, std::string& why) {
  struct stat st {};
  int statErrno = 0;
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      why = "not a regular file";
      return nullptr;
    }
  } else {
    statErrno = errno;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) why = statErrno != 0 ? std::strerror(statErrno) : SDL_GetError();
  return rw;
}

/// The data folder at Root(), read through SDL_RWFromFile.
class FolderSource : public AssetSource {
 public:
  SDL_RWops* Open(const std::string& relative, std::string& why) override {
    return OpenRegularFile(Assets::Path(relative), why);
  }
};

struct State {
  std::string root = "data";
  std::shared_ptr<AssetSource> source;     // null: the folder
  std::optional<std::vector<std::string>> index;
};

State& S() {
  static State s;
  return s;
}

AssetSource& Source() {
  static FolderSource folder;
  State& s = S();
  return s.source ? *s.source : folder;
}

// Reads what `rw` holds, at most kMaxFileBytes; closes it.
bool ReadAll(SDL_RWops* rw, const std::string& path, std::string& out, std::string* error) {
  auto fail = [&](std::string why) {
    SDL_RWclose(rw);
    out.clear();
    if (error) *error = std::move(why);
    return false;
  };
  // The size where the stream knows it (files, packaged assets); a stream that does not is
  // read up to the limit.
  Sint64 size = SDL_RWsize(rw);
  if (size > static_cast<Sint64>(Assets::kMaxFileBytes)) return fail(TooLarge(path));
  out.clear();
  if (size > 0) out.reserve(static_cast<size_t>(size));
  char buf[16384];
  size_t got;
  while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
    if (out.size() + got > Assets::kMaxFileBytes) return fail(TooLarge(path));
    out.append(buf, got);
  }
  SDL_RWclose(rw);
  return true;
}

}  // namespace

void Assets::SetRoot(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  S().root = std::move(root);
  S().index.reset();
}
const std::string& Assets::Root() { return S().root; }

std::string Assets::Path(std::string_view relative) { return S().root + "/" + std::string(relative); }

void Assets::SetSource(std::shared_ptr<AssetSource> source) {
  S().source = std::move(source);
  S().index.reset();
}

bool Assets::Read(std::string_view relative, std::string& out, std::string* error) {
  std::string why;
  SDL_RWops* rw = Source().Open(std::string(relative), why);
  if (!rw) {
    if (error) *error = Path(relative) + ": " + why;
    return false;
  }
  return ReadAll(rw, Path(relative), out, error);
}

bool Assets::ReadFile(const std::string& path, std::string& out, std::string* error) {
  const std::string prefix = S().root + "/";
  if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
    return Read(std::string_view(path).substr(prefix.size()), out, error);
  std::string why;
  SDL_RWops* rw = OpenRegularFile(path, why);
  if (!rw) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return ReadAll(rw, path, out, error);
}

bool Assets::Exists(std::string_view relative) {
  std::string why;
  SDL_RWops* rw = Source().Open(std::string(relative), why);
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

const std::vector<std::string>& Assets::Index() {
  State& s = S();
  if (s.index) return *s.index;
  s.index.emplace();
  std::string text, error;
  if (!Read(kIndexFile, text, &error)) {
    Log::Warning("data", "{0}; the build writes it (cmake/WriteDataIndex.cmake): without it no data file is listed",
                 error);
    return *s.index;
  }
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    s.index->push_back(std::move(line));
  }
  std::sort(s.index->begin(), s.index->end());
  return *s.index;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  std::string prefix = std::string(folder) + "/";
  for (const std::string& f : Index()) {
    if (f.size() <= prefix.size() + extension.size() || f.compare(0, prefix.size(), prefix) != 0) continue;
    if (f.compare(f.size() - extension.size(), extension.size(), extension) != 0) continue;
    out.push_back(f);
  }
  return out;
}

}  // namespace engine
