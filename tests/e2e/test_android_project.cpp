// What can be checked of the Android build on a machine without the Android tools: the APK
// script says what is missing and builds nothing; its staging packs data/ whole with its index,
// the fonts and the launcher icons; the project is SDL's android-project with our activity.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = THRONE_SOURCE_DIR;
const std::string kScript = (kRoot / "tools/android/build-apk.sh").string();

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> FilesBelow(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).generic_string());
  return out;
}

// Width and height of a PNG from its header.
bool PngSize(const fs::path& p, int& w, int& h) {
  std::string b = Read(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return false;
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return true;
}

TEST(AndroidProject, TheApkScriptSaysWhatIsMissingAndBuildsNothing) {
  e2e::TempDir home("apk-home");
  fs::create_directories(home.path());
  // A machine with nothing of Android: no SDK, no NDK, no Gradle, no source trees.
  e2e::GameRun run = e2e::RunCommand("env -i PATH=/usr/bin:/bin HOME='" + home.str() + "' GRADLE=/nonexistent/gradle '" +
                                     kScript + "' 2>&1");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* part : {"the Android SDK", "the Android NDK", "Gradle", "SDL2_SOURCE_DIR", "SDL2_IMAGE_SOURCE_DIR",
                           "SDL2_TTF_SOURCE_DIR", "SDL2_MIXER_SOURCE_DIR", "BOX2D_SOURCE_DIR", "Nothing was built"})
    EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
  // An SDL folder that is not SDL's sources is named as such.
  e2e::GameRun wrong = e2e::RunCommand("env -i PATH=/usr/bin:/bin HOME='" + home.str() + "' SDL2_SOURCE_DIR=/usr '" +
                                       kScript + "' 2>&1");
  EXPECT_NE(wrong.output.find("SDL2_SOURCE_DIR=/usr holds no android-project/"), std::string::npos) << wrong.output;
}

TEST(AndroidProject, StagingPacksAllTheDataWithItsIndexTheFontsAndTheIcons) {
  e2e::TempDir stage("apk-stage");
  e2e::GameRun run = e2e::RunCommand("THRONE_RASTERISE='" + std::string(THRONE_RASTERISE_BIN) + "' '" + kScript +
                                     "' --stage-only '" + stage.str() + "' 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // data/ whole, index included: the game in the package reads data/ and lists it from the index.
  const fs::path data = stage.path() / "assets/data";
  EXPECT_EQ(FilesBelow(data), FilesBelow(kRoot / "data"));
  EXPECT_EQ(Read(data / "index.txt"), Read(kRoot / "data/index.txt"));
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    EXPECT_TRUE(fs::is_regular_file(stage.path() / "assets/fonts" / font)) << font;
  struct Icon { const char* density; int size; };
  for (Icon icon : {Icon{"mdpi", 48}, Icon{"hdpi", 72}, Icon{"xhdpi", 96}, Icon{"xxhdpi", 144}, Icon{"xxxhdpi", 192}}) {
    int w = 0, h = 0;
    EXPECT_TRUE(PngSize(stage.path() / "res" / ("mipmap-" + std::string(icon.density)) / "ic_launcher.png", w, h))
        << icon.density;
    EXPECT_EQ(w, icon.size) << icon.density;
    EXPECT_EQ(h, icon.size) << icon.density;
  }
  // A folder that holds something is never emptied.
  e2e::GameRun again = e2e::RunCommand("'" + kScript + "' --stage-only '" + stage.str() + "' 2>&1");
  EXPECT_EQ(again.exitCode, 2);
  EXPECT_TRUE(fs::exists(data / "build.json"));
}

TEST(AndroidProject, TheActivityIsSdlsLockedToLandscapeAndFullScreenAndLoadsTheGame) {
  const std::string manifest = Read(kRoot / "android/app/src/main/AndroidManifest.xml");
  EXPECT_NE(manifest.find("android:screenOrientation=\"sensorLandscape\""), std::string::npos);
  EXPECT_NE(manifest.find("Theme.NoTitleBar.Fullscreen"), std::string::npos);
  EXPECT_NE(manifest.find("android:name=\"com.thronearcher.game.ThroneArcherActivity\""), std::string::npos);
  const std::string activity = Read(kRoot / "android/app/src/main/java/com/thronearcher/game/ThroneArcherActivity.java");
  EXPECT_NE(activity.find("import org.libsdl.app.SDLActivity;"), std::string::npos);
  EXPECT_NE(activity.find("class ThroneArcherActivity extends SDLActivity"), std::string::npos);
  EXPECT_NE(activity.find("\"main\" }"), std::string::npos) << "libmain.so is loaded last";
  EXPECT_NE(Read(kRoot / "android/app/jni/CMakeLists.txt").find("add_library(main SHARED"), std::string::npos);
}

}  // namespace
