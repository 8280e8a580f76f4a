/*
 * Turns a sound description, read from JSON or built in code, into mono 16-bit samples, and can
 * write those out as a WAV file. Reading runs the reflected field rules first and then CheckSound,
 * which covers what spans fields, steps and tracks. Synthesize validates again, renders each layer
 * or played note as a separate float voice, adds the voices into one mix buffer, and only then
 * scales and converts the whole mix. Voices share no state: each gets its own generator, seeded
 * from the description's seed and the voice's position, which keeps the output repeatable.
 * Rendering relies on validation having passed, because it divides by the tempo and pattern length
 * and ignores token errors.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace engine {
namespace {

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
  // Adding an odd constant takes the state through all 64-bit values before it repeats; the shifts
  // and multiplications then scramble that counter into the result. Each call advances the state,
  // so adding, dropping or reordering a draw changes all later noise of that voice.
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

// Derives a child seed from a parent seed and an index. The two arguments are treated differently,
// so swapping them gives another seed.
uint64_t MixSeed(uint64_t a, uint64_t b) {
  Rng r(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
  return r.Next();
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// ---------------------------------------------------------------------------------------------
// Step tokens.

struct Step {
  enum Kind { Rest, Hold, Play } kind = Rest;
  std::vector<float> freqs;  // empty for a hit at the instrument's own pitch
};

// Clears `step` first, so one Step can be reused for many tokens. `why` is written only on
// failure, and a chord that fails part way leaves the notes before the bad one in `step`.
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
  // The `<=` lets a trailing '+' be caught: for "A3+" the second pass starts at 3, the token's
  // size, and takes an empty part, which NoteFrequency rejects. An empty token fails the same way.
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
// The file's form: the description structs are reflected records (Reflect below) with the
// ranges as their fields' rules; what spans fields or steps is checked here.

// Hz as a number, or a note name ("A4").
struct FrequencyCodec : FieldCodec<float> {
  static void Read(const Json& j, float& out, LoadContext& ctx) {
    if (j.is_number()) {
      detail::ReadFloat(j, out, ctx);
    } else if (j.is_string()) {
      if (!NoteFrequency(j.get<std::string>(), out))
        ctx.Error(Quoted(j.get<std::string>()) + " is not a note name (e.g. A4, C#3, Bb2)");
    } else {
      ctx.Error("expected a number in Hz or a note name, got " + detail::JsonTypeName(j));
    }
  }
};

// An instrument takes its timing from the steps, so a start or duration there is a mistake.
struct InstrumentCodec : FieldCodec<SoundLayer> {
  // Looks for the two forbidden members before the normal read, since afterwards a written value
  // could not be told from a default. The scope stays alive while the error is recorded, so the
  // fault is reported at that member.
  static void Read(const Json& j, SoundLayer& out, LoadContext& ctx) {
    for (const char* k : {"start", "duration"})
      if (j.is_object() && j.contains(k)) {
        LoadContext::Scope at(ctx, k);
        return ctx.Error("instruments take their timing from the steps");
      }
    FieldCodec<SoundLayer>::Read(j, out, ctx);
  }
};

// Steps are whitespace-separated tokens, in one string or an array of strings (a line per few
// bars reads best); "|" is ignored. Later errors count steps, not array elements.
struct NotesCodec : FieldCodec<std::vector<std::string>> {
  static void Read(const Json& j, std::vector<std::string>& out, LoadContext& ctx) {
    // Tokens are gathered here and moved to `out` at the end, so a bad array element leaves `out`
    // as it was.
    std::vector<std::string> steps;
    auto split = [&](const std::string& text) {
      std::istringstream in(text);
      std::string token;
      // A bar line is dropped only when it stands alone between spaces; "A3|" stays one token and
      // later fails as a step.
      while (in >> token)
        if (token != "|") steps.push_back(token);
    };
    if (j.is_string()) {
      split(j.get<std::string>());
    } else if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope at(ctx, std::to_string(i));
        if (!j[i].is_string()) return ctx.Error("expected a string of steps, got " + detail::JsonTypeName(j[i]));
        split(j[i].get<std::string>());
      }
    } else {
      return ctx.Error("expected a string of steps or an array of such strings, got " + detail::JsonTypeName(j));
    }
    out = std::move(steps);
  }
};

// Faults across a layer's fields, each reported at the field to change.
std::string StartFreqFault(const SoundLayer& l) {
  // Noise may have 0 here because RenderVoice takes that as white noise; the other waves need a
  // pitch to advance their phase.
  if (l.wave == Waveform::Noise || l.startFreq > 0) return {};
  return "must be above 0 for a " + std::string(NameOf(l.wave)) + " wave";
}
std::string SweepFault(const SoundLayer& l) {
  return l.endFreq > 0 && l.startFreq <= 0 ? "a sweep needs startFreq above 0" : "";
}
// Compared only when the low-pass is on, and equal cut-offs are refused too.
std::string CutOffFault(const SoundLayer& l) {
  // Swapped cut-offs leave almost nothing; almost always a typo.
  if (l.lowPass > 0 && l.highPass >= l.lowPass)
    return "must be below lowPass (" + detail::NumberText(l.lowPass) + " Hz)";
  return {};
}

// The tokens of a track, and whether its pattern repeats a whole number of times in the loop.
void CheckTrack(const MusicTrack& t, float loopBeats, LoadContext& ctx) {
  LoadContext::Scope at(ctx, "notes");
  if (t.notes.empty()) return ctx.Error("needs at least one step");
  Step step;
  std::string why;
  // Starting as a rest makes a leading "~" an error, so a note cannot be held over from the end of
  // the pattern into its next repeat.
  Step::Kind previous = Step::Rest;
  for (size_t i = 0; i < t.notes.size(); ++i) {
    LoadContext::Scope index(ctx, std::to_string(i));
    if (!ParseStep(t.notes[i], step, why)) return ctx.Error(why);
    if (step.kind == Step::Hold && previous == Step::Rest) return ctx.Error("\"~\" needs a note before it");
    // Holds do not update `previous`, so "A3 ~ ~" passes, while "A3 - ~" fails because the last
    // step that was not a hold is a rest.
    if (step.kind != Step::Hold) previous = step.kind;
  }
  // A pattern that does not fit a whole number of times would be cut mid-phrase at the seam.
  double patternBeats = static_cast<double>(t.notes.size()) * t.stepBeats;
  // The divisor is above 0: the notes are not empty and the field rule keeps stepBeats above 0.
  // Eight steps of 0.5 beats make 4 beats, so a loop of 16 gives 4 repeats and passes, while 18
  // gives 4.5 and fails. The tolerance absorbs float rounding, and the test for less than 1
  // catches a pattern so long that the ratio is nearly 0.
  double repeats = loopBeats / patternBeats;
  if (std::fabs(repeats - std::round(repeats)) > 1e-4 || std::round(repeats) < 1)
    ctx.Error("pattern of " + detail::NumberText(patternBeats) + " beats does not fit loopBeats " +
              detail::NumberText(loopBeats) + " a whole number of times");
}

// What the field rules cannot see: the loop, and every track's steps.
void CheckSound(const SoundDesc& d, LoadContext& ctx) {
  // Call this only once the field rules have passed: the loop length below is divided by bpm,
  // which those rules keep above 0.
  if (d.layers.empty() && d.tracks.empty()) {
    LoadContext::Scope at(ctx, "layers");
    return ctx.Error("a sound needs at least one layer or track");
  }
  if (!d.tracks.empty() && d.loopBeats <= 0) {
    LoadContext::Scope at(ctx, "loopBeats");
    return ctx.Error("tracks need a loop length above 0");
  }
  if (d.loopBeats > 0 && d.loopBeats * 60.0f / d.bpm > kMaxLoopSeconds) {
    LoadContext::Scope at(ctx, "loopBeats");
    return ctx.Error("the loop is longer than " + detail::NumberText(kMaxLoopSeconds) + " s");
  }
  for (size_t i = 0; i < d.tracks.size(); ++i) {
    LoadContext::Scope at(ctx, "tracks"), index(ctx, std::to_string(i));
    CheckTrack(d.tracks[i], d.loopBeats, ctx);
  }
}

// The first error of a context, as the description functions report it.
bool FirstError(const PlainDataContext& ctx, std::string& error) {
  // Returns true when there is no error, and then leaves `error` untouched.
  if (ctx.errors.empty()) return true;
  error = ctx.errors.front();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Rendering.

double PolyBlep(double t, double dt) {
  // Smooths the jump of a saw or square wave over one sample on each side of it. `t` is the phase
  // in 0..1 and `dt` the phase step per sample; elsewhere the correction is 0. With dt = 0.01 and
  // t = 0.005, t becomes 0.5 and the result is -0.25, which lifts a saw from -0.99 to -0.74.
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
  // Level while the key is down. The strict comparisons mean that an attack or decay of 0 skips
  // its branch and so never divides by 0.
  auto held = [&](double u) -> double {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) {
      // With sustain 0.5, halfway through the decay x is 0.5 and the level is 0.5 + 0.5 * 0.25 =
      // 0.625, already most of the way down.
      double x = 1.0 - u / e.decay;  // eased: quick fall first, like a struck thing
      return e.sustain + (1.0 - e.sustain) * x * x;
    }
    return e.sustain;
  };
  if (t < hold) return static_cast<float>(held(t));
  if (e.release <= 0) return 0.0f;
  double x = 1.0 - (t - hold) / e.release;
  if (x <= 0) return 0.0f;
  // The release starts from the level reached at key-up, not from sustain, so a key let go during
  // the attack does not jump. With attack 0.1 and hold 0.05 that level is 0.5; halfway through the
  // release it is 0.5 * 0.25 = 0.125.
  return static_cast<float>(held(hold) * x * x);
}

// Share of the distance to the input that the filter covers per sample: about 0.133 for 1000 Hz at
// 44100. The exponential form stays within 0..1 even for cut-offs above half the sample rate, so
// the filter cannot run away.
float OnePoleCoefficient(double cutoff, int sampleRate) {
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / sampleRate));
}

// One key press: held for `hold` seconds while the pitch sweeps f0 -> f1, then released.
std::vector<float> RenderVoice(const SoundLayer& l, double f0, double f1, double hold, int sampleRate,
                               uint64_t seed) {
  const Envelope& env = l.envelope;
  // The release adds to the held time: 0.2 s held plus 0.05 s release at 44100 gives 11025
  // samples. SynthesizedSamples repeats this formula, so change both together.
  size_t count = static_cast<size_t>(std::max<long long>(1, std::llround((hold + env.release) * sampleRate)));
  std::vector<float> out(count);
  Rng rng(seed);

  const double holdSamples = std::max(1.0, hold * sampleRate);
  const bool sweep = f1 > 0 && f0 > 0 && f1 != f0;
  // A constant ratio per sample makes the sweep even in musical pitch. From 440 to 880 Hz over
  // 8820 held samples, each step multiplies by 2^(1/8820).
  const double sweepStep = sweep ? std::pow(f1 / f0, 1.0 / holdSamples) : 1.0;
  const bool vibrato = l.vibratoRate > 0 && l.vibratoDepth > 0;
  const float hpA = l.highPass > 0 ? OnePoleCoefficient(l.highPass, sampleRate) : 0.0f;
  const float lpA = l.lowPass > 0 ? OnePoleCoefficient(l.lowPass, sampleRate) : 0.0f;
  const float driveGain = 1.0f + l.drive;
  // Undoes the level change of tanh at full scale: an input of 1 gives tanh(driveGain) /
  // tanh(driveGain) = 1.
  const float driveNorm = l.drive > 0 ? 1.0f / std::tanh(driveGain) : 1.0f;
  const float popChance = l.crackle * 400.0f / sampleRate;         // up to 400 pops a second
  const float popFade = std::exp(-1.0f / (0.0015f * sampleRate));  // 1.5 ms pops
  // At half the sample rate or above, interpolating between drawn values has no use, so a fresh
  // value per sample is taken instead. The choice rests on the starting frequency and holds for
  // the whole voice.
  const bool whiteNoise = l.wave == Waveform::Noise && (f0 <= 0 || f0 >= sampleRate * 0.5);

  double freq = f0;
  double phase = 0;
  // Both values are drawn for every waveform, so they are part of each voice's random sequence
  // even where the wave does not use them.
  float noisePrev = rng.Bipolar(), noiseNext = rng.Bipolar();
  float hpState = 0, lpState = 0, pop = 0;

  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double f = freq;
    // Bends a copy, so the wobble does not build up in `freq`, which carries only the sweep. A
    // depth of 12 semitones swings the factor between 0.5 and 2.
    if (vibrato) f *= std::exp2(l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
    double dt = f / sampleRate;

    float s = 0;
    switch (l.wave) {
      case Waveform::Sine: s = static_cast<float>(std::sin(kTwoPi * phase)); break;
      case Waveform::Triangle: s = static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5)); break;
      case Waveform::Saw: s = static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, dt)); break;
      case Waveform::Square: {
        // Moves the falling edge to where the shifted phase wraps, so the same smoothing serves
        // both edges. With duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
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
      // Removes all whole cycles, not just one, because a high pitch with deep vibrato can advance
      // by more than a cycle in one sample.
      phase -= std::floor(phase);
      if (l.wave == Waveform::Noise) {
        noisePrev = noiseNext;
        noiseNext = rng.Bipolar();
      }
    }
    // The sweep ends with the key, so the release rings at the final pitch.
    if (sweep && i < holdSamples) freq *= sweepStep;

    if (l.noise > 0) s = s * (1.0f - l.noise) + l.noise * rng.Bipolar();
    if (popChance > 0) {
      // A pop starts at 0.4 to 1.0 and replaces whatever is left of the previous one; it then
      // scales noise that fades over the following samples.
      if (rng.Unit() < popChance) pop = 0.4f + 0.6f * rng.Unit();
      s += pop * rng.Bipolar();
      pop *= popFade;
    }
    if (hpA > 0) {
      // The state follows the low frequencies, and subtracting it leaves the high ones.
      hpState += hpA * (s - hpState);
      s -= hpState;
    }
    if (lpA > 0) {
      lpState += lpA * (s - lpState);
      s = lpState;
    }
    // Distortion comes before the envelope, so its strength does not change as the voice fades.
    if (l.drive > 0) s = std::tanh(s * driveGain) * driveNorm;
    out[i] = s * EnvelopeLevel(env, t, hold) * l.volume;
  }
  return out;
}

// Adds `voice` at `offset`; in a loop the part past the end wraps around to the start.
void MixInto(std::vector<float>& mix, const std::vector<float>& voice, size_t offset, bool loop) {
  // A loop needs a mix that is not empty, since the offset is taken modulo its size. With 100
  // samples, offset 90 and a voice of 25, the first 10 go to 90..99 and the other 15 to 0..14. A
  // voice longer than the loop goes round as often as needed, adding to itself.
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
    // Outside a loop the mix grows to the latest voice end, and the gaps are silent.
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
  // Accidentals may cross the octave: "B#3" gives 12 semitones above C3 and so the same pitch as
  // "C4".
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  // The length test comes first, so a name that ends after its accidental, such as "A#", is
  // refused before the digit would be read past its end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;  // one octave digit
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  // "A4" gives (4 + 1) * 12 + 9 = 69, the reference for 440 Hz. The limits below accept C-1 (0) up
  // to G9 (127), and `hz` is set only when the name is accepted.
  int midi = (octave + 1) * 12 + semis;
  if (midi < 0 || midi > 127) return false;
  hz = static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

void Envelope::Reflect(Reflector<Envelope>& r) {
  r.Field("attack", &Envelope::attack, Rule().Range(0, kMaxSeconds).Doc("s, rise from 0 to 1"))
      .Field("decay", &Envelope::decay, Rule().Range(0, kMaxSeconds).Doc("s, fall from 1 to sustain"))
      .Field("sustain", &Envelope::sustain, Rule().Range(0, 1).Doc("level held until the release"))
      .Field("release", &Envelope::release, Rule().Range(0, kMaxSeconds).Doc("s, fall to 0 after the key"));
}

void SoundLayer::Reflect(Reflector<SoundLayer>& r) {
  using L = SoundLayer;
  // Where 0 is allowed for a frequency, rate or amount, the renderer reads it as off. The checks
  // at the end compare fields with each other, and the name each one gets is where its fault is
  // reported.
  r.Field("wave", &L::wave, Rule().Doc("sine, square, saw, triangle or noise"))
      .FieldAs<FrequencyCodec>("startFreq", &L::startFreq, Rule().Range(0, kMaxFreq).Doc("Hz or a note name"))
      .FieldAs<FrequencyCodec>("endFreq", &L::endFreq, Rule().Range(0, kMaxFreq).Doc("Hz at the release; 0 = no sweep"))
      .Field("start", &L::start, Rule().Range(0, kMaxSeconds).Doc("s from the start of the sound"))
      .Field("duration", &L::duration, Rule().Above(0).Max(kMaxSeconds).Doc("s the key is held"))
      .Field("envelope", &L::envelope)
      .Field("volume", &L::volume, Rule().Range(0, 4).Doc("linear gain in the mix"))
      .Field("vibratoRate", &L::vibratoRate, Rule().Range(0, 200).Doc("Hz of the pitch wobble"))
      .Field("vibratoDepth", &L::vibratoDepth, Rule().Range(0, 24).Doc("semitones of the pitch wobble"))
      .Field("lowPass", &L::lowPass, Rule().Range(0, 100000).Doc("Hz cut-off; 0 = off"))
      .Field("highPass", &L::highPass, Rule().Range(0, 100000).Doc("Hz cut-off; 0 = off"))
      .Field("noise", &L::noise, Rule().Range(0, 1).Doc("share of white noise"))
      .Field("crackle", &L::crackle, Rule().Range(0, 1).Doc("density of random pops"))
      .Field("drive", &L::drive, Rule().Range(0, 100).Doc("soft-clip distortion; 0 = clean"))
      .Field("duty", &L::duty, Rule().Range(0.05, 0.95).Doc("high part of a square wave"))
      .Check("startFreq", StartFreqFault)
      .Check("endFreq", SweepFault)
      .Check("highPass", CutOffFault);
}

void MusicTrack::Reflect(Reflector<MusicTrack>& r) {
  // The lower bound on stepBeats also protects the division by the pattern length in CheckTrack
  // and Synthesize.
  r.FieldAs<InstrumentCodec>("instrument", &MusicTrack::instrument, Rule().Doc("the voice that plays the steps"))
      .FieldAs<NotesCodec>("notes", &MusicTrack::notes, Rule().Required().Doc("steps: notes, chords, - rest, ~ hold, x hit"))
      .Field("stepBeats", &MusicTrack::stepBeats, Rule().Above(0).Max(64).Doc("beats per step"))
      .Field("gate", &MusicTrack::gate, Rule().Above(0).Max(1).Doc("share of the held steps the key stays down"));
}

void SoundDesc::Reflect(Reflector<SoundDesc>& r) {
  // The tempo must stay above 0 because every beat-to-seconds conversion divides by it.
  r.Field("about", &SoundDesc::about, Rule().Doc("what the sound is for"))
      .Field("layers", &SoundDesc::layers)
      .Field("tracks", &SoundDesc::tracks)
      .Field("volume", &SoundDesc::volume, Rule().Range(0, 1).Doc("master gain"))
      .Field("normalize", &SoundDesc::normalize, Rule().Doc("scales the peak to the volume"))
      .Field("seed", &SoundDesc::seed, Rule().Doc("noise seed"))
      .Field("bpm", &SoundDesc::bpm, Rule().Above(0).Max(1000).Doc("beats per minute"))
      .Field("loopBeats", &SoundDesc::loopBeats, Rule().Range(0, 10000).Doc("loop length in beats; 0 = not a loop"));
}

bool ParseSound(const Json& j, SoundDesc& out, std::string& error) {
  SoundDesc d;
  PlainDataContext ctx;
  FieldCodec<SoundDesc>::Read(j, d, ctx);
  // Skipped after a field error, as its arithmetic counts on values that are in range.
  if (ctx.errors.empty()) CheckSound(d, ctx);
  if (!FirstError(ctx, error)) return false;
  out = std::move(d);
  return true;
}

bool ValidateSound(const SoundDesc& d, std::string& error) {
  PlainDataContext ctx;
  ValidateRecord(d, ctx);
  if (ctx.errors.empty()) CheckSound(d, ctx);
  return FirstError(ctx, error);
}

bool ReadSoundFile(const std::string& path, SoundDesc& out, std::string& error) {
  std::string text;
  Json j;
  // These two calls are given the path and fill `error` themselves; only faults from ParseSound
  // get the path put in front below.
  if (!Assets::ReadFile(path, text, &error) || !ParseJson(text, path, j, error)) return false;
  if (ParseSound(j, out, error)) return true;
  error = path + ": " + error;
  return false;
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
  // Set only after both checks, so a refused call returns the default Pcm.
  pcm.sampleRate = sampleRate;

  const bool loop = desc.loopBeats > 0;
  const double secondsPerBeat = 60.0 / desc.bpm;
  std::vector<float> mix;
  // A loop's length is fixed before anything is mixed: 16 beats at 120 bpm last 8 s, which is
  // 352800 samples at 44100.
  if (loop) mix.assign(static_cast<size_t>(std::llround(desc.loopBeats * secondsPerBeat * sampleRate)), 0.0f);
  // A very short loop can round to no samples, and MixInto cannot wrap into an empty buffer.
  if (loop && mix.empty()) return pcm;

  for (size_t i = 0; i < desc.layers.size(); ++i) {
    const SoundLayer& l = desc.layers[i];
    // The seed depends on the layer's index, so appending a layer leaves the noise of the earlier
    // ones as it was, while reordering layers changes it.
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
    // Rounded because CheckTrack accepts a ratio slightly off a whole number. Tracks are valid
    // only with a loop, so the mix already has its final size here.
    const int repeats = static_cast<int>(std::llround(desc.loopBeats / patternBeats));
    // An instrument sweep is a pitch shape: every note bends by the same ratio.
    const double bend = (inst.endFreq > 0 && inst.startFreq > 0) ? inst.endFreq / inst.startFreq : 1.0;
    // The large offset keeps track numbers apart from the layer indices used for seeds above.
    const uint64_t trackSeed = MixSeed(desc.seed, 0x7261636Bull + ti);

    for (int rep = 0; rep < repeats; ++rep) {
      for (size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].kind != Step::Play) continue;
        // Counts the step itself plus the holds right after it; those holds are then skipped by
        // the loop as they are not Play steps.
        size_t held = 1;
        while (s + held < steps.size() && steps[s + held].kind == Step::Hold) ++held;
        double startBeat = rep * patternBeats + s * static_cast<double>(track.stepBeats);
        // A note with one hold, at 0.5 beats per step, gate 0.9 and 120 bpm, is held for 2 * 0.5 *
        // 0.9 * 0.5 = 0.45 s.
        double hold = held * track.stepBeats * track.gate * secondsPerBeat;
        // Worked out from the loop's start for each note, so rounding errors do not add up over
        // the repeats.
        size_t offset = static_cast<size_t>(std::llround(startBeat * secondsPerBeat * sampleRate));
        std::vector<float> freqs = steps[s].freqs;
        if (freqs.empty()) freqs.push_back(inst.startFreq);
        for (size_t k = 0; k < freqs.size(); ++k) {
          double f0 = freqs[k];
          // A target of 0 tells RenderVoice not to sweep. An instrument going from 200 to 100 Hz
          // has a bend of 0.5, so A4 falls from 440 to 220 Hz.
          double f1 = bend != 1.0 ? f0 * bend : 0.0;
          // Each step has 16 numbers for its chord notes: repeat 1 of an 8-step pattern, step 3,
          // note 2 gives (8 + 3) * 16 + 2 = 178. Repeats therefore get different noise.
          uint64_t seed = MixSeed(trackSeed, (static_cast<uint64_t>(rep) * steps.size() + s) * 16 + k);
          MixInto(mix, RenderVoice(inst, f0, f1, hold, sampleRate, seed), offset, true);
        }
      }
    }
  }

  float peak = 0;
  for (float v : mix) peak = std::max(peak, std::fabs(v));
  // Stays 0 for a silent mix, which avoids dividing by a peak of 0 and still gives zero samples of
  // the full length.
  float gain = 0;
  if (peak > 0) {
    gain = desc.normalize ? desc.volume * kPeakLimit / peak : desc.volume;
    // Matters when normalize is off: a peak of 2.0 at volume 0.9 would reach 1.8, so the gain
    // drops to 0.475. Quieter mixes keep their plain volume.
    if (peak * gain > kPeakLimit) gain = kPeakLimit / peak;
  }
  pcm.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    long v = std::lround(mix[i] * gain * 32767.0f);
    pcm.samples[i] = static_cast<int16_t>(std::clamp<long>(v, -32767, 32767));
  }
  return pcm;
}

size_t SynthesizedSamples(const SoundDesc& desc, int sampleRate) {
  // The same lengths as Synthesize and RenderVoice, without their work.
  std::string error;
  if (sampleRate < 8000 || sampleRate > 192000 || !ValidateSound(desc, error)) return 0;
  // Voices wrap inside a loop, so neither layers nor tracks can lengthen it.
  if (desc.loopBeats > 0) return static_cast<size_t>(std::llround(desc.loopBeats * (60.0 / desc.bpm) * sampleRate));
  size_t count = 0;
  for (const SoundLayer& l : desc.layers) {
    // The sum is made in double, as in RenderVoice; a float sum could round to a different sample
    // count.
    size_t voice = static_cast<size_t>(std::max<long long>(1, std::llround((double(l.duration) + l.envelope.release) * sampleRate)));
    count = std::max(count, static_cast<size_t>(std::llround(l.start * double(sampleRate))) + voice);
  }
  return count;
}

bool LoadSoundFile(const std::string& path, Pcm& out, std::string& error, int sampleRate) {
  SoundDesc desc;
  if (ReadSoundFile(path, desc, error)) {
    Pcm pcm = Synthesize(desc, sampleRate);
    if (!pcm.samples.empty()) {
      out = std::move(pcm);
      return true;
    }
    // Synthesize reports its failure only as an empty Pcm, for example on a rate out of range, and
    // has logged the cause itself by then.
    error = path + ": synthesised to nothing";
  }
  Log::Error("audio", "{0}", error);
  return false;
}

bool WriteWav(const Pcm& pcm, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  if (!f) {
    Log::Error("audio", "{0}: cannot write WAV file", path);
    return false;
  }
  // Writes the bytes lowest first by hand, as WAV requires, whatever the byte order of the
  // machine.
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
  // The size counts everything after these first 8 bytes: 36 more header bytes plus the data. One
  // second at 44100 has 88200 data bytes, so 88236 is written.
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
  // Pushes buffered data out before the check, so that a failure such as a full disk is seen here
  // and not lost when the stream closes.
  f.flush();
  if (!f) {
    Log::Error("audio", "{0}: write failed", path);
    return false;
  }
  return true;
}

}  // namespace engine
