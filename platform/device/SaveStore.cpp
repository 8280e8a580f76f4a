#include "platform/device/SaveStore.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/device/Files.h"

namespace engine {
namespace {

constexpr const char* kTag = "save";
constexpr const char* kJournalName = "save-commit.json";
// A refused read is tried again this often before the file is taken as unreadable: EINTR,
// EAGAIN and a passing EMFILE are gone by then.
constexpr int kReadAttempts = 3;

struct PathState {
  std::optional<std::string> known;  // the text last read from or written to the file in this run
  std::optional<std::string> newer;  // held for a commit, or a failed write: newer than the disk
  bool leftAlone = false;            // could not be read (or kept aside): never written this run
  bool warned = false;               // the refusal to write it was logged
};

struct Session {
  unsigned id = 0;
  std::string dir;
  bool started = false;
  bool readOnly = false;  // the journal could not be read: no file is written in this run
  bool journalFile = false;  // a journal is on disk and must go once its files are written
  std::vector<std::pair<std::string, std::string>> journal;  // its files not written yet: path, text
  std::map<std::string, PathState> paths;
  int batchDepth = 0;
  std::vector<std::string> held;  // paths the open batch holds, in the order first held
  // Paths of a commit that failed before its journal was on disk: written only all together.
  std::vector<std::string> unfinished;
};

unsigned gNextSession = 1;

Session& Raw() {
  static Session s;
  return s;
}

void Reset(Session& s) {
  s = Session{};
  s.id = gNextSession++;
  s.dir = files::DataDir();
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

files::ReadStatus ReadWithRetries(const std::string& path, std::string& out, std::string& error) {
  files::ReadStatus r = files::ReadStatus::Failed;
  for (int i = 0; i < kReadAttempts && r == files::ReadStatus::Failed; ++i) r = files::ReadFile(path, out, &error);
  return r;
}

bool WriteGeneration(const std::string& path, std::string_view text) {
  const std::string previous = SaveStore::PreviousPath(path);
  return files::WriteTextAtomic(path, text, &previous);
}

void LeaveAlone(PathState& p, std::string_view tag, const std::string& why) {
  p.leftAlone = true;
  Log::Error(tag, "{0}; it is left as it is, and nothing is written over it in this run", why);
}

// Writes the journal's files that are not written yet, then removes the journal. `verifyDisk`
// (the start of a run) compares each file with its text first, so a file written before the
// crash does not push its previous generation out a second time.
bool FinishJournal(Session& s, bool verifyDisk) {
  while (!s.journal.empty()) {
    auto [path, text] = s.journal.front();
    PathState& p = s.paths[path];
    bool same = p.known && *p.known == text;
    if (verifyDisk) {
      std::string now;
      same = files::ReadFile(path, now) == files::ReadStatus::Ok && now == text;
    }
    if (!same && !WriteGeneration(path, text)) {
      // What is left stays newer than the disk; a later write of the same file holds a newer text still.
      for (auto& [left, leftText] : s.journal)
        if (!s.paths[left].newer) s.paths[left].newer = leftText;
      Log::Error(kTag, "{0}: not written yet; the commit is finished at the next save or start", path);
      return false;
    }
    p.known = text;
    if (p.newer && *p.newer == text) p.newer.reset();
    s.journal.erase(s.journal.begin());
  }
  if (s.journalFile) {
    const std::string journal = SaveStore::JournalPath();
    if (files::CurrentIo().Unlink(journal.c_str()) != 0 && errno != ENOENT) {
      // A journal left behind would write its files again over later saves: nothing is
      // written until it is gone.
      Log::Error(kTag, "{0}: cannot remove the finished commit: {1}", journal, std::strerror(errno));
      return false;
    }
    s.journalFile = false;
  }
  return true;
}

// The journal: {"files": [{"name": "prefs.json", "text": "..."}, ...]}, names plain file names
// of the data directory.
bool ParseJournal(const Session& s, std::string_view text, std::vector<std::pair<std::string, std::string>>& out,
                  std::string& why) {
  Json doc;
  if (!ParseJson(text, "", doc, why)) return false;
  if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) {
    why = "not a commit journal";
    return false;
  }
  for (const Json& f : doc["files"]) {
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string() || !f.contains("text") || !f["text"].is_string()) {
      why = "a journal entry without a name and a text";
      return false;
    }
    const std::string name = f["name"].get<std::string>();
    if (name.empty() || name.size() > 255 || name[0] == '.' || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
      why = "the journal names '" + name + "', not a file of the data directory";
      return false;
    }
    out.emplace_back(s.dir + "/" + name, f["text"].get<std::string>());
  }
  return true;
}

// The start of a run in this data directory: leftovers of interrupted writes go, an unfinished
// commit is finished.
void Start(Session& s) {
  if (s.started) return;
  s.started = true;
  files::RemoveStaleTemporaries(s.dir);
  const std::string journal = SaveStore::JournalPath();
  std::string text, error;
  switch (ReadWithRetries(journal, text, error)) {
    case files::ReadStatus::Missing:
      return;
    case files::ReadStatus::Failed:
      s.readOnly = true;
      Log::Error(kTag, "{0}; no save file is written in this run, so that the unfinished commit stays whole", error);
      return;
    case files::ReadStatus::NotAFile:
    case files::ReadStatus::TooLarge:
      break;
    case files::ReadStatus::Ok: {
      std::vector<std::pair<std::string, std::string>> entries;
      if (!ParseJournal(s, text, entries, error)) {
        error = journal + ": " + error;
        break;
      }
      Log::Warning(kTag, "{0}: finishing the commit of {1} files that an earlier run left unfinished", journal,
                   entries.size());
      s.journal = std::move(entries);
      s.journalFile = true;
      FinishJournal(s, true);
      return;
    }
  }
  // A damaged journal was never a finished commit (it is written whole or not at all).
  Log::Error(kTag, "{0}; set aside, the files stay as they are", error);
  if (!files::MoveAside(journal)) s.readOnly = true;
}

Session& Current() {
  Session& s = Raw();
  if (s.id == 0 || s.dir != files::DataDir()) Reset(s);
  Start(s);
  return s;
}

bool WriteAll(Session& s, const std::vector<std::string>& paths);

bool WriteNow(Session& s, const std::string& path, std::string_view text) {
  PathState& p = s.paths[path];
  p.newer = std::string(text);
  // A commit that did not reach the disk is written with this save, all of it or none.
  if (!s.unfinished.empty() && ParentOf(path) == s.dir) {
    std::vector<std::string> paths = s.unfinished;
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    return WriteAll(s, paths);
  }
  if (s.readOnly || p.leftAlone) {
    if (!p.warned) Log::Error(kTag, "{0}: not saved in this run (see above); the change is kept in memory", path);
    p.warned = true;
    return false;
  }
  if ((s.journalFile || !s.journal.empty()) && !FinishJournal(s, false)) return false;
  if (!WriteGeneration(path, text)) return false;
  p.newer.reset();
  p.known = std::string(text);
  return true;
}

// Writes the newer texts of `paths` as one commit: the journal first, then each file.
bool WriteAll(Session& s, const std::vector<std::string>& paths) {
  s.unfinished.clear();
  if (paths.size() == 1) {
    // A copy: WriteNow replaces the newer text, which would free what a view of it shows.
    const std::string text = *s.paths[paths[0]].newer;
    return WriteNow(s, paths[0], text);
  }
  auto keepForLater = [&] {
    s.unfinished = paths;
    return false;
  };
  for (const std::string& path : paths) {
    if (s.readOnly || s.paths[path].leftAlone) {
      Log::Error(kTag, "{0}: left alone in this run, so the {1} files saved with it are kept in memory only", path,
                 paths.size() - 1);
      return keepForLater();
    }
  }
  if ((s.journalFile || !s.journal.empty()) && !FinishJournal(s, false)) return keepForLater();
  std::vector<std::pair<std::string, std::string>> batch;
  Json doc = {{"files", Json::array()}};
  for (const std::string& path : paths) {
    const std::string& text = *s.paths[path].newer;
    batch.emplace_back(path, text);
    doc["files"].push_back({{"name", path.substr(s.dir.size() + 1)}, {"text", text}});
  }
  if (!files::WriteTextAtomic(SaveStore::JournalPath(), doc.dump())) {
    Log::Error(kTag, "the commit of {0} files is not written; they are kept in memory and written with the next save",
               paths.size());
    return keepForLater();
  }
  // From here the commit is decided: what is not written now, the journal finishes.
  s.journal = std::move(batch);
  s.journalFile = true;
  return FinishJournal(s, false);
}

bool CommitHeld(Session& s) {
  std::vector<std::string> paths = s.unfinished;
  for (const std::string& path : s.held)
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  s.held.clear();
  if (paths.empty()) return true;
  return WriteAll(s, paths);
}

}  // namespace

std::string SaveStore::PreviousPath(const std::string& path) { return path + ".previous"; }
std::string SaveStore::JournalPath() { return files::DataDir() + "/" + kJournalName; }
void SaveStore::ForgetSession() { Reset(Raw()); }

SaveLoad SaveStore::Load(const std::string& path, const SaveReader& reader, std::string_view tag) {
  Session& s = Current();
  PathState& p = s.paths[path];
  std::string why;
  if (p.newer) {
    reader(*p.newer, why);  // what this run saved last is what the file holds next
    return SaveLoad::Loaded;
  }

  // The previous generation, when the file is gone or damaged.
  auto fromPrevious = [&](bool damaged) {
    const std::string previous = PreviousPath(path);
    std::string text, error;
    files::ReadStatus r = ReadWithRetries(previous, text, error);
    if (r == files::ReadStatus::Missing) return damaged ? SaveLoad::Damaged : SaveLoad::Missing;
    if (r == files::ReadStatus::Failed) {
      LeaveAlone(p, tag, error);
      return SaveLoad::Unreadable;
    }
    if (r == files::ReadStatus::Ok && reader(text, error) != SaveRead::Refused) {
      Log::Warning(tag, "{0}: {1}; read its previous save {2} instead", path, damaged ? "damaged" : "missing", previous);
      return SaveLoad::Recovered;
    }
    Log::Error(tag, "{0}: {1}", previous, error);
    files::MoveAside(previous);
    return SaveLoad::Damaged;
  };
  auto damaged = [&](const std::string& what) {
    Log::Error(tag, "{0}; moving it aside", what);
    if (!files::MoveAside(path)) {
      // Kept where it is, it must not be written over either.
      LeaveAlone(p, tag, path + ": cannot be moved aside");
    }
    return fromPrevious(true);
  };

  std::string text, error;
  switch (ReadWithRetries(path, text, error)) {
    case files::ReadStatus::Missing:
      return fromPrevious(false);
    case files::ReadStatus::NotAFile:
    case files::ReadStatus::TooLarge:
      return damaged(error);
    case files::ReadStatus::Failed:
      if (p.known) {
        // Written or read in this run already: the system's refusal is no news about the file.
        Log::Warning(tag, "{0}; reading what this run last read or wrote of it", error);
        reader(*p.known, why);
        return SaveLoad::Loaded;
      }
      LeaveAlone(p, tag, error);
      return SaveLoad::Unreadable;
    case files::ReadStatus::Ok:
      break;
  }
  switch (reader(text, why)) {
    case SaveRead::Whole:
      p.known = text;
      return SaveLoad::Loaded;
    case SaveRead::Partly:
      p.known = text;
      Log::Warning(tag, "{0}: read in part; the rest is kept", path);
      files::KeepCopyAside(path, text);
      return SaveLoad::Loaded;
    case SaveRead::Refused:
      break;
  }
  return damaged(path + ": " + why);
}

bool SaveStore::Store(const std::string& path, std::string_view text) {
  Session& s = Current();
  if (s.batchDepth > 0 && ParentOf(path) == s.dir) {
    PathState& p = s.paths[path];
    if (std::find(s.held.begin(), s.held.end(), path) == s.held.end()) s.held.push_back(path);
    p.newer = std::string(text);
    return true;
  }
  return WriteNow(s, path, text);
}

SaveBatch::SaveBatch() {
  Session& s = Current();
  session_ = s.id;
  ++s.batchDepth;
}

SaveBatch::~SaveBatch() {
  if (open_) Commit();
}

bool SaveBatch::Commit() {
  if (!open_) return true;
  open_ = false;
  Session& s = Raw();
  if (s.id != session_ || s.dir != files::DataDir()) return false;  // that run's state is gone (tests)
  if (--s.batchDepth > 0) return true;
  return CommitHeld(s);
}

}  // namespace engine
