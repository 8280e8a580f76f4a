#pragma once
// Texture ids are handed out once per run, for art and text alike, so that the Display can keep
// its textures in a table indexed by id.
#include "platform/render/DrawList.h"

namespace engine::detail {
/// A texture id never handed out before in this run.
TextureId NewTextureId();
/// The highest id handed out so far.
TextureId LastTextureId();
}  // namespace engine::detail
