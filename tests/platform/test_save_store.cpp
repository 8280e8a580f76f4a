// The save files' generations, damaged copies, I/O errors, the commit of several files, and the
// sweeps that crash or fail every file-system step of a save and of a commit in turn.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "platform/device/SaveStore.h"
#include "tests/platform/FaultyIo.h"

namespace fs = std::filesystem;
using namespace engine;
using savetest::FaultyIo;

namespace {

// Gives each test an empty data directory, real file I/O unless it installs a FaultyIo, and a
// captured log. Load goes through a tiny reader, while Put and Contents bypass the store to plant
// and inspect the raw files.
class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test processes running side by side, and the counter separates the
    // tests within one process.
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() / ("throne-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    files::SetDataDir(dir_.string());
    // The store remembers static state about the files of a run, so it has to be cleared before
    // and after each test.
    SaveStore::ForgetSession();
    Log::StartCapture(&log_);
  }
  void TearDown() override {
    // Must come first: the FaultyIo is a local of the test and is already destroyed when a test
    // ends early, so the cleanup below must not go through it.
    files::SetIo(nullptr);
    Log::StopCapture();
    SaveStore::ForgetSession();
    std::error_code ec;
    // The overload with an error code does not throw, so a failed cleanup can't end the test run.
    fs::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A file that is missing or can't be opened reads as an empty string.
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Put(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }

  // The reader of these tests: "v..." is a whole save, "p..." one read in part, anything else damage.
  SaveLoad Load(const std::string& name, std::string* got = nullptr) {
    // The store may offer more than one copy to this reader. Refused text leaves got alone, so got
    // ends up holding the copy that was accepted, or stays as it was.
    return SaveStore::Load(Path(name), [&](std::string_view text, std::string& why) {
      if (text.empty() || (text[0] != 'v' && text[0] != 'p')) {
        why = "not a save";
        return SaveRead::Refused;
      }
      if (got) *got = std::string(text);
      return text[0] == 'v' ? SaveRead::Whole : SaveRead::Partly;
    });
  }
  // A new run: nothing of this one is remembered.
  static void Restart() { SaveStore::ForgetSession(); }
  bool Logged(const std::string& part) const {
    for (const auto& line : log_)
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::vector<Log::Line> log_;
};

// ---- generations and damaged copies ---------------------------------------------------------

TEST_F(SaveStoreTest, EveryWriteKeepsThePreviousGenerationAndDamageFallsBackToIt) {
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v1"));
  EXPECT_FALSE(fs::exists(Path("a.json.previous")));  // nothing was there to keep
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v2"));
  EXPECT_EQ(Contents(Path("a.json")), "v2");
  EXPECT_EQ(Contents(Path("a.json.previous")), "v1");

  Put("a.json", "garbage");
  Restart();
  std::string got;
  log_.clear();
  EXPECT_EQ(Load("a.json", &got), SaveLoad::Recovered);
  EXPECT_EQ(got, "v1");
  EXPECT_TRUE(Logged("read its previous save")) << "the recovery is told";
  EXPECT_EQ(Contents(Path("a.json.corrupt")), "garbage");
  // The damaged file is moved, not copied. With its place empty, the next save has nothing to keep
  // as the previous generation, and the good v1 survives there.
  EXPECT_FALSE(fs::exists(Path("a.json")));

  // The next save does not push the last good generation out.
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v3"));
  EXPECT_EQ(Contents(Path("a.json.previous")), "v1");
}

TEST_F(SaveStoreTest, WhatALoadFindsTable) {
  struct Case {
    const char* what;
    const char* current;   // nullptr: no file
    const char* previous;  // nullptr: no file
    SaveLoad expected;
    const char* got;       // what the reader saw ("" when nothing)
  };
  const Case cases[] = {
      {"nothing: a fresh install", nullptr, nullptr, SaveLoad::Missing, ""},
      {"a good file", "v5", "v4", SaveLoad::Loaded, "v5"},
      {"a crash between the two renames of a save", nullptr, "v4", SaveLoad::Recovered, "v4"},
      {"damaged, with a good previous", "x", "v4", SaveLoad::Recovered, "v4"},
      {"damaged, and no previous", "x", nullptr, SaveLoad::Damaged, ""},
      {"both damaged", "x", "y", SaveLoad::Damaged, ""},
      {"read in part: it stays", "p5", "v4", SaveLoad::Loaded, "p5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Planted directly and not with Store, which would create a previous generation and remember
    // the text for the run.
    if (c.current) Put("a.json", c.current);
    if (c.previous) Put("a.json.previous", c.previous);
    Restart();
    std::string got;
    EXPECT_EQ(Load("a.json", &got), c.expected);
    EXPECT_EQ(got, c.got);
    // A file refused as a whole is moved aside under the .corrupt name, even when no good copy
    // exists to replace it.
    if (c.current && c.current[0] == 'x') {
      EXPECT_EQ(Contents(Path("a.json.corrupt")), c.current);
    }
    if (c.current && c.current[0] == 'p') {
      EXPECT_EQ(Contents(Path("a.json")), c.current);
      EXPECT_EQ(Contents(Path("a.json.corrupt")), c.current) << "a copy of what was skipped is kept";
    }
  }
}

// Seven incidents against a limit of five: the copies shift by one age each time, and the oldest
// two drop out.
TEST_F(SaveStoreTest, TheLastFiveDamagedCopiesAreKeptNewestFirst) {
  for (int incident = 1; incident <= 7; ++incident) {
    Put("a.json", "broken " + std::to_string(incident));
    Restart();
    EXPECT_EQ(Load("a.json"), SaveLoad::Damaged);
  }
  EXPECT_EQ(Contents(Path("a.json.corrupt")), "broken 7");
  // The newest copy has the plain .corrupt name, with number 7. Age 1 holds 7 - 1 = 6, age 2 holds
  // 5, and so on down to the limit, where nothing may exist.
  for (int age = 1; age < files::kDamagedCopies; ++age)
    EXPECT_EQ(Contents(files::DamagedCopyPath(Path("a.json"), age)), "broken " + std::to_string(7 - age)) << age;
  EXPECT_FALSE(fs::exists(files::DamagedCopyPath(Path("a.json"), files::kDamagedCopies)));
}

// ---- what is not a save file ------------------------------------------------------------------

TEST_F(SaveStoreTest, WhatIsNoRegularFileOfSaneSizeIsDamageAndNeverReadOrWaitedOn) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> plant;
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directories(p + "/inner"); }},
      {"a FIFO (opening it would wait for a writer)", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a symlink to /dev/zero (it never ends)", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"a symlink loop", [](const std::string& p) { fs::create_symlink(p, p); }},
      {"a 1 GB file", [](const std::string& p) {
         std::ofstream(p) << "v";
         // The content starts with v, so the reader would accept it. Only the size, 1 << 30 bytes,
         // marks the file as damage.
         fs::resize_file(p, 1ull << 30);  // sparse: no disk space taken
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Put("a.json.previous", "v-last-good");
    c.plant(Path("a.json"));
    Restart();
    std::string got;
    EXPECT_EQ(Load("a.json", &got), SaveLoad::Recovered);
    EXPECT_EQ(got, "v-last-good");
    // symlink_status looks at the directory entry itself. Following the link would judge the
    // target, and a moved link whose target is gone would count as missing.
    EXPECT_TRUE(fs::symlink_status(Path("a.json.corrupt")).type() != fs::file_type::not_found) << "moved aside";
    EXPECT_FALSE(fs::exists(fs::symlink_status(Path("a.json"))));
    // Whatever stood at the path must not block later saves.
    ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v-new"));
    EXPECT_EQ(Contents(Path("a.json")), "v-new");
  }
}

TEST_F(SaveStoreTest, TemporaryNamesAreNeverWrittenThroughNorBlockTheSave) {
  // A symlink at the temporary's name must not redirect the write; a directory there must not
  // block every save; a leftover of a crash goes.
  const std::string outside = Path("outside.txt");
  Put("outside.txt", "keep me");
  fs::create_symlink(outside, Path("a.json.tmp"));
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v1"));
  EXPECT_EQ(Contents(outside), "keep me");
  EXPECT_EQ(Contents(Path("a.json")), "v1");

  // Both the usual temporary name and the first alternative are taken by directories, so the save
  // has to go on to yet another name. It must leave the directories in place.
  fs::create_directories(Path("a.json.tmp/inside"));
  fs::create_directories(Path("a.json.tmp.1"));
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v2"));
  EXPECT_EQ(Contents(Path("a.json")), "v2");
  EXPECT_TRUE(fs::is_directory(Path("a.json.tmp")));

  fs::remove_all(Path("a.json.tmp"));
  fs::remove_all(Path("a.json.tmp.1"));
  Put("b.json.tmp", "half a save");
  Put("b.json.tmp.3", "another half");
  Restart();
  // Half-written temporaries are never offered as saves: the load reports Missing and removes them
  // on the way.
  EXPECT_EQ(Load("b.json"), SaveLoad::Missing);  // the start of a run clears leftovers
  EXPECT_FALSE(fs::exists(Path("b.json.tmp")));
  EXPECT_FALSE(fs::exists(Path("b.json.tmp.3")));
  EXPECT_TRUE(fs::exists(outside));
}

// ---- I/O errors are not damage ----------------------------------------------------------------

TEST_F(SaveStoreTest, AFileTheSystemWillNotReadIsLeftAloneForTheRun) {
  for (int err : {EIO, EMFILE, EACCES}) {
    SCOPED_TRACE(std::strerror(err));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Put("a.json", "v-progress");
    Restart();
    FaultyIo io;
    // Every open of this path fails, so trying again doesn't help. Compare FailAt, which fails a
    // single step.
    io.FailOpensOf(Path("a.json"), err);
    files::SetIo(&io);
    log_.clear();
    EXPECT_EQ(Load("a.json"), SaveLoad::Unreadable);
    // The save is refused on disk because the file there may hold good progress, but its text is
    // kept for this run.
    EXPECT_FALSE(SaveStore::Store(Path("a.json"), "v-session"));  // never written over in this run
    files::SetIo(nullptr);
    EXPECT_TRUE(Logged(std::strerror(err)));
    EXPECT_EQ(Contents(Path("a.json")), "v-progress");
    EXPECT_FALSE(fs::exists(Path("a.json.corrupt")));
    std::string got;
    // Works from memory even though the disk can be read again. Going back to the file now would
    // undo what the player did in this run.
    EXPECT_EQ(Load("a.json", &got), SaveLoad::Loaded);  // this run: what it saved last
    EXPECT_EQ(got, "v-session");

    Restart();  // the next run finds the progress where it was
    // Forgetting the session drops the kept text, and the untouched file is read normally.
    EXPECT_EQ(Load("a.json", &got), SaveLoad::Loaded);
    EXPECT_EQ(got, "v-progress");
  }
}

TEST_F(SaveStoreTest, ARefusalThatPassesIsRiddenOver) {
  Put("a.json", "v-progress");
  FaultyIo io;
  io.FailAt(0, EMFILE);  // the first open: too many files open, for a moment
  files::SetIo(&io);
  std::string got;
  EXPECT_EQ(Load("a.json", &got), SaveLoad::Loaded);
  EXPECT_EQ(got, "v-progress");
  // Confirms that the error was really met. Otherwise the test would also pass if the load never
  // reached that step.
  EXPECT_TRUE(io.fired());
}

TEST_F(SaveStoreTest, AReadBackThatFailsRightAfterAWriteKeepsTheFileJustWritten) {
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v1"));
  FaultyIo io;
  io.FailOpensOf(Path("a.json"), EIO);
  files::SetIo(&io);
  std::string got;
  // The store knows what it wrote in this run, so a failed read-back is answered from that and is
  // not reported as Unreadable. Later saves to the file stay allowed.
  EXPECT_EQ(Load("a.json", &got), SaveLoad::Loaded);
  EXPECT_EQ(got, "v1");
  files::SetIo(nullptr);
  EXPECT_EQ(Contents(Path("a.json")), "v1");
  EXPECT_FALSE(fs::exists(Path("a.json.corrupt")));
  EXPECT_TRUE(SaveStore::Store(Path("a.json"), "v2"));
}

TEST_F(SaveStoreTest, AFailedWriteIsWhatTheRunReadsUntilTheNextWriteSucceeds) {
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v1"));
  FaultyIo io;
  // The very first step of the write reports a full disk, so nothing of v2 reaches the file.
  io.FailAt(0, ENOSPC);
  files::SetIo(&io);
  EXPECT_FALSE(SaveStore::Store(Path("a.json"), "v2"));
  files::SetIo(nullptr);
  EXPECT_EQ(Contents(Path("a.json")), "v1");
  std::string got;
  EXPECT_EQ(Load("a.json", &got), SaveLoad::Loaded);
  EXPECT_EQ(got, "v2") << "a reload must not undo the change the disk refused";
  // A successful write brings file and memory together again, and the refused v2 is never written.
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v3"));
  EXPECT_EQ(Contents(Path("a.json")), "v3");
}

// ---- commits of several files -----------------------------------------------------------------

TEST_F(SaveStoreTest, ABatchHoldsItsSavesUntilTheOutermostCommit) {
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v1"));
  {
    SaveBatch outer;
    EXPECT_TRUE(SaveStore::Store(Path("a.json"), "v2"));
    {
      SaveBatch inner;
      EXPECT_TRUE(SaveStore::Store(Path("b.json"), "v2"));
      // Succeeds without touching the disk, because an inner commit only hands its saves on to the
      // batch around it.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_EQ(Contents(Path("a.json")), "v1");  // held
    EXPECT_FALSE(fs::exists(Path("b.json")));
    std::string got;
    EXPECT_EQ(Load("b.json", &got), SaveLoad::Loaded);  // the run reads what it saved
    EXPECT_EQ(got, "v2");
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(Contents(Path("a.json")), "v2");
  EXPECT_EQ(Contents(Path("b.json")), "v2");
  EXPECT_EQ(Contents(Path("a.json.previous")), "v1");
  // The journal exists only while a commit is under way. One left behind would be replayed by the
  // next run over newer saves.
  EXPECT_FALSE(fs::exists(SaveStore::JournalPath()));
}

TEST_F(SaveStoreTest, AJournalLeftByACrashIsFinishedByTheNextRun) {
  Put("a.json", "v1");
  Put("b.json", "v1");
  // What a crash right after the journal leaves: the journal, and the files as they were.
  Put("save-commit.json", R"({"files":[{"name":"a.json","text":"v2"},{"name":"b.json","text":"v2"}]})");
  Restart();
  std::string a, b;
  // The first load after a restart completes the whole journal, b.json included, before it reads
  // its own file.
  EXPECT_EQ(Load("a.json", &a), SaveLoad::Loaded);
  EXPECT_EQ(Load("b.json", &b), SaveLoad::Loaded);
  EXPECT_EQ(a + b, "v2v2");
  EXPECT_FALSE(fs::exists(SaveStore::JournalPath()));
  // Finishing a journal keeps generations like an ordinary save does.
  EXPECT_EQ(Contents(Path("a.json.previous")), "v1");
}

TEST_F(SaveStoreTest, ADamagedOrForeignJournalIsSetAsideAndTheFilesStay) {
  // One broken text, two names a journal may not write to, and one with the wrong type for files.
  // Any of them must be refused as a whole.
  const char* journals[] = {
      "{\"files\":[{\"name\":\"a.json\"",                                 // cut short
      R"({"files":[{"name":"../outside.json","text":"v9"}]})",            // outside the data directory
      R"({"files":[{"name":".hidden","text":"v9"}]})",
      R"({"files":"a.json"})",
  };
  for (const char* journal : journals) {
    SCOPED_TRACE(journal);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Put("a.json", "v1");
    Put("save-commit.json", journal);
    Restart();
    std::string a;
    EXPECT_EQ(Load("a.json", &a), SaveLoad::Loaded);
    EXPECT_EQ(a, "v1");
    EXPECT_FALSE(fs::exists(Path("../outside.json")));
    EXPECT_EQ(Contents(Path("save-commit.json.corrupt")), journal);
    // Once the bad journal is out of the way, saving works again in the same run, unlike with a
    // journal that can't be read.
    EXPECT_TRUE(SaveStore::Store(Path("a.json"), "v2"));
  }
}

TEST_F(SaveStoreTest, AnUnreadableJournalMeansNothingIsWrittenInThatRun) {
  Put("a.json", "v1");
  Put("save-commit.json", R"({"files":[{"name":"a.json","text":"v2"}]})");
  Restart();
  FaultyIo io;
  io.FailOpensOf(SaveStore::JournalPath(), EIO);
  files::SetIo(&io);
  std::string a;
  // Loading still works; only writing is held back for the run.
  EXPECT_EQ(Load("a.json", &a), SaveLoad::Loaded);
  EXPECT_FALSE(SaveStore::Store(Path("a.json"), "v3"));  // a later run would replay the journal over it
  files::SetIo(nullptr);
  EXPECT_EQ(Contents(Path("a.json")), "v1");
  Restart();
  // With the journal readable again, the next run finishes the commit and moves a.json from v1 to
  // v2.
  EXPECT_EQ(Load("a.json", &a), SaveLoad::Loaded);
  EXPECT_EQ(a, "v2");
}

// ---- the sweeps -------------------------------------------------------------------------------

// Runs `save` with every step in turn crashing, then failing with each sweep error, each time
// from the disk of `before`; after each, `check` sees the disk as the next run would and must
// find the whole old or the whole new state. Returns the number of steps of one clean run.
int Sweep(const fs::path& dir, const savetest::DirSnapshot& before, const std::function<void()>& save,
          const std::function<void(const std::string& where)>& check) {
  FaultyIo io;
  savetest::RestoreSnapshot(dir, before);
  SaveStore::ForgetSession();
  // Lets every step through and only counts, which gives the range of steps for the loops below.
  io.CountOnly();
  files::SetIo(&io);
  save();
  files::SetIo(nullptr);
  const int steps = io.steps();
  for (int step = 0; step < steps; ++step) {
    // The value 0 is no error code but stands for a crash at that step.
    for (int err : {0, ENOSPC, EIO, EACCES}) {
      const std::string where = "step " + std::to_string(step) + (err ? std::string(" fails: ") + std::strerror(err) : " crashes");
      savetest::RestoreSnapshot(dir, before);
      SaveStore::ForgetSession();
      if (err) io.FailAt(step, err);
      else io.CrashAt(step);
      files::SetIo(&io);
      save();
      // A crashed run ends there, so only the failed one gets a second try. That also checks that
      // a failed save leaves nothing behind that spoils the next.
      if (err) save();  // the run goes on: the next save (or commit) of the same changes
      files::SetIo(nullptr);
      // Each step counted in the clean run has to be reached again, or the case would prove
      // nothing.
      EXPECT_TRUE(io.fired()) << where;
      // Drops the kept texts so that check judges the disk alone. Real file I/O is already back by
      // then.
      SaveStore::ForgetSession();
      check(where);
    }
  }
  return steps;
}

TEST_F(SaveStoreTest, EveryStepOfASaveCrashedOrFailedLeavesTheOldOrTheNewFile) {
  // Two saves, so that a previous generation exists before the sweep. Getting v-old-old back
  // afterwards would mean a whole generation was lost, and the check refuses it.
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v-old-old"));
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v-old"));
  const savetest::DirSnapshot before = savetest::TakeSnapshot(dir_);
  int steps = Sweep(
      dir_, before, [&] { SaveStore::Store(Path("a.json"), "v-new"); },
      [&](const std::string& where) {
        std::string got;
        SaveLoad r = Load("a.json", &got);
        // Recovered is allowed because a crash between the two renames leaves only the previous
        // file, which by then holds v-old.
        EXPECT_TRUE(r == SaveLoad::Loaded || r == SaveLoad::Recovered) << where;
        EXPECT_TRUE(got == "v-old" || got == "v-new") << where << ": " << got;
      });
  // A lower bound on the steps, so the sweep can't pass by hardly testing anything.
  EXPECT_GE(steps, 8);  // create, write, sync, close, stat, two renames, directory sync
}

TEST_F(SaveStoreTest, EveryStepOfACommitCrashedOrFailedLeavesAllOldOrAllNew) {
  ASSERT_TRUE(SaveStore::Store(Path("a.json"), "v-old"));
  ASSERT_TRUE(SaveStore::Store(Path("b.json"), "v-old"));
  // With three files, a stop in the middle could leave some new and some old, which is the mixture
  // this test rules out.
  ASSERT_TRUE(SaveStore::Store(Path("c.json"), "v-old"));
  const savetest::DirSnapshot before = savetest::TakeSnapshot(dir_);
  Sweep(
      dir_, before,
      [&] {
        SaveBatch batch;
        SaveStore::Store(Path("a.json"), "v-new");
        SaveStore::Store(Path("b.json"), "v-new");
        SaveStore::Store(Path("c.json"), "v-new");
        // Nothing reaches the files before this call. A crash before the journal is complete
        // leaves all three old, and one after it is finished by the loads in the check.
        batch.Commit();
      },
      [&](const std::string& where) {
        std::string a, b, c;
        Load("a.json", &a);
        Load("b.json", &b);
        Load("c.json", &c);
        // Comparing the files with each other finds a mixed state, and the next line also excludes
        // three equal but wrong or empty results.
        EXPECT_TRUE(a == b && b == c) << where << ": " << a << " " << b << " " << c;
        EXPECT_TRUE(a == "v-old" || a == "v-new") << where << ": " << a;
      });
}

}  // namespace
