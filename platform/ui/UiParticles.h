#pragma once
// Draws the ParticleSystem of its object on a canvas, among the UI, instead of in the world.
//
// The effect counts in canvas units: a particle's offset from the emitter (its world position
// less the emitter's) and its size are taken as canvas units, so an effect looks the same on
// every screen. The particles turn and squash with the graphic's transform, as every UI element
// does.
//
//   "components": [{ "type": "ParticleSystem", "looping": true, "emissionRate": 6, ... },
//                  { "type": "UiParticles", "raycastTarget": false }]
#include "platform/ui/Graphic.h"

namespace engine::ui {

class UiParticles : public Graphic {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void Populate(std::vector<UiQuad>& out, float pixelsPerUnit) override;

  static void Reflect(Reflector<UiParticles>& r) { r.Base<Graphic>(); }
};

}  // namespace engine::ui
