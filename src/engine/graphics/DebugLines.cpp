/*
 * Collects line ends and their colours through the frame, then in LateUpdate draws them all as one
 * mesh and empties the lists. DrawLine and pendingCount work on the same lists as Submit, so a
 * line added after Submit has run waits for the next run.
 */
#include "engine/graphics/DebugLines.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Frame.h"

namespace {

struct Pending {
    // Two entries a line, with a colour at the same index for each.
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    Ref<Mesh> mesh;
    Ref<Material> material;
};

// Allocated and never deleted, so no static destructor lets go of the mesh and material after the
// engine has shut down. The Shutdown system below empties it instead.
Pending& Lines() {
    static Pending* const lines = new Pending;
    return *lines;
}

/// Hands the frame's lines to the cameras, just before they draw.
void Submit() {
    Pending& lines = Lines();
    // The lists are emptied without graphics too, or they would grow every frame.
    if (lines.vertices.empty() || !GraphicsDevice::isAvailable()) {
        lines.vertices.clear();
        lines.colors.clear();
        return;
    }
    if (!lines.mesh)
        lines.mesh = New<Mesh>();
    if (!lines.material)
        lines.material = New<Material>(*Shader::Find("Morvane/Unlit"));
    // Each vertex is used once, so three lines give the indices 0 to 5, taken in pairs.
    std::vector<int> indices(lines.vertices.size());
    for (size_t index = 0; index < indices.size(); ++index)
        indices[index] = static_cast<int>(index);
    lines.mesh->Clear();
    lines.mesh->set_vertices(lines.vertices);
    lines.mesh->set_colors(lines.colors);
    lines.mesh->SetIndices(indices, MeshTopology::Lines, 0);
    Graphics::DrawMesh(*lines.mesh, Matrix4x4::identity, *lines.material, 0, nullptr, 0, nullptr,
                       ShadowCastingMode::Off, false);
    lines.vertices.clear();
    lines.colors.clear();
}

const frame::System kSubmit(frame::Phase::LateUpdate, "debug lines", &Submit);
const frame::System kRelease(frame::Phase::Shutdown, "debug lines", [] { Lines() = {}; });

} // namespace

void DebugLines::DrawLine(Vector3 start, Vector3 end, Color color) {
    Pending& lines = Lines();
    lines.vertices.insert(lines.vertices.end(), {start, end});
    // One colour for each end, converted to linear here.
    lines.colors.insert(lines.colors.end(), 2, color.linear());
}

int DebugLines::pendingCount() {
    return static_cast<int>(Lines().vertices.size() / 2);
}
