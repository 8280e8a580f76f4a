#pragma once
// The save files of the data directory (the preference store, the saved lists): what a damaged
// file or a failing disk may cost, and one commit for changes that belong together.
//
// - Generations. Every write keeps the file it replaces as "<path>.previous". A file that is
//   damaged (not a regular file, too large, or text its reader refuses) is moved aside (the last
//   kDamagedCopies copies stay, Files.h) and the previous generation is read instead, with a log
//   line; a file read only in part keeps a copy aside and stays.
// - Damage is not an I/O error. A file the system will not read (EIO, EACCES, EMFILE, after
//   retries) is left exactly as it is, and nothing is written over it for the rest of the run:
//   the run goes on in memory, and the next run finds the player's progress where it was.
// - A failed write keeps its text, newer than the disk: later loads of that file in this run read
//   it, and the next write of it tries again. A commit that failed before its journal was written
//   is written again, whole, with the next save of any file of the data directory.
// - One commit. Between a SaveBatch's start and its commit, every save in the data directory is
//   held; the commit first writes all of them into one journal ("save-commit.json", atomically),
//   then each file, then removes the journal. The start of the next run (the first load or save)
//   finishes a journal it finds, so after a crash either every file of the batch is new or none.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What loading a save file found.
enum class SaveLoad {
  Missing,     ///< no file and no previous generation: the caller keeps its defaults
  Loaded,      ///< the file (or this run's newer text of it) was read
  Recovered,   ///< the file was damaged or gone and its previous generation was read
  Damaged,     ///< the file was damaged and no good generation was left: defaults kept
  Unreadable,  ///< the system would not read it: defaults kept, and the file is left alone this run
};

/// What a reader made of a save file's text.
enum class SaveRead {
  Whole,    ///< everything read
  Partly,   ///< read, with parts skipped (the reader logged them)
  Refused,  ///< nothing usable; the reader left its target as it was
};

/// Reads a save file's text into the caller's state; on Refused, `why` says what is wrong.
using SaveReader = std::function<SaveRead(std::string_view text, std::string& why)>;

/// The save files of the data directory (process-wide; main thread only).
class SaveStore {
 public:
  /// Reads the save file at `path` through `reader` (see the top of this file); every decision
  /// about the file is logged under `tag` with its path.
  static SaveLoad Load(const std::string& path, const SaveReader& reader, std::string_view tag = "save");
  /// Replaces the file at `path` with `text`, keeping the old one as its previous generation; held
  /// for the commit inside a SaveBatch. False (logged) when the text is not on disk yet.
  static bool Store(const std::string& path, std::string_view text);
  /// Where the previous generation of `path` is kept: "<path>.previous".
  static std::string PreviousPath(const std::string& path);
  /// The journal of an unfinished commit: DataDir() + "/save-commit.json".
  static std::string JournalPath();
  /// Tests: forgets everything this run knows of the files (held, newer and refused texts), as a
  /// new run would; the files are untouched.
  static void ForgetSession();
};

/// Holds every save in the data directory from its creation to its commit, then writes them as
/// one (see the top of this file). Batches inside a batch join it; the outermost one commits.
class SaveBatch {
 public:
  /// Starts holding saves.
  SaveBatch();
  /// Commits, unless Commit was called.
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
  /// Writes what was held (the outermost batch; an inner one only stops holding). True when all
  /// of it is on disk; false (logged) when none or, after the journal, not all of it yet: the texts
  /// stay newer than the disk and the journal finishes them at the next save or run.
  bool Commit();

 private:
  unsigned session_;
  bool open_ = true;
};

}  // namespace engine
