/*
 * Runs a particle effect on a pool whose first alive_ entries are the living ones. OnFrame steps
 * Simulate, which ages and moves those, then spawns new ones from bursts and a steady rate while
 * the effect is emitting; Draw turns each living particle into a quad. Play sizes the pool and
 * seeds the random stream before its first step, because Spawn drops whatever does not fit.
 * Stopping ends only the spawning, so living particles run out their time unless they are cleared.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace engine {

THRONE_COMPONENT(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
}

// A rejected value leaves `out` as it was; equal bounds are accepted.
void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, LoadContext& ctx) {
  float a = 0, b = 0;
  if (j.is_number()) {
    if (detail::ReadFloat(j, a, ctx)) out = FloatRange(a);
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    if (!detail::ReadFloat(j[0], a, ctx) || !detail::ReadFloat(j[1], b, ctx)) return;
    if (a > b) return ctx.Error("range [" + j[0].dump() + ", " + j[1].dump() + "]: the minimum is above the maximum");
    out = FloatRange(a, b);
  } else {
    ctx.Error("expected a number or [min, max], got " + detail::JsonTypeName(j));
  }
}

const Sprite* ParticleSystem::DefaultDot() {
  static TextureId id = 0;
  // The id is kept rather than the pointer, so a dot that can no longer be found by it is made
  // again.
  if (const Sprite* s = id ? Art::ByTexture(id) : nullptr) return s;
  constexpr int n = 32;
  std::vector<uint32_t> px(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = Clamp01(1 - d);
      a = a * a * (3 - 2 * a);  // soft edge
      px[y * n + x] = 0xffffff00u | static_cast<uint32_t>(std::lround(a * 255));
    }
  }
  const Sprite* s = Art::AddGenerated("particle_dot", n, n, std::move(px), n);  // 1 unit across
  id = s ? s->texture : 0;
  return s;
}

float ParticleSystem::Random01() {
  // xorshift32: each effect has its own stream, so a seeded effect repeats exactly.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Scaling 24 bits by 2^-24 is exact in a float, so the result can be 0 but stays below 1.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
  if (pool_.size() != static_cast<size_t>(std::max(0, maxParticles))) {
    pool_.resize(std::max(0, maxParticles));
    alive_ = std::min(alive_, static_cast<int>(pool_.size()));
  }
  // Setting the low bit keeps the state from being zero, which the xorshift steps would never
  // leave.
  rng_ = seed ? seed : (Random::Next() | 1u);
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
  // Bursts at time 0 go out at once, so a Play followed by a draw already shows them.
  Simulate(0);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Emit(int count) {
  if (pool_.size() != static_cast<size_t>(std::max(0, maxParticles))) pool_.resize(std::max(0, maxParticles));
  if (rng_ == 1 && seed) rng_ = seed;
  count = std::min(count, static_cast<int>(pool_.size()) - alive_);  // the rest would be dropped
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (alive_ >= static_cast<int>(pool_.size())) return;
  Particle& p = pool_[alive_++];
  Vec3 origin = transform().position();
  float angle = (direction + transform().rotation().ZAngle() + (Random01() - 0.5f) * spread) * kDeg2Rad;
  // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the radius,
  // which encloses a quarter of the area. The order of the Random01 calls here decides what a
  // given seed looks like.
  float r = shapeRadius * std::sqrt(Random01());
  float a = Random01() * 6.2831853f;
  p.position = {origin.x + r * std::cos(a), origin.y + r * std::sin(a)};
  float speed = startSpeed.min + (startSpeed.max - startSpeed.min) * Random01();
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  // The floor keeps the division by lifetime in particle() away from zero.
  p.lifetime = std::max(1e-3f, startLifetime.min + (startLifetime.max - startLifetime.min) * Random01());
  p.size = startSize.min + (startSize.max - startSize.min) * Random01();
  p.age = 0;
  p.color = startColor;
}

void ParticleSystem::Simulate(float dt) {
  // Age and move what is alive; the dead swap with the last living one.
  float fall = kGravity * gravityModifier * dt;
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // `i` stays put so that the particle moved into this slot is aged in this step too.
      p = pool_[--alive_];
      continue;
    }
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!emitting_) return;
  time_ += dt;
  while (true) {
    // Bursts are taken in list order, so one whose time has not come holds back those after it.
    // With duration 1, a looping effect going from 0.9 to 1.2 fires the rest up to 1, wraps to 0.2
    // and fires those up to 0.2.
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_ && bursts[nextBurst_].time <= duration;
         ++nextBurst_)
      for (int k = 0; k < bursts[nextBurst_].count; ++k) Spawn();
    if (time_ < duration) break;
    if (!looping) {
      emitting_ = false;
      break;
    }
    time_ -= duration;
    nextBurst_ = 0;
    if (duration <= 0) break;
  }
  if (emitting_ && emissionRate > 0) {
    // The fraction is carried between steps: a rate of 10 over 0.25 s gives 2.5, so two spawn and
    // 0.5 waits.
    rateCarry_ += emissionRate * dt;
    while (rateCarry_ >= 1) {
      rateCarry_ -= 1;
      Spawn();
    }
  }
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() { Stop(true); }

void ParticleSystem::OnFrame() {
  if (alive_ > 0 || emitting_) Simulate(world().time().deltaTime);
}

ParticleSystem::ParticleView ParticleSystem::particle(int i) const {
  const Particle& p = pool_[i];
  float t = p.age / p.lifetime;
  // Size changes linearly with age: an endSizeScale of 0.5 at half the lifetime gives 0.75 of the
  // starting size.
  ParticleView v{p.position, p.size * (1 + (endSizeScale - 1) * t), p.color};
  if (fadeOut) v.color.a *= 1 - t;
  return v;
}

void ParticleSystem::Draw(DrawList& out, const View& view) {
  if (alive_ == 0 || drawnByUi) return;
  const Sprite* s = sprite ? sprite : DefaultDot();
  if (!s) return;
  // Particle size is the quad's height; the width follows the sprite's proportions.
  float aspect = s->size.y > 0 ? s->size.x / s->size.y : 1;
  DrawCommand c;
  c.texture = s->texture;
  c.u0 = s->u0;
  c.v0 = s->v0;
  c.u1 = s->u1;
  c.v1 = s->v1;
  c.sortKey = sortingOrder;
  for (int i = 0; i < alive_; ++i) {
    ParticleView p = particle(i);
    float size = p.size * view.pixelsPerUnit;
    c.position = view.WorldToScreen(p.position);
    c.size = {size * aspect, size};
    c.color = p.color;
    out.Add(c);
  }
}

}  // namespace engine
