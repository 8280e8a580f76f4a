/*
 * Turns each live particle of the ParticleSystem on the same object into one textured quad,
 * centred on its offset from the emitter and multiplied by the graphic's colour, while a flag on
 * that system, set on enable and cleared on disable, marks it as drawn here.
 */
#include "platform/ui/UiParticles.h"

#include "platform/render/ParticleSystem.h"

namespace engine::ui {

THRONE_COMPONENT(UiParticles)

void UiParticles::OnEnabled() {
  if (auto* ps = GetComponent<ParticleSystem>()) ps->drawnByUi = true;
}

void UiParticles::OnDisabled() {
  if (auto* ps = GetComponent<ParticleSystem>()) ps->drawnByUi = false;
}

void UiParticles::Populate(std::vector<UiQuad>& out, float /*pixelsPerUnit*/) {
  ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || !ps->isActiveAndEnabled()) return;
  const Sprite* s = ps->sprite ? ps->sprite : ParticleSystem::DefaultDot();
  if (!s) return;
  // The particle's size is its height and the sprite gives the width: 64 by 32 at size 10 becomes
  // 20 by 10.
  float aspect = s->size.y > 0 ? s->size.x / s->size.y : 1;
  Vec3 origin = transform().position();
  Color tint = drawColor();
  for (int i = 0; i < ps->particleCount(); ++i) {
    ParticleSystem::ParticleView p = ps->particle(i);
    Vec2 at{p.position.x - origin.x, p.position.y - origin.y};
    float h = p.size, w = p.size * aspect;
    UiQuad q;
    q.rect = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    q.texture = s->texture;
    q.u0 = s->u0;
    q.v0 = s->v0;
    q.u1 = s->u1;
    q.v1 = s->v1;
    q.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    out.push_back(q);
  }
}

}  // namespace engine::ui
