#pragma once
// Particle effects: bursts and continuous emission from a fixed pool, simulated on scaled time
// in world space (particles stay where they were emitted when the emitter moves).
//
//   "components": [{ "type": "ParticleSystem", "playOnAwake": false, "maxParticles": 40,
//                    "bursts": [{"time": 0, "count": 30}], "emissionRate": 0,
//                    "startLifetime": [0.4, 0.8], "startSpeed": [2, 4], "startSize": 0.2,
//                    "gravityModifier": 1, "startColor": "#ffcc33" }]
#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

/// A value drawn uniformly from [min, max]; data may give one number for both.
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float a, float b) : min(a), max(b) {}
};

template <> struct FieldCodec<FloatRange> {
  static void Read(const Json& j, FloatRange& out, LoadContext& ctx);
  static void Copy(const FloatRange& s, FloatRange& d, const CloneMap&) { d = s; }
  static Json Write(const FloatRange& v) { return Json::array({v.min, v.max}); }
};

struct ParticleBurst {
  float time = 0;   ///< seconds after Play
  int count = 10;
  static void Reflect(Reflector<ParticleBurst>& r) {
    r.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
  }
};

class ParticleSystem : public Renderer2D {
 public:
  // ---- authored ----
  bool playOnAwake = true;         ///< starts playing when first enabled
  bool looping = false;            ///< restarts its emission after `duration`
  float duration = 1;              ///< seconds of emission (bursts and rate) per cycle
  float emissionRate = 0;          ///< particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 100;          ///< pool size; emission beyond it is dropped
  FloatRange startLifetime{1};     ///< seconds
  FloatRange startSpeed{2};        ///< world units per second
  FloatRange startSize{0.2f};      ///< world units across
  Color startColor = Color::White();
  float endSizeScale = 1;          ///< size at the end of life, as a fraction of the start size
  bool fadeOut = true;             ///< alpha goes to 0 over a particle's life
  float gravityModifier = 0;       ///< times world gravity (9.81 down)
  float direction = 90;            ///< degrees of the mean emission direction (90 = up), in the object's rotation
  float spread = 360;              ///< degrees of the cone around `direction`
  float shapeRadius = 0;           ///< particles start within this radius of the object
  const Sprite* sprite = nullptr;  ///< nullptr: a soft round dot
  uint32_t seed = 0;               ///< 0: taken from the shared random source at Play

  // ---- run time ----
  void Play();
  /// Stops emitting; particles alive finish their lives (or vanish with `clear`).
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles at once, now.
  void Emit(int count);
  /// Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || alive_ > 0; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return alive_; }
  void SetStartColor(Color c) { startColor = c; }

  /// A living particle as it is drawn now: where, how big (world units across) and its colour
  /// (with the fade applied).
  struct ParticleView {
    Vec2 position;
    float size = 0;
    Color color;
  };
  /// Living particle `i`, 0 <= i < particleCount().
  ParticleView particle(int i) const;
  /// Set by a UI graphic that draws these particles on a canvas (UiParticles): the world pass
  /// then leaves them out.
  bool drawnByUi = false;

  /// Advances the simulation by `dt` seconds (called every frame with the scaled delta).
  void Simulate(float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void Draw(DrawList& out, const View& view) override;

  /// The soft dot used when no sprite is given.
  static const Sprite* DefaultDot();

  static void Reflect(Reflector<ParticleSystem>& r) {
    r.Base<Renderer2D>()
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endSizeScale", &ParticleSystem::endSizeScale)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("seed", &ParticleSystem::seed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::StopEmitting);
  }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
  };
  void StopEmitting() { Stop(false); }
  float Random01();
  void Spawn();

  std::vector<Particle> pool_;   // first alive_ entries are alive
  int alive_ = 0;
  bool emitting_ = false;
  bool awakePlayed_ = false;
  float time_ = 0;               // seconds into the current emission cycle
  float rateCarry_ = 0;          // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  uint32_t rng_ = 1;
};

}  // namespace engine
