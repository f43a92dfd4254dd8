#pragma once

#include "engine/base/names.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace Reelplot::Engine {

/// The nine cells of a sliced sprite over a quad of `width` x `height` pixels: the corners keep their size (times
/// `borderScale`), the edges stretch one way and the centre both. Borders that do not fit shrink alike.
void AddSlicedMesh(Mesh& mesh, const Sprite& sprite, float width, float height, float borderScale);

}  // namespace Reelplot::Engine
