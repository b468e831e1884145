#pragma once

class Material;

/// The state of immediate drawing (`GL`, `Graphics.DrawMeshNow`).
namespace gpu::immediate {

/// The pass that immediate drawing uses from now on.
void SetPass(Material& material, int pass);

} // namespace gpu::immediate
