// The data is read only through SDL_RWops, from whatever source the app gives, and what the game
// enumerates comes from the index the build writes (data/index.txt), never from the folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/data/Assets.h"
#include "tests/platform/test_loader_support.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path kData = fs::path(THRONE_SOURCE_DIR) / "data";

// Serves files from memory; counts what it was asked for.
class MemorySource : public AssetSource {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  SDL_RWops* Open(const std::string& relative, std::string& why) override {
    asked.push_back(relative);
    auto it = files.find(relative);
    if (it == files.end()) {
      why = "not in the package";
      return nullptr;
    }
    return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
  }
};

// A stream that cannot tell its size and never ends: the limit must stop the read.
SDL_RWops* EndlessStream() {
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void* ptr, size_t size, size_t count) -> size_t {
    std::memset(ptr, 'x', size * count);
    return count;
  };
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

class EndlessSource : public AssetSource {
 public:
  SDL_RWops* Open(const std::string&, std::string&) override { return EndlessStream(); }
};

class AssetSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { previousRoot_ = Assets::Root(); }
  void TearDown() override {
    Assets::SetSource(nullptr);
    Assets::SetRoot(previousRoot_);
  }
  std::string previousRoot_;
};

TEST(DataIndex, ListsEveryFileOfTheDataFolder) {
  // The build writes the index; a file added or removed since shows here until the next build.
  std::set<std::string> onDisk;
  for (const auto& e : fs::recursive_directory_iterator(kData)) {
    if (!e.is_regular_file()) continue;
    std::string rel = fs::relative(e.path(), kData).generic_string();
    bool hidden = rel[0] == '.' || rel.find("/.") != std::string::npos;
    if (rel != Assets::kIndexFile && !hidden) onDisk.insert(rel);
  }
  std::ifstream in(kData / Assets::kIndexFile);
  ASSERT_TRUE(in) << "no data/index.txt: the build writes it (cmake/WriteDataIndex.cmake)";
  std::set<std::string> listed;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') listed.insert(line);
  for (const std::string& f : onDisk) EXPECT_TRUE(listed.count(f)) << f << " is in data/ but not in its index: build again";
  for (const std::string& f : listed) EXPECT_TRUE(onDisk.count(f)) << f << " is in the index but not in data/: build again";
}

TEST_F(AssetSourceTest, TheGameListsWhatTheIndexSaysNotWhatTheFolderHolds) {
  coretest::TempDataRoot root;
  root.Write("art/listed.svg", "<svg/>");
  root.Write("art/deeper/inner.svg", "<svg/>");
  root.Write("art/other.png", "png");
  root.Write("artwork/not_art.svg", "<svg/>");
  // A picture the index does not list, and an index written on Windows with a comment.
  std::ofstream(root.Path("art/unlisted.svg")) << "<svg/>";
  std::ofstream(root.Path(Assets::kIndexFile)) << "# comment\r\nart/listed.svg\r\nart/deeper/inner.svg\r\n"
                                                  "art/other.png\r\nartwork/not_art.svg\r\n";
  Assets::SetRoot(root.Path(""));
  EXPECT_EQ(Assets::List("art", ".svg"), (std::vector<std::string>{"art/deeper/inner.svg", "art/listed.svg"}));
  EXPECT_EQ(Assets::List("art", ".png"), (std::vector<std::string>{"art/other.png"}));
  EXPECT_TRUE(Assets::List("sounds", ".json").empty());
  // Reading does not need the index: a file it does not list is still read by name.
  std::string text;
  EXPECT_TRUE(Assets::Read("art/unlisted.svg", text));
}

TEST_F(AssetSourceTest, EveryReadGoesThroughTheSourceTheAppGives) {
  auto source = std::make_shared<MemorySource>();
  source->files["build.json"] = R"({"scenes": []})";
  source->files["index.txt"] = "build.json\nlayers.json\n";
  source->files["layers.json"] = R"({"layers": ["Default"]})";
  // Plain file calls find nothing at this root: only the source can serve it.
  Assets::SetRoot("/nonexistent/throne-data");
  Assets::SetSource(source);

  std::string text, error;
  EXPECT_TRUE(Assets::Read("build.json", text, &error)) << error;
  EXPECT_EQ(text, R"({"scenes": []})");
  EXPECT_TRUE(Assets::ReadFile(Assets::Path("layers.json"), text, &error)) << error;  // by its full name
  EXPECT_TRUE(Assets::Exists("layers.json"));
  EXPECT_FALSE(Assets::Exists("missing.json"));
  EXPECT_EQ(Assets::Index(), (std::vector<std::string>{"build.json", "layers.json"}));
  EXPECT_FALSE(Assets::Read("missing.json", text, &error));
  EXPECT_EQ(error, "/nonexistent/throne-data/missing.json: not in the package");
  EXPECT_EQ(std::count(source->asked.begin(), source->asked.end(), "build.json"), 1);

  // A file above the limit is refused by its size, before anything is read...
  source->files["huge.json"] = std::string(Assets::kMaxFileBytes + 1, ' ');
  EXPECT_FALSE(Assets::Read("huge.json", text, &error));
  EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
  // ...and a stream that cannot tell its size is cut off at the limit.
  Assets::SetSource(std::make_shared<EndlessSource>());
  EXPECT_FALSE(Assets::Read("stream.json", text, &error));
  EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
  EXPECT_TRUE(text.empty());

  // Back to the folder: the root's files again.
  Assets::SetSource(nullptr);
  EXPECT_FALSE(Assets::Exists("build.json"));
}

}  // namespace
