#include "engine/toolkit/internal/StageRenderer.h"

#include "engine/toolkit/internal/Glyphs.h"

namespace Toolkit::renderer {
namespace {

int g_atlasVersion = 0;

} // namespace

bool NeedsRepaint() {
    const int version = glyphs::atlas().version;
    if (version == g_atlasVersion)
        return false;
    g_atlasVersion = version;
    return true;
}

void Submit(const std::vector<DrawBatch>& /*batches*/) {
    // Drawing goes through the graphics module's meshes and materials once it is there.
}

} // namespace Toolkit::renderer
