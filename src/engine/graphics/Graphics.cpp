/*
 * Queues mesh draws for the cameras, and runs a few other drawing operations at once. DrawMesh and
 * the two instanced forms check their arguments, fill a MeshDraw and hand it to Submit, which
 * appends it to one static list. That list is read through submitted() and emptied by
 * ClearSubmitted at the end of the frame. DrawMeshNow, Blit and ExecuteCommandBuffer bypass the
 * list; the last two work through a RenderContext made for the call and then set the active
 * RenderTexture.
 */
#include "engine/graphics/Graphics.h"

#include "core/Error.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/internal/Immediate.h"
#include "engine/scene/Screen.h"

namespace {

// A static inside the function is built on first use, so the list exists whichever file's code
// asks for it first.
std::vector<Graphics::Submitted>& Draws() {
    static std::vector<Graphics::Submitted> draws;
    return draws;
}

// A mesh with no sub-meshes is refused for any index, the default 0 included.
void CheckSubMesh(const Mesh& mesh, int subMesh) {
    if (subMesh < 0 || subMesh >= mesh.subMeshCount())
        throw RangeError("the mesh has no sub-mesh " + std::to_string(subMesh) + " (it has " +
                         std::to_string(mesh.subMeshCount()) + ")");
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw RangeError("layers run from 0 to 31, not " + std::to_string(layer));
}

/// What every kind of draw shares.
MeshDraw DrawOf(Mesh& mesh, int subMesh, Material& material, const Ref<MaterialPropertyBlock>& properties, int layer,
                ShadowCastingMode castShadows, bool receiveShadows) {
    MeshDraw draw;
    draw.mesh = &mesh;
    draw.subMesh = subMesh;
    draw.material = &material;
    draw.properties = properties ? properties->values() : nullptr;
    draw.layer = layer;
    draw.castShadows = castShadows;
    draw.receiveShadows = receiveShadows;
    return draw;
}

} // namespace

void Graphics::Submit(MeshDraw draw, const Ref<Camera>& camera) {
    if (!draw.mesh || !draw.material)
        throw NullError("a draw needs a mesh and a material");
    // Checked here so that all queued forms share the test, and after the null test because it
    // dereferences the mesh. The layer is not checked here: the callers below do that first.
    CheckSubMesh(*draw.mesh, draw.subMesh);
    Draws().push_back({std::move(draw), camera});
}

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer, const Ref<Camera>& camera,
                        int subMesh, const Ref<MaterialPropertyBlock>& properties, ShadowCastingMode castShadows,
                        bool receiveShadows) {
    CheckLayer(layer);
    MeshDraw draw = DrawOf(mesh, subMesh, material, properties, layer, castShadows, receiveShadows);
    draw.matrix = matrix;
    Submit(std::move(draw), camera);
}

void Graphics::DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                                 const Ref<MaterialPropertyBlock>& properties, ShadowCastingMode castShadows,
                                 bool receiveShadows, int layer, const Ref<Camera>& camera) {
    CheckLayer(layer);
    if (matrices.size() > 1023)
        throw RangeError("at most 1023 instances in one draw, not " + std::to_string(matrices.size()));
    // An empty list is no error and queues nothing. It must leave before matrices[0] is read
    // below.
    if (matrices.empty())
        return;
    auto instancing = std::make_shared<Instancing>();
    // The draw runs later in the frame, so it keeps its own copy and the caller may change the
    // vector at once.
    instancing->matrices = matrices;
    instancing->count = static_cast<int>(matrices.size());
    // Starts as a point at the first instance's centre. Starting at the world's origin would
    // stretch the box to there even when all instances are far away.
    Bounds bounds(matrices[0].MultiplyPoint3x4(mesh.bounds().center), Vector3::zero);
    for (const Matrix4x4& matrix : matrices) {
        const Bounds local = mesh.bounds();
        // The three low bits of corner pick the signs: 5 is binary 101 and gives +x, -y, +z. All
        // eight corners are needed, because under a rotation any of them can lie outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 offset((corner & 1) ? local.extents.x : -local.extents.x,
                                 (corner & 2) ? local.extents.y : -local.extents.y,
                                 (corner & 4) ? local.extents.z : -local.extents.z);
            bounds.Encapsulate(matrix.MultiplyPoint3x4(local.center + offset));
        }
    }
    MeshDraw draw = DrawOf(mesh, subMesh, material, properties, layer, castShadows, receiveShadows);
    draw.bounds = bounds;
    draw.instancing = std::move(instancing);
    Submit(std::move(draw), camera);
}

void Graphics::DrawMeshInstancedIndirect(Mesh& mesh, int subMesh, Material& material, Bounds bounds,
                                         ComputeBuffer& arguments, const Ref<ComputeBuffer>& matrices,
                                         const Ref<MaterialPropertyBlock>& properties, ShadowCastingMode castShadows,
                                         bool receiveShadows, int layer, const Ref<Camera>& camera) {
    CheckLayer(layer);
    // Five values of four bytes: index count, instance count, first index, base vertex and 0.
    if (arguments.byteCount() < 20)
        throw ArgumentError("the arguments of an indirect draw take 20 bytes");
    // A 4x4 matrix of four-byte floats takes 64 bytes.
    if (matrices && matrices->stride() != 64)
        throw ArgumentError("the matrices' buffer has a stride of 64");
    auto instancing = std::make_shared<Instancing>();
    instancing->arguments = &arguments;
    instancing->matrixBuffer = matrices;
    MeshDraw draw = DrawOf(mesh, subMesh, material, properties, layer, castShadows, receiveShadows);
    // The instance count and the matrices are in device buffers, so the box is taken from the
    // caller as it is, not computed as in DrawMeshInstanced.
    draw.bounds = bounds;
    draw.instancing = std::move(instancing);
    Submit(std::move(draw), camera);
}

void Graphics::DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, int subMesh) {
    CheckSubMesh(mesh, subMesh);
    // Without graphics nothing is drawn.
    gpu::immediate::DrawMeshNow(mesh, matrix, subMesh);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass) {
    // A negative pass, such as the default -1, goes on to the context unchanged.
    if (material && pass >= material->passCount())
        throw RangeError("the material has no pass " + std::to_string(pass));
    const Ref<RenderContext> context = New<RenderContext>();
    context->cameraTarget = destination;
    context->cameraPixels =
        destination ? Rect(0, 0, static_cast<float>(destination->width()), static_cast<float>(destination->height()))
                    : Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // A null source is drawn as the black texture, so the destination is still filled.
    RenderTargetId from;
    if (source)
        from = RenderTargetId(*source);
    else
        from = RenderTargetId(*Texture2D::blackTexture());
    context->Blit(from, {}, material ? material.get() : nullptr, material ? material->values() : nullptr, pass);
    RenderTexture::set_active(destination);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    // Holding a reference keeps this target alive while the commands run, as they may make another
    // one active.
    const Ref<RenderTexture> active = RenderTexture::active();
    const Ref<RenderContext> context = New<RenderContext>();
    context->cameraTarget = active;
    commands.Run(*context);
    RenderTexture::set_active(active);
}

const std::vector<Graphics::Submitted>& Graphics::submitted() {
    // This is the live list, not a copy: a Submit while a caller iterates over it may move the
    // elements and invalidate its references.
    return Draws();
}

void Graphics::ClearSubmitted() {
    Draws().clear();
}
