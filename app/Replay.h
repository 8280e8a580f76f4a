#pragma once
// Exact replays. A recording holds what makes a run: the seed, the start scene, the screen size, a
// digest of the authored data, the save files as they were at the start, and for every frame its
// real frame time, what the app's lifecycle did to it (paused; a pause or the back key the scene
// was told of) and the pointer events queued before it. Nothing
// else feeds the simulation (the bot draws from its own source, not the game's), so playing the
// frames back gives the same game, frame for frame, headless or in a window.
//
// The file is text: a JSON header line, one line per frame ("f DT [p] [P] [b] [d|m|u X Y]..."), the run's
// final report ("result {...}") and "end FRAMES CHECKSUM", the checksum covering every byte before
// that line, so a cut or edited file is told apart from a good one.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

namespace app {

/// The replay format this build writes and plays.
constexpr int kReplayVersion = 1;

/// What a recording holds besides its frames.
struct ReplayHeader {
  int version = kReplayVersion;              ///< format version of the file
  unsigned long long seed = 0;               ///< seed of the game's shared random source
  std::string scene;                         ///< the start scene as the command line named it ("battle", "2")
  int width = 0, height = 0;                 ///< screen size in pixels at the start
  std::string dataDigest;                    ///< DataDigest of the authored data the run loaded
  std::vector<std::string> arguments;        ///< the recording's command line, for the reader
  std::map<std::string, std::string> save;   ///< the save files (name to content) at the start
};

/// One recorded frame.
struct ReplayFrame {
  float seconds = 0;                          ///< real frame time given to World::Frame
  bool paused = false;                        ///< the app was paused (focus lost, background): "p"
  bool pauseRequest = false;                  ///< the app had just paused: the scene was told ("P")
  bool backKey = false;                       ///< the back key had been pressed ("b")
  std::vector<engine::PointerEvent> events;   ///< pointer events queued before the frame, in order
};

/// Writes a recording while the run goes on: a frame line as each frame ends.
class ReplayWriter {
 public:
  ReplayWriter() = default;
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;
  /// Creates `path` and writes the header; false with a one-line `error`.
  bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  /// A pointer event queued for the coming frame.
  void Event(const engine::PointerEvent& e) { pending_.push_back(e); }
  /// The frame ran with `seconds` of real time and that lifecycle: writes its line with the
  /// events queued for it.
  void EndFrame(float seconds, const ReplayFrame& lifecycle);
  /// Writes the final report and the end line and closes the file; false when a write failed.
  bool Finish(const engine::Json& result, std::string& error);

 private:
  void Write(const std::string& text);
  std::FILE* file_ = nullptr;
  std::vector<engine::PointerEvent> pending_;
  unsigned long long checksum_;
  int frames_ = 0;
  bool failed_ = false;
};

/// Reads a recording. False with a one-line `error` when the file cannot be read, is damaged, or
/// is of another format version.
bool ReadReplay(const std::string& path, ReplayHeader& header, std::vector<ReplayFrame>& frames,
                engine::Json& result, std::string& error);

/// A digest (16 hex digits) of every file under the authored data folder `root`: names and bytes.
std::string DataDigest(const std::string& root);
/// The save files of data directory `dir` (prefs.json, cards.json, ...): name to content.
std::map<std::string, std::string> ReadSaveFiles(const std::string& dir);
/// Writes `files` into `dir` (made if missing); false with `error`.
bool WriteSaveFiles(const std::string& dir, const std::map<std::string, std::string>& files, std::string& error);
/// `report` without the fields only a bot run has (its own counts): what a replay must match.
engine::Json GameResult(const engine::Json& report);

}  // namespace app
