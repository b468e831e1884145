#pragma once

#include <vector>

#include "engine/toolkit/internal/Painter.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"

namespace Toolkit::renderer {

/// The meshes built from one painter's batches, one a batch, kept from frame to frame while the batches stay.
struct DrawCache {
    struct Drawn {
        Ref<Mesh> mesh;
        Ref<MaterialPropertyBlock> properties;
        std::optional<Rect> scissor;
        Ref<Material> material;
    };
    std::vector<Drawn> drawn;
    const std::vector<DrawBatch>* source = nullptr;
    uint64_t builtFor = 0;
};

/// Whether something that the batches point at, such as the glyph atlas, has changed since they were drawn.
bool NeedsRepaint();
/// Draws the batches over what the scene's cameras drew; does nothing without graphics. The meshes are built again
/// only when `generation` changes.
void Submit(const std::vector<DrawBatch>& batches, uint64_t generation);
/// Draws the batches for `camera` alone, placed in the scene by `matrix`, on `layer`. Clips become scissors only
/// with `scissors`, since they are stage pixels; without, they are a panel in the scene and test its depth.
void SubmitTo(DrawCache& cache, const std::vector<DrawBatch>& batches, uint64_t generation, const Ref<Camera>& camera,
              const Matrix4x4& matrix, int layer, bool scissors);

} // namespace Toolkit::renderer
