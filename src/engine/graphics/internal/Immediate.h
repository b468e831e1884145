#pragma once

class Material;
class Mesh;
struct Matrix4x4;

/// The state of immediate drawing (`GL`, `Graphics.DrawMeshNow`).
namespace gpu::immediate {

/// The pass that immediate drawing uses from now on.
void SetPass(Material& material, int pass);
/// Draws a sub-mesh with the chosen pass into the active target.
void DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, int subMesh);

} // namespace gpu::immediate
