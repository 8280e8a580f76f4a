#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr double kTwoPi = 6.283185307179586;
constexpr float kPeakLimit = 0.95f;     // of full scale; leaves head-room for the device mixer
constexpr float kMaxFreq = 20000.0f;    // Hz, the top of hearing
constexpr float kMaxSeconds = 60.0f;    // longest voice or start offset we accept
constexpr float kMaxLoopSeconds = 120.0f;

// ---------------------------------------------------------------------------------------------
// Deterministic noise: splitmix64. Small, fast, and the same on every platform.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// [0, 1)
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  /// [-1, 1)
  float Bipolar() { return Unit() * 2.0f - 1.0f; }

 private:
  uint64_t state_;
};

uint64_t MixSeed(uint64_t a, uint64_t b) {
  Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
  return r.Next();
}

const char* WaveName(Waveform w) {
  switch (w) {
    case Waveform::Sine: return "sine";
    case Waveform::Square: return "square";
    case Waveform::Saw: return "saw";
    case Waveform::Triangle: return "triangle";
    case Waveform::Noise: return "noise";
  }
  return "?";
}

bool ParseWave(std::string_view name, Waveform& out) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
    if (name == WaveName(w)) {
      out = w;
      return true;
    }
  }
  return false;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// ---------------------------------------------------------------------------------------------
// JSON reading. Types are checked here; ranges are checked by ValidateSound so that
// descriptions built in code get the same messages.

struct Reader {
  std::string& error;

  bool Fail(const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
  }

  static std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }

  bool Object(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return Fail(path.empty() ? "sound" : path, "must be a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* a : allowed) known = known || it.key() == a;
      if (!known) return Fail(Join(path, it.key()), "unknown field");
    }
    return true;
  }

  bool Float(const json& j, const std::string& path, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return Fail(Join(path, key), "must be a number");
    out = it->get<float>();
    return true;
  }

  bool Bool(const json& j, const std::string& path, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(Join(path, key), "must be true or false");
    out = it->get<bool>();
    return true;
  }

  bool String(const json& j, const std::string& path, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) return Fail(Join(path, key), "must be a string");
    out = it->get<std::string>();
    return true;
  }

  // Hz as a number, or a note name.
  bool Frequency(const json& j, const std::string& path, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_number()) {
      out = it->get<float>();
      return true;
    }
    if (it->is_string()) {
      std::string name = it->get<std::string>();
      if (NoteFrequency(name, out)) return true;
      return Fail(Join(path, key), Quoted(name) + " is not a note name (e.g. A4, C#3, Bb2)");
    }
    return Fail(Join(path, key), "must be a number in Hz or a note name");
  }

  bool Seed(const json& j, const std::string& path, const char* key, uint32_t& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < 0 ||
        it->get<int64_t>() > static_cast<int64_t>(std::numeric_limits<uint32_t>::max())) {
      return Fail(Join(path, key), "must be a whole number from 0 to 4294967295");
    }
    out = static_cast<uint32_t>(it->get<int64_t>());
    return true;
  }

  bool ReadEnvelope(const json& j, const std::string& path, Envelope& e) {
    if (!Object(j, path, {"attack", "decay", "sustain", "release"})) return false;
    return Float(j, path, "attack", e.attack) && Float(j, path, "decay", e.decay) &&
           Float(j, path, "sustain", e.sustain) && Float(j, path, "release", e.release);
  }

  bool ReadLayer(const json& j, const std::string& path, SoundLayer& l, bool instrument) {
    // Instruments get their timing from the steps, so a start or duration there is a mistake.
    std::initializer_list<const char*> layerKeys = {
        "wave", "startFreq", "endFreq", "start", "duration", "envelope", "volume", "vibratoRate",
        "vibratoDepth", "lowPass", "highPass", "noise", "crackle", "drive", "duty"};
    std::initializer_list<const char*> instrumentKeys = {
        "wave", "startFreq", "endFreq", "envelope", "volume", "vibratoRate", "vibratoDepth",
        "lowPass", "highPass", "noise", "crackle", "drive", "duty"};
    if (instrument && j.is_object()) {
      for (const char* k : {"start", "duration"}) {
        if (j.contains(k)) return Fail(Join(path, k), "instruments take their timing from the steps");
      }
    }
    if (!Object(j, path, instrument ? instrumentKeys : layerKeys)) return false;
    std::string wave;
    if (!String(j, path, "wave", wave)) return false;
    if (j.contains("wave") && !ParseWave(wave, l.wave)) {
      return Fail(Join(path, "wave"), Quoted(wave) + " is not one of sine, square, saw, triangle, noise");
    }
    if (j.contains("envelope") && !ReadEnvelope(j["envelope"], Join(path, "envelope"), l.envelope)) return false;
    return Frequency(j, path, "startFreq", l.startFreq) && Frequency(j, path, "endFreq", l.endFreq) &&
           Float(j, path, "start", l.start) && Float(j, path, "duration", l.duration) &&
           Float(j, path, "volume", l.volume) && Float(j, path, "vibratoRate", l.vibratoRate) &&
           Float(j, path, "vibratoDepth", l.vibratoDepth) && Float(j, path, "lowPass", l.lowPass) &&
           Float(j, path, "highPass", l.highPass) && Float(j, path, "noise", l.noise) &&
           Float(j, path, "crackle", l.crackle) && Float(j, path, "drive", l.drive) &&
           Float(j, path, "duty", l.duty);
  }

  // Steps are whitespace-separated tokens, in one string or an array of strings (a line per
  // few bars reads best). Later errors count steps, not array elements.
  bool ReadNotes(const json& j, const std::string& path, std::vector<std::string>& out) {
    out.clear();
    auto split = [&](const std::string& text) {
      std::istringstream in(text);
      std::string token;
      while (in >> token) {
        if (token != "|") out.push_back(token);
      }
    };
    if (j.is_string()) {
      split(j.get<std::string>());
      return true;
    }
    if (!j.is_array()) return Fail(path, "must be a string of steps or an array of such strings");
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) return Fail(path + "[" + std::to_string(i) + "]", "must be a string");
      split(j[i].get<std::string>());
    }
    return true;
  }

  bool ReadTrack(const json& j, const std::string& path, MusicTrack& t) {
    if (!Object(j, path, {"instrument", "notes", "stepBeats", "gate"})) return false;
    if (j.contains("instrument") && !ReadLayer(j["instrument"], Join(path, "instrument"), t.instrument, true)) {
      return false;
    }
    if (!j.contains("notes")) return Fail(Join(path, "notes"), "missing");
    if (!ReadNotes(j["notes"], Join(path, "notes"), t.notes)) return false;
    return Float(j, path, "stepBeats", t.stepBeats) && Float(j, path, "gate", t.gate);
  }
};

// ---------------------------------------------------------------------------------------------
// Step tokens.

struct Step {
  enum Kind { Rest, Hold, Play } kind = Rest;
  std::vector<float> freqs;  // empty for a hit at the instrument's own pitch
};

bool ParseStep(const std::string& token, Step& step, std::string& why) {
  step = {};
  if (token == "-") return true;
  if (token == "~") {
    step.kind = Step::Hold;
    return true;
  }
  step.kind = Step::Play;
  if (token == "x") return true;
  size_t begin = 0;
  while (begin <= token.size()) {
    size_t end = token.find('+', begin);
    if (end == std::string::npos) end = token.size();
    std::string part = token.substr(begin, end - begin);
    float hz = 0;
    if (!NoteFrequency(part, hz)) {
      why = Quoted(token) + " is not a step (use a note like A3 or C#4, a chord A3+C4+E4, - rest, ~ hold, x hit)";
      return false;
    }
    step.freqs.push_back(hz);
    begin = end + 1;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Range checks.

struct Checker {
  std::string& error;

  bool Fail(const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
  }
  // Written so that NaN fails too.
  bool Range(const std::string& path, float v, float lo, float hi) {
    if (v >= lo && v <= hi) return true;
    return Fail(path, "must be between " + Num(lo) + " and " + Num(hi) + " (got " + Num(v) + ")");
  }
  bool Positive(const std::string& path, float v, float hi) {
    if (v > 0 && v <= hi) return true;
    return Fail(path, "must be > 0 and at most " + Num(hi) + " (got " + Num(v) + ")");
  }

  bool Layer(const SoundLayer& l, const std::string& p, bool instrument) {
    if (l.wave == Waveform::Noise) {
      if (!Range(p + ".startFreq", l.startFreq, 0, kMaxFreq)) return false;
    } else if (!Positive(p + ".startFreq", l.startFreq, kMaxFreq)) {
      return false;
    }
    if (!Range(p + ".endFreq", l.endFreq, 0, kMaxFreq)) return false;
    if (l.endFreq > 0 && l.startFreq <= 0) return Fail(p + ".endFreq", "a sweep needs startFreq > 0");
    if (!instrument) {
      if (!Range(p + ".start", l.start, 0, kMaxSeconds)) return false;
      if (!Positive(p + ".duration", l.duration, kMaxSeconds)) return false;
    }
    const Envelope& e = l.envelope;
    if (!Range(p + ".envelope.attack", e.attack, 0, kMaxSeconds) ||
        !Range(p + ".envelope.decay", e.decay, 0, kMaxSeconds) ||
        !Range(p + ".envelope.sustain", e.sustain, 0, 1) ||
        !Range(p + ".envelope.release", e.release, 0, kMaxSeconds) ||
        !Range(p + ".volume", l.volume, 0, 4) || !Range(p + ".vibratoRate", l.vibratoRate, 0, 200) ||
        !Range(p + ".vibratoDepth", l.vibratoDepth, 0, 24) || !Range(p + ".lowPass", l.lowPass, 0, 100000) ||
        !Range(p + ".highPass", l.highPass, 0, 100000) || !Range(p + ".noise", l.noise, 0, 1) ||
        !Range(p + ".crackle", l.crackle, 0, 1) || !Range(p + ".drive", l.drive, 0, 100) ||
        !Range(p + ".duty", l.duty, 0.05f, 0.95f)) {
      return false;
    }
    // Swapped cut-offs leave almost nothing; almost always a typo.
    if (l.lowPass > 0 && l.highPass >= l.lowPass) {
      return Fail(p + ".highPass", "must be below lowPass (" + Num(l.lowPass) + " Hz)");
    }
    return true;
  }

  bool Track(const MusicTrack& t, const std::string& p, float loopBeats) {
    if (!Layer(t.instrument, p + ".instrument", true)) return false;
    if (!Positive(p + ".stepBeats", t.stepBeats, 64) || !Positive(p + ".gate", t.gate, 1)) return false;
    if (t.notes.empty()) return Fail(p + ".notes", "needs at least one step");
    Step step;
    std::string why;
    Step::Kind previous = Step::Rest;
    for (size_t i = 0; i < t.notes.size(); ++i) {
      std::string ip = p + ".notes[" + std::to_string(i) + "]";
      if (!ParseStep(t.notes[i], step, why)) return Fail(ip, why);
      if (step.kind == Step::Hold && previous == Step::Rest) return Fail(ip, "\"~\" needs a note before it");
      if (step.kind != Step::Hold) previous = step.kind;
    }
    // The pattern repeats through the loop; a pattern that does not fit a whole number of
    // times would be cut mid-phrase at the seam.
    double patternBeats = static_cast<double>(t.notes.size()) * t.stepBeats;
    double repeats = loopBeats / patternBeats;
    if (std::fabs(repeats - std::round(repeats)) > 1e-4 || std::round(repeats) < 1) {
      return Fail(p + ".notes", "pattern of " + Num(patternBeats) + " beats does not fit loopBeats " +
                                    Num(loopBeats) + " a whole number of times");
    }
    return true;
  }
};

// ---------------------------------------------------------------------------------------------
// Rendering.

double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float EnvelopeLevel(const Envelope& e, double t, double hold) {
  auto held = [&](double u) -> double {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) {
      double x = 1.0 - u / e.decay;  // eased: quick fall first, like a struck thing
      return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
  };
  if (t < hold) return static_cast<float>(held(t));
  if (e.release <= 0) return 0.0f;
  double x = 1.0 - (t - hold) / e.release;
  if (x <= 0) return 0.0f;
  return static_cast<float>(held(hold) * x * x);
}

float OnePoleCoefficient(double cutoff, int sampleRate) {
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / sampleRate));
}

// One key press: held for `hold` seconds while the pitch sweeps f0 -> f1, then released.
std::vector<float> RenderVoice(const SoundLayer& l, double f0, double f1, double hold, int sampleRate,
                               uint64_t seed) {
  const Envelope& env = l.envelope;
  size_t count = static_cast<size_t>(std::max<long long>(1, std::llround((hold + env.release) * sampleRate)));
  std::vector<float> out(count);
  Rng rng(seed);

  const double holdSamples = std::max(1.0, hold * sampleRate);
  const bool sweep = f1 > 0 && f0 > 0 && f1 != f0;
  const double sweepStep = sweep ? std::pow(f1 / f0, 1.0 / holdSamples) : 1.0;
  const bool vibrato = l.vibratoRate > 0 && l.vibratoDepth > 0;
  const float hpA = l.highPass > 0 ? OnePoleCoefficient(l.highPass, sampleRate) : 0.0f;
  const float lpA = l.lowPass > 0 ? OnePoleCoefficient(l.lowPass, sampleRate) : 0.0f;
  const float driveGain = 1.0f + l.drive;
  const float driveNorm = l.drive > 0 ? 1.0f / std::tanh(driveGain) : 1.0f;
  const float popChance = l.crackle * 400.0f / sampleRate;         // up to 400 pops a second
  const float popFade = std::exp(-1.0f / (0.0015f * sampleRate));  // 1.5 ms pops
  const bool whiteNoise = l.wave == Waveform::Noise && (f0 <= 0 || f0 >= sampleRate * 0.5);

  double freq = f0;
  double phase = 0;
  float noisePrev = rng.Bipolar(), noiseNext = rng.Bipolar();
  float hpState = 0, lpState = 0, pop = 0;

  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double f = freq;
    if (vibrato) f *= std::exp2(l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
    double dt = f / sampleRate;

    float s = 0;
    switch (l.wave) {
      case Waveform::Sine: s = static_cast<float>(std::sin(kTwoPi * phase)); break;
      case Waveform::Triangle: s = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5)); break;
      case Waveform::Saw: s = static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, dt)); break;
      case Waveform::Square: {
        double shifted = phase + (1.0 - l.duty);
        shifted -= std::floor(shifted);
        s = static_cast<float>((phase < l.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(shifted, dt));
        break;
      }
      case Waveform::Noise:
        // Values drawn `f` times a second and joined by straight lines: lower rates sound darker.
        s = whiteNoise ? rng.Bipolar() : static_cast<float>(noisePrev + (noiseNext - noisePrev) * phase);
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      if (l.wave == Waveform::Noise) {
        noisePrev = noiseNext;
        noiseNext = rng.Bipolar();
      }
    }
    if (sweep && i < holdSamples) freq *= sweepStep;

    if (l.noise > 0) s = s * (1.0f - l.noise) + l.noise * rng.Bipolar();
    if (popChance > 0) {
      if (rng.Unit() < popChance) pop = 0.4f + 0.6f * rng.Unit();
      s += pop * rng.Bipolar();
      pop *= popFade;
    }
    if (hpA > 0) {
      hpState += hpA * (s - hpState);
      s -= hpState;
    }
    if (lpA > 0) {
      lpState += lpA * (s - lpState);
      s = lpState;
    }
    if (l.drive > 0) s = std::tanh(s * driveGain) * driveNorm;
    out[i] = s * EnvelopeLevel(env, t, hold) * l.volume;
  }
  return out;
}

// Adds `voice` at `offset`; in a loop the part past the end wraps around to the start.
void MixInto(std::vector<float>& mix, const std::vector<float>& voice, size_t offset, bool loop) {
  if (loop) {
    const size_t n = mix.size();
    size_t at = offset % n;
    for (size_t i = 0; i < voice.size();) {
      size_t run = std::min(voice.size() - i, n - at);
      for (size_t k = 0; k < run; ++k) mix[at + k] += voice[i + k];
      i += run;
      at = 0;
    }
  } else {
    if (mix.size() < offset + voice.size()) mix.resize(offset + voice.size(), 0.0f);
    for (size_t i = 0; i < voice.size(); ++i) mix[offset + i] += voice[i];
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

float Pcm::Seconds() const {
  return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
}

bool NoteFrequency(std::string_view name, float& hz) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semis = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;  // one octave digit
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  int midi = (octave + 1) * 12 + semis;
  if (midi < 0 || midi > 127) return false;
  hz = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

bool ParseSound(const json& j, SoundDesc& out, std::string& error) {
  SoundDesc d;
  Reader r{error};
  if (!r.Object(j, "", {"about", "layers", "tracks", "volume", "normalize", "seed", "bpm", "loopBeats"})) {
    return false;
  }
  if (!r.String(j, "", "about", d.about) || !r.Float(j, "", "volume", d.volume) ||
      !r.Bool(j, "", "normalize", d.normalize) || !r.Seed(j, "", "seed", d.seed) ||
      !r.Float(j, "", "bpm", d.bpm) || !r.Float(j, "", "loopBeats", d.loopBeats)) {
    return false;
  }
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array()) return r.Fail("layers", "must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      SoundLayer layer;
      if (!r.ReadLayer((*it)[i], "layers[" + std::to_string(i) + "]", layer, false)) return false;
      d.layers.push_back(layer);
    }
  }
  if (auto it = j.find("tracks"); it != j.end()) {
    if (!it->is_array()) return r.Fail("tracks", "must be an array");
    for (size_t i = 0; i < it->size(); ++i) {
      MusicTrack track;
      if (!r.ReadTrack((*it)[i], "tracks[" + std::to_string(i) + "]", track)) return false;
      d.tracks.push_back(std::move(track));
    }
  }
  if (!ValidateSound(d, error)) return false;
  out = std::move(d);
  return true;
}

bool ValidateSound(const SoundDesc& d, std::string& error) {
  Checker c{error};
  if (d.layers.empty() && d.tracks.empty()) return c.Fail("layers", "a sound needs at least one layer or track");
  if (!c.Range("volume", d.volume, 0, 1)) return false;
  if (!c.Range("loopBeats", d.loopBeats, 0, 10000)) return false;
  if (!d.tracks.empty() && d.loopBeats <= 0) return c.Fail("loopBeats", "tracks need a loop length > 0");
  if (d.loopBeats > 0) {
    if (!c.Positive("bpm", d.bpm, 1000)) return false;
    if (d.loopBeats * 60.0f / d.bpm > kMaxLoopSeconds) {
      return c.Fail("loopBeats", "loop is longer than " + Num(kMaxLoopSeconds) + " s");
    }
  }
  for (size_t i = 0; i < d.layers.size(); ++i) {
    if (!c.Layer(d.layers[i], "layers[" + std::to_string(i) + "]", false)) return false;
  }
  for (size_t i = 0; i < d.tracks.size(); ++i) {
    if (!c.Track(d.tracks[i], "tracks[" + std::to_string(i) + "]", d.loopBeats)) return false;
  }
  return true;
}

Pcm Synthesize(const SoundDesc& desc, int sampleRate) {
  Pcm pcm;
  if (sampleRate < 8000 || sampleRate > 192000) {
    Log::Error("audio", "sample rate {0} Hz is outside 8000..192000", sampleRate);
    return pcm;
  }
  std::string error;
  if (!ValidateSound(desc, error)) {
    Log::Error("audio", "cannot synthesise: {0}", error);
    return pcm;
  }
  pcm.sampleRate = sampleRate;

  const bool loop = desc.loopBeats > 0;
  const double secondsPerBeat = 60.0 / desc.bpm;
  std::vector<float> mix;
  if (loop) mix.assign(static_cast<size_t>(std::llround(desc.loopBeats * secondsPerBeat * sampleRate)), 0.0f);
  if (loop && mix.empty()) return pcm;

  for (size_t i = 0; i < desc.layers.size(); ++i) {
    const SoundLayer& l = desc.layers[i];
    std::vector<float> voice = RenderVoice(l, l.startFreq, l.endFreq, l.duration, sampleRate, MixSeed(desc.seed, i));
    MixInto(mix, voice, static_cast<size_t>(std::llround(l.start * double(sampleRate))), loop);
  }

  for (size_t ti = 0; ti < desc.tracks.size(); ++ti) {
    const MusicTrack& track = desc.tracks[ti];
    const SoundLayer& inst = track.instrument;
    std::vector<Step> steps(track.notes.size());
    std::string why;
    for (size_t s = 0; s < steps.size(); ++s) ParseStep(track.notes[s], steps[s], why);  // validated above
    const double patternBeats = steps.size() * static_cast<double>(track.stepBeats);
    const int repeats = static_cast<int>(std::llround(desc.loopBeats / patternBeats));
    // An instrument sweep is a pitch shape: every note bends by the same ratio.
    const double bend = (inst.endFreq > 0 && inst.startFreq > 0) ? inst.endFreq / inst.startFreq : 1.0;
    const uint64_t trackSeed = MixSeed(desc.seed, 0x7261636Bull + ti);

    for (int rep = 0; rep < repeats; ++rep) {
      for (size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].kind != Step::Play) continue;
        size_t held = 1;
        while (s + held < steps.size() && steps[s + held].kind == Step::Hold) ++held;
        double startBeat = rep * patternBeats + s * static_cast<double>(track.stepBeats);
        double hold = held * track.stepBeats * track.gate * secondsPerBeat;
        size_t offset = static_cast<size_t>(std::llround(startBeat * secondsPerBeat * sampleRate));
        std::vector<float> freqs = steps[s].freqs;
        if (freqs.empty()) freqs.push_back(inst.startFreq);
        for (size_t k = 0; k < freqs.size(); ++k) {
          double f0 = freqs[k];
          double f1 = bend != 1.0 ? f0 * bend : 0.0;
          uint64_t seed = MixSeed(trackSeed, (static_cast<uint64_t>(rep) * steps.size() + s) * 16 + k);
          MixInto(mix, RenderVoice(inst, f0, f1, hold, sampleRate, seed), offset, true);
        }
      }
    }
  }

  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  float gain = 0;
  if (peak > 0) {
    gain = desc.normalize ? desc.volume * kPeakLimit / peak : desc.volume;
    if (peak * gain > kPeakLimit) gain = kPeakLimit / peak;
  }
  pcm.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    long v = std::lround(mix[i] * gain * 32767.0f);
    pcm.samples[i] = static_cast<int16_t>(std::clamp<long>(v, -32767, 32767));
  }
  return pcm;
}

bool LoadSoundFile(const std::string& path, Pcm& out, std::string& error, int sampleRate) {
  auto fail = [&](const std::string& why) {
    error = path + ": " + why;
    Log::Error("audio", "{0}", error);
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open file");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::exception& e) {
    return fail(std::string("not valid JSON: ") + e.what());
  }
  SoundDesc desc;
  std::string why;
  if (!ParseSound(j, desc, why)) return fail(why);
  Pcm pcm = Synthesize(desc, sampleRate);
  if (pcm.samples.empty()) return fail("synthesised to nothing");
  out = std::move(pcm);
  return true;
}

bool WriteWav(const Pcm& pcm, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    Log::Error("audio", "{0}: cannot write WAV file", path);
    return false;
  }
  auto u32 = [&](uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    f.write(b, 4);
  };
  auto u16 = [&](uint16_t v) {
    char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    f.write(b, 2);
  };
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  f.write("RIFF", 4);
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);                                        // PCM format chunk size
  u16(1);                                         // integer PCM
  u16(1);                                         // mono
  u32(static_cast<uint32_t>(pcm.sampleRate));
  u32(static_cast<uint32_t>(pcm.sampleRate) * 2);  // bytes per second
  u16(2);                                         // bytes per frame
  u16(16);                                        // bits per sample
  f.write("data", 4);
  u32(dataBytes);
  for (int16_t s : pcm.samples) u16(static_cast<uint16_t>(s));
  f.flush();
  if (!f) {
    Log::Error("audio", "{0}: write failed", path);
    return false;
  }
  return true;
}

}  // namespace engine
