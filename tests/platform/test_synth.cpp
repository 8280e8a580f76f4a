/*
 * Tests the path from a JSON sound description to samples and on to a WAV file. Small builders
 * make descriptions in code, Synthesize turns them into a Pcm, and the checks measure that Pcm by
 * loudness, zero crossings and peak instead of comparing it with stored audio. The parsing tests
 * pin the start of the error messages and the rule that a failed parse or load leaves its output
 * alone. The game's own sound files go through the same measurements. Tests that expect log lines
 * capture them into a local vector and stop the capture before checking it.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

using engine::Envelope;
using engine::Log;
using engine::MusicTrack;
using engine::Pcm;
using engine::SoundDesc;
using engine::SoundLayer;
using engine::Waveform;
using nlohmann::json;

namespace {

const std::string kAudioDir = std::string(THRONE_SOURCE_DIR) + "/data/audio";
// The highest level a mix may reach, 31128.65 in sample units. Peaks are compared with its
// ceiling, 31129, because a sample rounded to a whole number can land just above the exact value.
constexpr double kLimit = 0.95 * 32767.0;

// Turns a time into the nearest sample index, clamped to the end, so a window that runs past the
// sound is cut short and does not read outside it. At 44100 Hz, 0.25 s is index 11025. Times must
// not be negative: the cast to size_t would wrap and the clamp would give the end.
size_t At(const Pcm& p, double seconds) {
  return std::min(p.samples.size(), static_cast<size_t>(std::llround(seconds * p.sampleRate)));
}

// RMS over [from, to) seconds, as a share of full scale.
double Rms(const Pcm& p, double from, double to) {
  size_t a = At(p, from), b = At(p, to);
  // A window with no samples, such as one wholly past the end, counts as silence and avoids a
  // division by zero.
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += double(p.samples[i]) * p.samples[i];
  return std::sqrt(sum / double(b - a)) / 32767.0;
}

// Sign changes per second over [from, to): about twice the pitch of a clean tone.
double CrossingsPerSecond(const Pcm& p, double from, double to) {
  // Zero counts as positive, so digital silence gives no crossings. The window must hold samples,
  // because the rate divides by its length; 88 sign changes in 0.1 s give 880 a second.
  size_t a = At(p, from), b = At(p, to);
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += (p.samples[i - 1] < 0) != (p.samples[i] < 0);
  return crossings / (double(b - a) / p.sampleRate);
}

// Samples are widened to int before abs, so -32768 has a positive counterpart. An empty sound has
// peak 0.
int Peak(const Pcm& p) {
  int peak = 0;
  for (int16_t s : p.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

// Builds a nearly flat tone: 2 ms of attack, no decay, full sustain and 2 ms of release, so a
// window inside it measures the wave and not the envelope. An end frequency of 0 means no sweep.
// The release follows the duration, which makes the sound 2 ms longer than asked.
SoundLayer Tone(Waveform wave, float from, float to, float duration) {
  SoundLayer l;
  l.wave = wave;
  l.startFreq = from;
  l.endFreq = to;
  l.duration = duration;
  l.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.002f};
  return l;
}

SoundDesc OneLayer(const SoundLayer& l) {
  SoundDesc d;
  d.layers.push_back(l);
  return d;
}

// A loop of one track; 120 bpm, so one beat is 0.5 s.
SoundDesc Loop(const std::string& notes, float stepBeats, float loopBeats, Waveform wave = Waveform::Sine) {
  SoundDesc d;
  d.bpm = 120;
  d.loopBeats = loopBeats;
  MusicTrack t;
  t.instrument.wave = wave;
  t.instrument.envelope = Envelope{0.005f, 0.0f, 1.0f, 0.01f};
  t.stepBeats = stepBeats;
  t.gate = 1.0f;
  std::string text = notes, token;
  // Running one past the last character lets the end of the text close the final token as a space
  // would. Empty tokens are dropped, so double spaces add no steps. Unlike ParseSound, this
  // splitter would keep a "|" as a step, so the patterns passed in have no bar marks.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      if (!token.empty()) t.notes.push_back(token);
      token.clear();
    } else {
      token += text[i];
    }
  }
  d.tracks.push_back(t);
  return d;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("throne_synth_" + name)).string();
}

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// the caller loads it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// ----------------------------------------------------------------------------------------------
// The game's own sound files.

struct Cue {
  float minSeconds, maxSeconds;
};

// Holds the allowed length of the cues the game must have, both bounds included. The table is
// built at the first call and shared afterwards. A name listed here without a file fails the test
// below; a file not listed is still checked, against a wide range.
const std::map<std::string, Cue>& Cues() {
  static const std::map<std::string, Cue> cues = {
      {"bow_stretch", {0.4f, 0.8f}},  {"shoot", {0.1f, 0.5f}},         {"enemy_death", {0.3f, 1.0f}},
      {"fire_attack", {0.3f, 1.0f}},  {"fire_death", {0.4f, 1.5f}},    {"popup", {0.1f, 0.6f}},
      {"hit", {0.05f, 0.4f}},         {"win", {1.5f, 2.6f}},           {"lose", {1.5f, 2.6f}},
      {"card_tap", {0.05f, 0.4f}},    {"card_appear", {0.2f, 0.9f}},   {"card_merge", {0.4f, 1.5f}},
      {"tower_hit", {0.2f, 1.0f}},    {"flying_hit", {0.1f, 0.6f}},    {"click", {0.02f, 0.2f}},
      {"to_demon", {0.8f, 2.5f}},     {"back_to_human", {0.6f, 2.0f}}, {"music_battle", {16.0f, 32.0f}},
  };
  return cues;
}

// Checks in both directions: the files found are measured against the table, then the table is
// checked against the files found.
TEST(SoundFiles, EveryCueExistsAndSoundsRight) {
  std::map<std::string, bool> seen;
  for (const auto& entry : std::filesystem::directory_iterator(kAudioDir)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(engine::LoadSoundFile(entry.path().string(), pcm, error)) << error;
    seen[name] = true;
    auto cue = Cues().find(name);
    Cue range = cue != Cues().end() ? cue->second : Cue{0.02f, 32.0f};
    EXPECT_GE(pcm.Seconds(), range.minSeconds);
    EXPECT_LE(pcm.Seconds(), range.maxSeconds);
    EXPECT_GT(Rms(pcm, 0, pcm.Seconds()), 0.02) << "too quiet to hear over the music";
    EXPECT_LE(Peak(pcm), std::ceil(kLimit));
  }
  // Indexing with a name that was not found inserts false, which is what reports the missing cue.
  for (const auto& [name, cue] : Cues()) EXPECT_TRUE(seen[name]) << "missing data/audio/" << name << ".json";
}

TEST(SoundFiles, BattleMusicLoopsOnTheBeatWithoutAClick) {
  const std::string path = kAudioDir + "/music_battle.json";
  std::ifstream in(path);
  SoundDesc desc;
  std::string error;
  ASSERT_TRUE(engine::ParseSound(json::parse(in), desc, error)) << error;
  // Parses and synthesises in two steps, where LoadSoundFile would do both, because the expected
  // length below is worked out from the description's own loopBeats and bpm.
  Pcm pcm = engine::Synthesize(desc);
  ASSERT_FALSE(pcm.samples.empty());
  // Whole beats long, so the loop restarts on the beat.
  EXPECT_EQ(pcm.samples.size(), size_t(std::llround(desc.loopBeats * 60.0 / desc.bpm * pcm.sampleRate)));

  // The jump from the last sample back to the first must look like any ordinary step inside.
  std::vector<int> steps;
  for (size_t i = 1; i < pcm.samples.size(); ++i) steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 1]));
  // Puts the 99.9th percentile step at its place without sorting the rest: of 1,000,000 steps it
  // is the one at index 999000. Measuring the seam against this and not against the largest step
  // keeps a few sharp attacks from hiding a click.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
  int ordinary = steps[steps.size() * 999 / 1000];
  EXPECT_LE(std::abs(pcm.samples.back() - pcm.samples.front()), ordinary);
  // And the loudness does not drop or jump across the seam.
  double end = Rms(pcm, pcm.Seconds() - 0.25, pcm.Seconds());
  double start = Rms(pcm, 0, 0.25);
  EXPECT_GT(start, 0.02);
  EXPECT_GT(end, 0.02);
}

// ----------------------------------------------------------------------------------------------
// Parsing.

TEST(ParseSound, ReadsEveryField) {
  json j = json::parse(R"({
    "about": "test", "volume": 0.5, "normalize": false, "seed": 77, "bpm": 90, "loopBeats": 8,
    "layers": [{"wave": "square", "startFreq": "A4", "endFreq": 110, "start": 0.25, "duration": 0.75,
                "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.3, "release": 0.4},
                "volume": 2, "vibratoRate": 6, "vibratoDepth": 0.5, "lowPass": 3000, "highPass": 100,
                "noise": 0.25, "crackle": 0.5, "drive": 3, "duty": 0.25}],
    "tracks": [{"instrument": {"wave": "saw", "startFreq": 60}, "stepBeats": 1, "gate": 0.5,
                "notes": ["A3 ~ | - x", "C#4+E4 - - -"]}]
  })");
  SoundDesc d;
  std::string error;
  ASSERT_TRUE(engine::ParseSound(j, d, error)) << error;
  EXPECT_EQ(d.about, "test");
  EXPECT_FLOAT_EQ(d.volume, 0.5f);
  EXPECT_FALSE(d.normalize);
  EXPECT_EQ(d.seed, 77u);
  EXPECT_FLOAT_EQ(d.bpm, 90);
  EXPECT_FLOAT_EQ(d.loopBeats, 8);
  ASSERT_EQ(d.layers.size(), 1u);
  const SoundLayer& l = d.layers[0];
  EXPECT_EQ(l.wave, Waveform::Square);
  // A frequency may be a note name or a plain number. The name goes through a calculation, hence
  // the tolerance, while endFreq is read straight from 110.
  EXPECT_NEAR(l.startFreq, 440.0f, 0.01f);
  EXPECT_FLOAT_EQ(l.endFreq, 110);
  EXPECT_FLOAT_EQ(l.start, 0.25f);
  EXPECT_FLOAT_EQ(l.duration, 0.75f);
  EXPECT_FLOAT_EQ(l.envelope.attack, 0.1f);
  EXPECT_FLOAT_EQ(l.envelope.decay, 0.2f);
  EXPECT_FLOAT_EQ(l.envelope.sustain, 0.3f);
  EXPECT_FLOAT_EQ(l.envelope.release, 0.4f);
  EXPECT_FLOAT_EQ(l.volume, 2);
  EXPECT_FLOAT_EQ(l.vibratoRate, 6);
  EXPECT_FLOAT_EQ(l.vibratoDepth, 0.5f);
  EXPECT_FLOAT_EQ(l.lowPass, 3000);
  EXPECT_FLOAT_EQ(l.highPass, 100);
  EXPECT_FLOAT_EQ(l.noise, 0.25f);
  EXPECT_FLOAT_EQ(l.crackle, 0.5f);
  EXPECT_FLOAT_EQ(l.drive, 3);
  EXPECT_FLOAT_EQ(l.duty, 0.25f);
  ASSERT_EQ(d.tracks.size(), 1u);
  EXPECT_EQ(d.tracks[0].instrument.wave, Waveform::Saw);
  EXPECT_FLOAT_EQ(d.tracks[0].instrument.startFreq, 60);
  EXPECT_FLOAT_EQ(d.tracks[0].stepBeats, 1);
  EXPECT_FLOAT_EQ(d.tracks[0].gate, 0.5f);
  // The two strings of the array are joined into one pattern. The bar mark "|" is dropped and
  // takes no time, and a chord stays one step. That leaves 8 steps of 1 beat, which fill the
  // 8-beat loop.
  EXPECT_EQ(d.tracks[0].notes, (std::vector<std::string>{"A3", "~", "-", "x", "C#4+E4", "-", "-", "-"}));
}

TEST(ParseSound, ErrorsNameTheField) {
  struct Case {
    const char* json;
    const char* error;  // expected start of the message
  };
  // Errors start with the path to the field, with indexes from 0. Bar marks are not counted as
  // steps: in "A4 ~ | H2 -" the bad one is step 2. A pattern has to fit the loop a whole number of
  // times: "A4 - -" is 3 steps of the default 0.5 beats, and 1.5 does not divide 4. A "~" needs a
  // sounding note before it, so one after a rest is refused too.
  const Case cases[] = {
      {R"([])", "expected an object, got an array"},
      {R"({"layers": []})", "/layers: a sound needs at least one layer or track"},
      {R"({"layers": {}})", "/layers: expected an array"},
      {R"({"layers": [{"duration": 0}]})", "/layers/0/duration: must be above 0"},
      {R"({"layers": [{"duration": -1}]})", "/layers/0/duration: must be above 0"},
      {R"({"layers": [{"wave": "pulse"}]})", "/layers/0/wave: unknown wave 'pulse' (one of:"},
      {R"({"layers": [{}, {"envelope": {"sustain": 1.5}}]})", "/layers/1/envelope/sustain: must be between 0 and 1"},
      {R"({"layers": [{"envelope": {"hold": 1}}]})", "/layers/0/envelope: unknown member 'hold'"},
      {R"({"layers": [{"atack": 0.1}]})", "/layers/0: unknown member 'atack'"},
      {R"({"layers": [{"startFreq": "H4"}]})", "/layers/0/startFreq: \"H4\" is not a note name"},
      {R"({"layers": [{"startFreq": 0}]})", "/layers/0/startFreq: must be above 0"},
      {R"({"layers": [{"volume": "loud"}]})", "/layers/0/volume: expected a number"},
      {R"({"layers": [{"lowPass": 500, "highPass": 2000}]})", "/layers/0/highPass: must be below lowPass"},
      {R"({"layers": [{"wave": "noise", "startFreq": 0, "endFreq": 500}]})", "/layers/0/endFreq: a sweep needs startFreq above 0"},
      {R"({"layers": [{"duty": 1}]})", "/layers/0/duty: must be between 0.05 and 0.95"},
      {R"({"layers": [{}], "seed": -1})", "/seed: integer -1 is out of range"},
      {R"({"layers": [{}], "normalize": 1})", "/normalize: expected true or false"},
      {R"({"layers": [{}], "volume": 2})", "/volume: must be between 0 and 1"},
      {R"({"tracks": [{"notes": "A4"}]})", "/loopBeats: tracks need a loop length above 0"},
      {R"({"loopBeats": 4, "bpm": 0, "tracks": [{"notes": "A4"}]})", "/bpm: must be above 0"},
      {R"({"loopBeats": 4, "tracks": [{}]})", "/tracks/0: needs \"notes\""},
      {R"({"loopBeats": 4, "tracks": [{"notes": ""}]})", "/tracks/0/notes: needs at least one step"},
      {R"({"loopBeats": 4, "tracks": [{"notes": ["A4", 3]}]})", "/tracks/0/notes/1: expected a string"},
      {R"({"loopBeats": 4, "tracks": [{"notes": "A4 ~ | H2 -"}]})", "/tracks/0/notes/2: \"H2\" is not a step"},
      {R"({"loopBeats": 4, "tracks": [{"notes": "A4 C4+Q4"}]})", "/tracks/0/notes/1: \"C4+Q4\" is not a step"},
      {R"({"loopBeats": 4, "tracks": [{"notes": "~ A4"}]})", "/tracks/0/notes/0: \"~\" needs a note before it"},
      {R"({"loopBeats": 4, "tracks": [{"notes": "A4 - ~ -"}]})", "/tracks/0/notes/2: \"~\" needs a note before it"},
      {R"({"loopBeats": 4, "tracks": [{"notes": "A4 - -"}]})", "/tracks/0/notes: pattern of 1.5 beats does not fit"},
      {R"({"loopBeats": 1, "tracks": [{"notes": "A4 - - -"}]})", "/tracks/0/notes: pattern of 2 beats does not fit"},
      {R"({"loopBeats": 4, "tracks": [{"gate": 0, "notes": "A4"}]})", "/tracks/0/gate: must be above 0"},
      {R"({"loopBeats": 4, "tracks": [{"instrument": {"duration": 1}, "notes": "A4"}]})",
       "/tracks/0/instrument/duration: instruments take their timing from the steps"},
      {R"({"loopBeats": 4, "tracks": [{"instrument": {"envelope": {"release": -1}}, "notes": "A4"}]})",
       "/tracks/0/instrument/envelope/release: must be between"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    SoundDesc d;
    d.about = "untouched";
    std::string error;
    EXPECT_FALSE(engine::ParseSound(json::parse(c.json), d, error));
    // rfind from position 0 matches only at the start, so a case can give the beginning of a
    // message and leave its tail open.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    EXPECT_EQ(d.about, "untouched") << "a failed parse must not half-fill the output";
  }
}

TEST(ParseSound, NoteNamesMapToEqualTemperament) {
  // Notes are counted in semitones from A4 = 440 Hz: C4 is nine below, 440 * 2^(-9/12) = 261.626.
  // The tolerance is 0.01 % of the pitch, far finer than a semitone of about 6 %, so a note that
  // is off by one cannot pass.
  const std::pair<const char*, float> good[] = {
      {"A4", 440.0f}, {"A3", 220.0f}, {"C4", 261.626f}, {"C#4", 277.183f},
      {"Bb3", 233.082f}, {"A0", 27.5f}, {"C-1", 8.1758f}, {"G9", 12543.85f},
  };
  for (auto [name, hz] : good) {
    float got = 0;
    EXPECT_TRUE(engine::NoteFrequency(name, got)) << name;
    EXPECT_NEAR(got, hz, hz * 1e-4f) << name;
  }
  // Letters must be upper case, the octave is required and nothing may follow it. G9 is accepted
  // above and G#9, one semitone higher, is refused, which fixes the top of the range.
  for (const char* bad : {"", "A", "H4", "a4", "C#", "A4x", "A10", "#4", "G#9"}) {
    float got = -1;
    EXPECT_FALSE(engine::NoteFrequency(bad, got)) << bad;
  }
}

TEST(LoadSoundFile, ErrorsNameTheFileAndAreLogged) {
  const std::string missing = TempPath("missing.json");
  const std::string broken = TempPath("broken.json");
  const std::string badField = TempPath("bad_field.json");
  // Clears a leftover from an earlier run, so that the first case really meets a missing file.
  std::filesystem::remove(missing);
  WriteText(broken, "{\"layers\": [");
  WriteText(badField, R"({"layers": [{"duration": 0}]})");
  const std::pair<std::string, std::string> cases[] = {
      {missing, missing + ": No such file or directory"},
      {broken, broken + ": not valid JSON"},
      {badField, badField + ": /layers/0/duration: must be above 0"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    std::vector<Log::Line> lines;
    Log::StartCapture(&lines);
    Pcm pcm;
    // Three marker samples show whether a failed load touched its output.
    pcm.samples = {1, 2, 3};
    std::string error;
    bool ok = engine::LoadSoundFile(path, pcm, error);
    // The capture ends before the first ASSERT, which returns from the test on failure; the log
    // would otherwise go on writing to a vector that no longer exists.
    Log::StopCapture();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.rfind(expected, 0), 0u) << "got: " << error;
    EXPECT_EQ(pcm.samples.size(), 3u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].tag, "audio");
    EXPECT_EQ(lines[0].text, error);
  }
  std::filesystem::remove(broken);
  std::filesystem::remove(badField);
}

// ----------------------------------------------------------------------------------------------
// Synthesis.

TEST(Synthesize, SameDescriptionSameSamplesAndTheSeedChangesNoise) {
  SoundLayer noisy = Tone(Waveform::Noise, 3000, 500, 0.3f);
  noisy.crackle = 0.5f;
  SoundLayer gritty = Tone(Waveform::Saw, 200, 100, 0.3f);
  gritty.noise = 0.3f;
  gritty.vibratoRate = 7;
  gritty.vibratoDepth = 1;
  SoundDesc d;
  d.layers = {noisy, gritty};
  Pcm a = engine::Synthesize(d);
  Pcm b = engine::Synthesize(d);
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(a.samples, b.samples);
  // The layers stay the same and the seed alone changes, so a difference in the samples comes from
  // the random parts: noise and crackle.
  d.seed = 2;
  EXPECT_NE(engine::Synthesize(d).samples, a.samples);

  // Steps of half a beat last 0.25 s, so the hits of "x - x x" fall at 0, 0.5 and 0.75 s. The
  // 2-beat pattern plays twice in the 4-beat loop.
  SoundDesc drums = Loop("x - x x", 0.5f, 4, Waveform::Noise);
  drums.tracks[0].instrument.startFreq = 0;
  Pcm m1 = engine::Synthesize(drums);
  EXPECT_EQ(m1.samples, engine::Synthesize(drums).samples);
  // Every hit draws its own noise: the second and third hits differ.
  size_t step = At(m1, 0.25);
  // Compares the step from 0.5 to 0.75 s with the one from 0.75 to 1.0 s, the second and third
  // hits. Equal samples would mean that the noise restarts with each hit and sounds like a
  // repeated recording.
  EXPECT_FALSE(std::equal(m1.samples.begin() + 2 * step, m1.samples.begin() + 3 * step, m1.samples.begin() + 3 * step));
}

TEST(Synthesize, SweepsMoveThePitchTheRightWay) {
  struct Case {
    Waveform wave;
    float from, to;
  };
  const Case cases[] = {
      {Waveform::Sine, 200, 2000},     {Waveform::Sine, 2000, 200},   {Waveform::Square, 150, 1500},
      {Waveform::Saw, 1500, 150},      {Waveform::Triangle, 300, 3000}, {Waveform::Noise, 300, 8000},
      {Waveform::Noise, 8000, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.wave)) + ": " + std::to_string(c.from) + " -> " + std::to_string(c.to));
    Pcm p = engine::Synthesize(OneLayer(Tone(c.wave, c.from, c.to, 1.0f)));
    // The two ends of a sweep differ tenfold or more, but each window averages a tenth of it, so
    // the test asks for a factor of three. The late window closes before the release begins.
    double early = CrossingsPerSecond(p, 0.0, 0.1);
    double late = CrossingsPerSecond(p, 0.9, 1.0);
    if (c.to > c.from) {
      EXPECT_GT(late, early * 3);
    } else {
      EXPECT_LT(late * 3, early);
    }
  }
  // Without a sweep a tone stays on its pitch: 440 Hz crosses zero 880 times a second.
  Pcm steady = engine::Synthesize(OneLayer(Tone(Waveform::Sine, 440, 0, 1.0f)));
  EXPECT_NEAR(CrossingsPerSecond(steady, 0.0, 0.5), 880, 10);
  EXPECT_NEAR(CrossingsPerSecond(steady, 0.5, 1.0), 880, 10);
}

TEST(Synthesize, EnvelopeRisesDecaysHoldsAndReleases) {
  SoundLayer l = Tone(Waveform::Sine, 1000, 0, 0.5f);
  // Attack runs to 0.1 s, decay to 0.2 s and the hold at half level to 0.5 s, all inside the
  // layer's duration; the release then adds 0.2 s, which makes 0.7 s.
  l.envelope = Envelope{0.1f, 0.1f, 0.5f, 0.2f};
  Pcm p = engine::Synthesize(OneLayer(l));
  EXPECT_NEAR(p.Seconds(), 0.7f, 0.001f);  // the release follows the held part

  std::vector<double> rms;
  // A 10 ms window holds ten full cycles of the 1000 Hz tone, so its RMS follows the envelope and
  // not the phase of the wave.
  for (int w = 0; w < 70; ++w) rms.push_back(Rms(p, w * 0.01, (w + 1) * 0.01));
  for (size_t i = 1; i < 10; ++i) EXPECT_GT(rms[i], rms[i - 1]) << "attack window " << i;
  for (size_t i = 11; i < 20; ++i) EXPECT_LT(rms[i], rms[i - 1]) << "decay window " << i;
  // Window 9 is the last of the attack and averages a little below the true peak, so the sustain
  // ratio comes out slightly above 0.5, within the tolerance. The loops start at 11, 21 and 51 to
  // leave out the window just after each corner of the envelope.
  double top = rms[9];
  for (size_t i = 21; i < 50; ++i) EXPECT_NEAR(rms[i] / top, 0.5, 0.05) << "sustain window " << i;
  for (size_t i = 51; i < rms.size(); ++i) EXPECT_LT(rms[i], rms[i - 1]) << "release window " << i;
  EXPECT_LT(rms.back(), top * 0.01);
}

TEST(Synthesize, LayersStartAtTheirOffset) {
  SoundLayer late = Tone(Waveform::Square, 300, 0, 0.2f);
  late.start = 0.3f;
  late.envelope.release = 0.1f;
  Pcm p = engine::Synthesize(OneLayer(late));
  // Offset, duration and release add up: 0.3 + 0.2 + 0.1 = 0.6 s.
  EXPECT_NEAR(p.Seconds(), 0.6f, 0.001f);
  // The comparison is exact, since nothing may be mixed in before the layer starts. The next
  // window opens 10 ms after the start, past the attack.
  EXPECT_EQ(Rms(p, 0, 0.3), 0.0);
  EXPECT_GT(Rms(p, 0.31, 0.5), 0.3);
}

TEST(Synthesize, PeakIsNormalisedOrLimited) {
  struct Case {
    bool normalize;
    float masterVolume, layerVolume;
    double expectedPeak;  // share of full scale
  };
  const Case cases[] = {
      {true, 1.0f, 0.1f, 0.95},    // quiet layers are brought up to the limit
      {true, 0.5f, 4.0f, 0.475},   // loud layers are brought down to the master volume
      {false, 1.0f, 4.0f, 0.95},   // four stacked loud layers are held at the limit
      {false, 0.5f, 0.2f, 0.2},    // quiet enough: left as mixed (two layers of 0.2 in phase, at 0.5)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.normalize) + " " + std::to_string(c.masterVolume) + " " + std::to_string(c.layerVolume));
    SoundLayer l = Tone(Waveform::Square, 220, 0, 0.3f);
    l.volume = c.layerVolume;
    SoundDesc d;
    d.normalize = c.normalize;
    d.volume = c.masterVolume;
    // Identical layers run in phase, so their peaks add up exactly. In the last case that gives 2
    // * 0.2 * 0.5 = 0.2 of full scale. The loud case without normalising gets four layers, 4 * 4 =
    // 16 times full scale before the limit.
    d.layers = {l, l};
    if (!c.normalize && c.layerVolume > 1) d.layers = {l, l, l, l};
    Pcm p = engine::Synthesize(d);
    EXPECT_LE(Peak(p), std::ceil(kLimit));
    EXPECT_NEAR(Peak(p) / 32767.0, c.expectedPeak, 0.03);
  }
}

TEST(Synthesize, FiltersShapeTheTone) {
  // White noise through a low-pass crosses zero far less often; through a high-pass, more often.
  SoundLayer white = Tone(Waveform::Noise, 0, 0, 0.5f);
  double raw = CrossingsPerSecond(engine::Synthesize(OneLayer(white)), 0.05, 0.45);
  SoundLayer dark = white;
  dark.lowPass = 200;
  SoundLayer thin = white;
  thin.highPass = 8000;
  EXPECT_LT(CrossingsPerSecond(engine::Synthesize(OneLayer(dark)), 0.05, 0.45), raw * 0.3);
  EXPECT_GT(CrossingsPerSecond(engine::Synthesize(OneLayer(thin)), 0.05, 0.45), raw * 1.1);
}

TEST(Synthesize, MusicStepsPlayTheirNotesOnTime) {
  // 120 bpm, one beat per step: A4 for 0.5 s, then A5, then held A3, then a rest.
  SoundDesc d = Loop("A4 A5 A3 ~ - - - -", 1, 8, Waveform::Sine);
  Pcm p = engine::Synthesize(d);
  EXPECT_EQ(p.samples.size(), size_t(4 * 44100));
  EXPECT_NEAR(CrossingsPerSecond(p, 0.05, 0.45), 880, 20);
  EXPECT_NEAR(CrossingsPerSecond(p, 0.55, 0.95), 1760, 20);
  EXPECT_NEAR(CrossingsPerSecond(p, 1.05, 1.95), 440, 20);  // "~" holds A3 through the fourth step
  EXPECT_GT(Rms(p, 1.6, 1.9), 0.3);
  // Starts 0.1 s into the rests, well after the 10 ms release. The bound of 1e-4 is about 3 sample
  // units.
  EXPECT_LT(Rms(p, 2.1, 3.9), 1e-4);

  // "x" plays the instrument's own pitch and a chord sounds all its notes.
  SoundDesc hit = Loop("x -", 1, 2, Waveform::Sine);
  hit.tracks[0].instrument.startFreq = 1000;
  EXPECT_NEAR(CrossingsPerSecond(engine::Synthesize(hit), 0.05, 0.45), 2000, 20);
  SoundDesc chord = Loop("A4+A4 -", 1, 2, Waveform::Sine);
  SoundDesc single = Loop("A4 A4", 1, 2, Waveform::Sine);
  // Normalising would bring both sounds to the same peak and hide the doubling, so it is off, and
  // the low volume keeps the chord under the limit, which would squash it.
  chord.normalize = single.normalize = false;
  chord.volume = single.volume = 0.2f;
  // Two in-phase voices on one step mix to twice the level of one.
  EXPECT_NEAR(Rms(engine::Synthesize(chord), 0.1, 0.4) / Rms(engine::Synthesize(single), 0.1, 0.4), 2.0, 0.05);
}

TEST(Synthesize, MusicTailsWrapAroundTheLoop) {
  // The last step's release rings past the end of the loop and must be heard at its start.
  SoundDesc d = Loop("- - - A4", 1, 4, Waveform::Sine);
  d.tracks[0].instrument.envelope.release = 0.4f;
  Pcm p = engine::Synthesize(d);
  ASSERT_EQ(p.samples.size(), size_t(2 * 44100));
  EXPECT_GT(Rms(p, 0.0, 0.1), 0.05);
  EXPECT_LT(Rms(p, 0.45, 1.45), 1e-4);
  int biggestStep = 0;
  for (size_t i = 1; i < p.samples.size(); ++i) biggestStep = std::max(biggestStep, std::abs(p.samples[i] - p.samples[i - 1]));
  // The jump across the seam may be no larger than the largest step inside, which holds when the
  // wrapped tail continues the wave where the end left it.
  EXPECT_LE(std::abs(p.samples.back() - p.samples.front()), biggestStep);

  // An instrument pitch bend applies to every note, relative to it.
  SoundDesc bend = Loop("A4 A5", 1, 2, Waveform::Sine);
  bend.tracks[0].instrument.startFreq = 100;
  bend.tracks[0].instrument.endFreq = 50;
  Pcm b = engine::Synthesize(bend);
  EXPECT_GT(CrossingsPerSecond(b, 0.0, 0.1), CrossingsPerSecond(b, 0.4, 0.5) * 1.5);
  EXPECT_GT(CrossingsPerSecond(b, 0.5, 0.6), CrossingsPerSecond(b, 0.0, 0.1) * 1.5);
}

TEST(Synthesize, BadInputGivesNothingAndSaysWhy) {
  SoundDesc bad = OneLayer(Tone(Waveform::Sine, 440, 0, -1.0f));
  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  Pcm p = engine::Synthesize(bad);
  // A valid layer with a sample rate of 0, so the rate alone is at fault. The two calls log one
  // line each, in this order, and the checks below rely on it.
  Pcm q = engine::Synthesize(OneLayer(Tone(Waveform::Sine, 440, 0, 0.1f)), 0);
  Log::StopCapture();
  EXPECT_TRUE(p.samples.empty());
  EXPECT_TRUE(q.samples.empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].tag, "audio");
  EXPECT_NE(lines[0].text.find("/layers/0/duration"), std::string::npos) << lines[0].text;
  EXPECT_NE(lines[1].text.find("sample rate"), std::string::npos) << lines[1].text;

  std::string error;
  EXPECT_TRUE(engine::ValidateSound(OneLayer(Tone(Waveform::Sine, 440, 0, 0.1f)), error)) << error;
  SoundLayer nan = Tone(Waveform::Sine, 440, 0, 0.1f);
  // NaN compares false with everything, so a test such as "below the minimum or above the maximum"
  // would let it through; validation has to catch it and name the field.
  nan.volume = std::nanf("");
  EXPECT_FALSE(engine::ValidateSound(OneLayer(nan), error));
  EXPECT_EQ(error.rfind("/layers/0/volume:", 0), 0u) << error;
}

TEST(Synthesize, OtherSampleRatesKeepTimeAndPitch) {
  for (int rate : {22050, 48000}) {
    SCOPED_TRACE(rate);
    SoundLayer l = Tone(Waveform::Sine, 500, 0, 0.4f);
    l.envelope.release = 0.1f;
    Pcm p = engine::Synthesize(OneLayer(l), rate);
    EXPECT_EQ(p.sampleRate, rate);
    EXPECT_NEAR(p.Seconds(), 0.5f, 0.001f);
    // Crossings are divided by the sound's own rate, so 500 Hz must read as 1000 a second at both
    // rates. A synth that assumed one fixed rate would shift this pitch.
    EXPECT_NEAR(CrossingsPerSecond(p, 0.05, 0.35), 1000, 15);
  }
}

TEST(WriteWav, WritesAPlayableMonoFile) {
  Pcm pcm;
  pcm.sampleRate = 22050;
  pcm.samples = {0, 1000, -1000, 32767, -32767};
  const std::string path = TempPath("out.wav");
  ASSERT_TRUE(engine::WriteWav(pcm, path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being read as a function
  // declaration.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A 44-byte header, then 5 samples of 2 bytes.
  ASSERT_EQ(bytes.size(), 44u + 10u);
  // WAV numbers are little-endian. Putting them together byte by byte gives the same result
  // whatever the byte order of the machine.
  auto u16 = [&](size_t at) { return unsigned(bytes[at] | (bytes[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 54 - 8 = 46.
  EXPECT_EQ(u32(4), 36u + 10u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);       // PCM
  EXPECT_EQ(u16(22), 1u);       // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);   // bytes per second
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(u32(40), 10u);
  // The cast back to int16_t restores the sign: -1000 is stored as 0xFC18 and would otherwise read
  // as 64536.
  for (size_t i = 0; i < pcm.samples.size(); ++i) EXPECT_EQ(int16_t(u16(44 + 2 * i)), pcm.samples[i]);
  std::filesystem::remove(path);

  std::vector<Log::Line> lines;
  Log::StartCapture(&lines);
  // The directory does not exist, so the file cannot be opened; the call must return false and log
  // one line.
  EXPECT_FALSE(engine::WriteWav(pcm, "/nonexistent-dir/x.wav"));
  Log::StopCapture();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].tag, "audio");
}

}  // namespace
