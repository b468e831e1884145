#pragma once

#include <vector>

#include "engine/toolkit/internal/Painter.h"

namespace Toolkit::renderer {

/// Whether something that the batches point at, such as the glyph atlas, has changed since they were drawn.
bool NeedsRepaint();
/// Draws the batches over what the scene's cameras drew; does nothing without graphics. The meshes are built again
/// only when `generation` changes.
void Submit(const std::vector<DrawBatch>& batches, uint64_t generation);

} // namespace Toolkit::renderer
