#pragma once
// Every sound of the game is built here from a small description (data/audio/*.json): a few
// oscillator layers for effects, or a tempo plus note tracks for the music loop. Output is
// deterministic: the same description always gives the same samples.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflect.h"

namespace engine {

/// Samples per second the game's sounds are synthesised at.
inline constexpr int kSynthRate = 44100;

/// Mono 16-bit sound data.
struct Pcm {
  int sampleRate = 44100;          ///< samples per second
  std::vector<int16_t> samples;    ///< mono, full scale = 32767
  /// Length in seconds; 0 when empty or the rate is not positive.
  float Seconds() const;
};

/// JSON names: "sine", "square", "saw", "triangle", "noise".
enum class Waveform { Sine, Square, Saw, Triangle, Noise };
template <> struct EnumNames<Waveform> {
  static constexpr std::array<const char*, 5> names{"sine", "square", "saw", "triangle", "noise"};
  static constexpr const char* what = "wave";
};

/// Volume shape of one voice. The key is held for the voice's duration, then released.
struct Envelope {
  float attack = 0.005f;   ///< s, linear rise from 0 to 1
  float decay = 0.05f;     ///< s, eased fall from 1 to `sustain`
  float sustain = 1.0f;    ///< level 0..1 held until the key is released
  float release = 0.05f;   ///< s, eased fall to 0 after the key is released (adds to the length)
  /// The JSON members and their ranges (0..60 s, sustain 0..1).
  static void Reflect(Reflector<Envelope>& r);
};

/// One oscillator voice. Used as an effect layer, and as the instrument of a music track.
struct SoundLayer {
  Waveform wave = Waveform::Sine;  ///< the oscillator's shape
  /// Hz (JSON: number or note name such as "A4"). For noise: rate of new random values, 0 = white.
  float startFreq = 440.0f;
  /// Hz reached when the key is released (exponential sweep); 0 = no sweep.
  float endFreq = 0.0f;
  float start = 0.0f;          ///< s from the start of the sound (effect layers only)
  float duration = 0.2f;       ///< s the key is held (effect layers only); the release follows
  Envelope envelope;  ///< volume shape of each key
  float volume = 1.0f;         ///< linear gain of this voice in the mix, >= 0
  float vibratoRate = 0.0f;    ///< Hz of the pitch wobble, 0 = off
  float vibratoDepth = 0.0f;   ///< semitones of the pitch wobble (peak)
  float lowPass = 0.0f;        ///< Hz cut-off of a one-pole low-pass, 0 = off
  float highPass = 0.0f;       ///< Hz cut-off of a one-pole high-pass, 0 = off
  float noise = 0.0f;          ///< 0..1 share of white noise mixed into the oscillator (hits, grit)
  float crackle = 0.0f;        ///< 0..1 density of random pops (fire, creaks)
  float drive = 0.0f;          ///< >= 0 soft-clip distortion amount, 0 = clean
  float duty = 0.5f;           ///< 0.05..0.95 high part of a square wave
  /// The JSON members and their ranges.
  static void Reflect(Reflector<SoundLayer>& r);
};

/// One music voice playing a step sequence over and over until the loop ends.
struct MusicTrack {
  /// Voice settings; `start` and `duration` are not used (steps give them).
  SoundLayer instrument;
  /// One token per step: note ("A3", "C#4", "Bb2"), chord ("A3+C4+E4"), "-" rest,
  /// "~" hold the previous note one more step, "x" hit at the instrument's own startFreq.
  /// JSON: a string of tokens separated by spaces, or an array of such strings ("|" is ignored).
  std::vector<std::string> notes;
  float stepBeats = 0.5f;      ///< beats per step
  float gate = 0.9f;           ///< 0..1 share of the held steps the key stays down
  /// The JSON members and their ranges.
  static void Reflect(Reflector<MusicTrack>& r);
};

/// A whole sound: effect layers, and for a loop (loopBeats > 0) the tempo and tracks.
struct SoundDesc {
  std::string about;           ///< what the sound is for; free text for whoever edits the file
  std::vector<SoundLayer> layers;  ///< effect voices, mixed
  std::vector<MusicTrack> tracks;  ///< music voices (loops only)
  float volume = 0.9f;         ///< 0..1 master gain; with `normalize` the peak becomes volume * 0.95
  bool normalize = true;       ///< scale the peak to `volume`; otherwise only limit it to 0.95
  uint32_t seed = 1;           ///< noise seed; same seed, same noise
  float bpm = 120.0f;          ///< tempo of the tracks, beats per minute
  /// Loop length in beats; > 0 makes the sound a seamless loop (tails past the end wrap to the start).
  float loopBeats = 0.0f;
  /// The JSON members and their ranges.
  static void Reflect(Reflector<SoundDesc>& r);
};

/// Frequency of a note name like "A4" (440 Hz), "C#3", "Bb2"; false when not a note name.
bool NoteFrequency(std::string_view name, float& hz);

/// Parses a description through its reflected records; on error returns false, leaves `out` as it
/// was and sets `error` to the first fault, "<json path>: <why>" ("/layers/0/duration: must be ...").
bool ParseSound(const Json& j, SoundDesc& out, std::string& error);

/// Checks the ranges, cross-field rules and note tokens of a description built in code; same
/// error form as ParseSound.
bool ValidateSound(const SoundDesc& desc, std::string& error);

/// Reads and parses a description file at `path` (regular files only); false with `error`
/// naming the file ("<path>: <why>"). Does not log.
bool ReadSoundFile(const std::string& path, SoundDesc& out, std::string& error);

/// Renders the description at `sampleRate` Hz (8000..192000); deterministic. Peak <= 0.95 full scale.
/// An invalid description or rate logs an error (tag "audio") and gives an empty Pcm.
Pcm Synthesize(const SoundDesc& desc, int sampleRate = kSynthRate);

/// The number of samples Synthesize(desc, sampleRate) gives, found without rendering (the silent
/// backend only needs a clip's length); 0 where Synthesize gives an empty Pcm.
size_t SynthesizedSamples(const SoundDesc& desc, int sampleRate = kSynthRate);

/// Reads, parses and synthesises a description file; on error logs it and sets `error` naming the file.
bool LoadSoundFile(const std::string& path, Pcm& out, std::string& error, int sampleRate = kSynthRate);

/// Writes a 16-bit mono WAV file for listening checks; false (logged) when the file cannot be written.
bool WriteWav(const Pcm& pcm, const std::string& path);

}  // namespace engine
