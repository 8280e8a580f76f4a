#pragma once
// A fresh run for game tests: an empty data directory, an empty preference store, the authored
// lists, the silent mixer, a new world, and the log captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/AllCharacterStats.h"
#include "Assets/Scripts/SkillTreeData.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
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
    engine::Prefs::ResetForTests();
    game::AllCharacterStats::ResetToAuthored();
    game::SkillTreeData::ResetToAuthored();
    engine::Mixer::Init(true);
    engine::Haptics::Init(true);
    engine::Haptics::ClearPlayed();
    engine::Log::StartCapture(&log_);
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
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

  std::filesystem::path dir_;
  std::vector<engine::Log::Line> log_;
  std::unique_ptr<engine::World> world_;
};
