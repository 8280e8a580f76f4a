/*
 * Inverts a masked image's stencil test on a copy, so the material the base image returns keeps
 * its own.
 */
#include "Assets/TutoralData/CutoutInverse.h"

namespace game {

THRONE_COMPONENT(CutoutInverse)

namespace {
constexpr int kStencilNotEqual = 6;
}  // namespace

engine::MaterialPtr CutoutInverse::materialForRendering() {
  engine::MaterialPtr inverted = Image::materialForRendering()->Copy();
  inverted->SetInt("_StencilComp", kStencilNotEqual);
  return inverted;
}

}  // namespace game
