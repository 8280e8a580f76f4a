#pragma once
// A fresh run for game tests: an empty data directory, an empty preference store, the authored
// lists and layers, the silent mixer, a new world, and the log captured.
//
// Tests build what they need from data, never by wiring references in C++: either the real
// scenes and templates under data/, or small scenes written as JSON in the test, both through
// the loader the game uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Assets/Scripts/AllCharacterStats.h"
#include "Assets/Scripts/AudioManager.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/device/Files.h"
#include "platform/device/Haptics.h"
#include "platform/device/Prefs.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("throne-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    engine::files::SetDataDir(dir_.string());
    engine::Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    std::string error;
    ASSERT_TRUE(engine::Layers::Load(engine::Assets::Path("layers.json"), error)) << error;
    engine::Prefs::ResetForTests();
    game::AllCharacterStats::ResetToAuthored();
    game::SkillTreeData::ResetToAuthored();
    engine::Mixer::Init(true);
    StandInForTheSounds();
    engine::Haptics::Init(true);
    engine::Haptics::ClearPlayed();
    engine::Log::StartCapture(&log_);
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    // A destruction queued in the test's last call (a second shop removing itself, say) happens
    // in a frame's sweep first: the world's DestroyAll reads what is still queued after freeing it.
    world_->Frame(0);
    world_->DestroyAll();
    world_.reset();
    engine::Log::StopCapture();
    engine::Haptics::Shutdown();
    engine::Mixer::Shutdown();
    engine::files::SimulateCrashBeforeRename(false);
    engine::Prefs::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Game tests count what plays and what is muted; how each cue sounds is the sound file tests'
  // part. Synthesising the cues takes longer than most game tests, so every cue that has a
  // sound file plays a tenth of a second of silence here (a name without a file still finds no
  // sound, and says so).
  static void StandInForTheSounds() {
    for (const std::string& file : engine::Assets::List("audio", ".json"))
      engine::Mixer::AddClip(std::filesystem::path(file).stem().string(),
                             engine::Pcm{44100, std::vector<int16_t>(4410, 0)});
  }

  engine::World& world() { return *world_; }
  std::string DataPath(const std::string& name) const { return dir_.string() + name; }
  bool Logged(const std::string& part) const {
    for (auto& l : log_)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  /// Runs `n` frames of `dt` seconds.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world_->Frame(dt);
  }
  /// Runs the frames of 1/60 s that make `s` seconds at time scale 1 (a frame count, so a test
  /// never waits on a clock that may have stopped).
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  /// The JSON of a data file ("scenes/battle.json"), for a test that loads it with a change.
  static engine::Json ReadData(std::string_view relPath) {
    std::string text, error;
    if (!engine::Assets::Read(relPath, text, &error)) throw std::runtime_error(error);
    return engine::Json::parse(text);
  }

  /// Builds a scene from its JSON (what a scene file holds: {"objects": [...]}) into the
  /// current scene and shows it. A data error ends the test with every message of the loader.
  void LoadSceneJson(const engine::Json& scene, std::string_view name = "test scene") {
    std::vector<std::string> errors;
    if (world().Get<engine::DataLoader>().LoadSceneText(scene.dump(), name, errors)) return;
    std::string all;
    for (auto& e : errors) all += "\n  " + e;
    throw std::runtime_error("the scene does not load:" + all);
  }
  /// The same from the scene's text.
  void LoadScene(std::string_view sceneJson, std::string_view name = "test scene") {
    LoadSceneJson(engine::Json::parse(sceneJson), name);
  }

  /// One object from its JSON (as an entry of a scene's "objects"), shown, at `at` when given.
  engine::GameObject& MakeJson(engine::Json object, std::optional<engine::Vec3> at = {}) {
    if (at) object["position"] = {at->x, at->y, at->z};
    size_t first = world().roots().size();
    LoadSceneJson(engine::Json{{"objects", engine::Json::array({std::move(object)})}});
    // The loaded object goes to the end of the roots before its creation calls add any others.
    return *world().roots().at(first);
  }
  /// The same from the object's text.
  engine::GameObject& Make(std::string_view objectJson, std::optional<engine::Vec3> at = {}) {
    return MakeJson(engine::Json::parse(objectJson), at);
  }
  /// The component `T` of a new object built from its JSON.
  template <class T> T& MakeWith(std::string_view objectJson, std::optional<engine::Vec3> at = {}) {
    T* c = Make(objectJson, at).template GetComponent<T>();
    if (!c) throw std::runtime_error("the object has no component of the wanted type");
    return *c;
  }

  /// A template built from its JSON (what a template file holds), for a test that needs one no
  /// data file holds, or an instance of a real one with overrides. Never shown itself.
  engine::GameObject& MakeTemplateJson(const engine::Json& object, std::string_view name = "test template") {
    std::vector<std::string> errors;
    engine::GameObject* t = world().Get<engine::DataLoader>().LoadTemplateText(object.dump(), name, errors);
    if (t) return *t;
    std::string all;
    for (auto& e : errors) all += "\n  " + e;
    throw std::runtime_error("the template does not load:" + all);
  }
  /// The same from the template's text.
  engine::GameObject& MakeTemplate(std::string_view objectJson) { return MakeTemplateJson(engine::Json::parse(objectJson)); }

  /// The battle scene's own sound object (the sound manager with its sources), on its own: its
  /// switches, which belong to the pause panel, stay unbound.
  game::AudioManager& BattleAudio() {
    engine::Json scene = ReadData("scenes/battle.json");
    for (engine::Json& o : scene["objects"]) {
      if (!o.contains("components")) continue;
      for (engine::Json& c : o["components"]) {
        if (c["type"] != "AudioManager") continue;
        const std::string inside = "#" + o["name"].get<std::string>() + "/";
        for (auto it = c.begin(); it != c.end();) {
          bool outside = it->is_string() && it->get<std::string>().rfind("#", 0) == 0 &&
                         it->get<std::string>().rfind(inside, 0) != 0;
          it = outside ? c.erase(it) : std::next(it);
        }
        LoadSceneJson(engine::Json{{"objects", engine::Json::array({o})}}, "scenes/battle.json (its sound object)");
        return *game::AudioManager::instance;
      }
    }
    throw std::runtime_error("the battle scene has no sound manager");
  }

  /// Number of top-level objects named `name` that are not destroyed.
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::GameObject* o : world_->roots())
      if (o->name == name && !o->isDestroyed()) ++n;
    return n;
  }

  std::filesystem::path dir_;
  std::vector<engine::Log::Line> log_;
  std::unique_ptr<engine::World> world_;
};
