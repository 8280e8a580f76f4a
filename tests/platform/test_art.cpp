// Every picture under data/art must rasterise through SDL2_image's SVG reader, show
// something, and keep to the subset that reader understands.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kArtDir = fs::path(THRONE_SOURCE_DIR) / "data" / "art";

std::vector<fs::path> ArtFiles() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kArtDir))
    if (e.path().extension() == ".svg") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Share of pixels whose alpha is above zero.
double CoveredShare(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return 0;
  long covered = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] > 0) ++covered;
  }
  SDL_UnlockSurface(rgba);
  const double share = double(covered) / double(rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return share;
}

TEST(ArtFiles, EveryPictureRasterisesAndShowsSomething) {
  const auto files = ArtFiles();
  ASSERT_FALSE(files.empty()) << "no pictures in " << kArtDir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
    EXPECT_GT(CoveredShare(s), 0.002) << "picture is (almost) fully transparent";
    SDL_FreeSurface(s);
  }
}

// The reader silently drops what it does not know, and a fill that names a gradient
// it has not seen yet paints nothing, so these faults would only show as missing art.
TEST(ArtFiles, StayInsideTheReadersSubset) {
  const std::vector<std::string> unsupported = {"<text", "<filter", "<mask", "<clipPath", "<pattern",
                                                "<use",  "<style",  "<image", "<foreignObject"};
  const std::regex idRe(R"re(\bid="([^"]+)")re");
  const std::regex urlRe(R"re(url\(#([^)]+)\))re");
  for (const auto& file : ArtFiles()) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = ReadAll(file);
    for (const auto& tag : unsupported) EXPECT_EQ(text.find(tag), std::string::npos) << tag;
    // bounding-box gradient coordinates must be percentages for the reader
    const std::regex bboxCoord(R"re(<linearGradient id="[^"]+" x1="[-0-9.]+")re");
    EXPECT_FALSE(std::regex_search(text, bboxCoord)) << "gradient coordinates without %";

    std::set<std::string> defined;
    for (std::sregex_iterator it(text.begin(), text.end(), idRe), end; it != end; ++it) {
      EXPECT_TRUE(defined.insert((*it)[1]).second) << "id defined twice: " << (*it)[1];
    }
    for (std::sregex_iterator it(text.begin(), text.end(), urlRe), end; it != end; ++it) {
      const std::string id = (*it)[1];
      const auto def = text.find("id=\"" + id + "\"");
      ASSERT_NE(def, std::string::npos) << "url(#" << id << ") has no definition";
      EXPECT_LT(def, size_t(it->position())) << "url(#" << id << ") used before it is defined";
    }
  }
}

// Other parts of the game pick pictures by name; the list in the README is where they look.
TEST(ArtFiles, ReadmeListsEveryPictureAndOnlyThose) {
  const std::string readme = ReadAll(kArtDir / "README.md");
  ASSERT_FALSE(readme.empty());
  std::set<std::string> listed;
  const std::regex nameRe(R"re(^\| `([a-z0-9_]+)` \|)re", std::regex::multiline);
  for (std::sregex_iterator it(readme.begin(), readme.end(), nameRe), end; it != end; ++it)
    listed.insert((*it)[1]);
  std::set<std::string> present;
  for (const auto& file : ArtFiles()) present.insert(file.stem().string());
  for (const auto& name : present) EXPECT_TRUE(listed.count(name)) << name << " is not in README.md";
  for (const auto& name : listed) EXPECT_TRUE(present.count(name)) << name << " is listed but has no file";
}

}  // namespace
