/*
 * Immediate drawing over one shared state: the current colour, coordinates, matrices, material and
 * pass. Begin opens a list, Vertex adds to it, and End turns it into arrays and draws them with
 * the material given to SetPass. Between BeginCamera and EndCamera the matrices start as the
 * camera's and drawing stays on the target already bound; outside, each draw or clear first binds
 * the active texture or the screen. DrawMeshNow and Clear work at once, without Begin.
 */
#include "engine/graphics/GL.h"

#include <vector>

#include "core/Error.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/internal/Device.h"
#include "engine/graphics/internal/Immediate.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Screen.h"

namespace {

struct Matrices {
    Matrix4x4 model = Matrix4x4::identity;
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
};

struct Vertex {
    Vector3 position;
    ::Color color;
    Vector2 uv;
};

struct State {
    int mode = 0;
    // True between Begin and End. Vertices given at other times are ignored.
    bool open = false;
    std::vector<Vertex> vertices;
    ::Color color = ::Color::white;
    Vector2 uv;
    Matrices matrices;
    std::vector<Matrices> stack;
    Ref<Material> material;
    int pass = -1;
    bool inCamera = false;
};

State& Immediate() {
    static State state;
    return state;
}

} // namespace

namespace gpu::immediate {

// The Ref holds the material until the next SetPass. Its values are read at each draw, so changes
// made after this call still count.
void SetPass(Material& material, int pass) {
    Immediate().material = &material;
    Immediate().pass = pass;
}

} // namespace gpu::immediate

void GL::Begin(int mode) {
    if (mode != LINES && mode != LINE_STRIP && mode != TRIANGLES && mode != TRIANGLE_STRIP && mode != QUADS)
        throw ArgumentError("GL.Begin takes LINES, LINE_STRIP, TRIANGLES, TRIANGLE_STRIP or QUADS, not " +
                            std::to_string(mode));
    State& state = Immediate();
    state.mode = mode;
    state.open = true;
    // A Begin without an End before it drops the vertices gathered so far.
    state.vertices.clear();
}

namespace {

/// Outside a camera, immediate drawing goes to `RenderTexture.active` or the screen.
void BindActiveTarget() {
    if (Immediate().inCamera)
        return;
    const Ref<RenderTexture> active = RenderTexture::active();
    if (active) {
        gpu::device::SetTarget(active->colorSurface(), active->depthSurface());
        // The texture is marked only here, so callers bind once they know they will draw or clear.
        active->MarkDrawn();
    } else {
        gpu::device::SetTarget(nullptr, nullptr);
    }
}

gpu::device::DrawRequest ImmediateRequest() {
    State& state = Immediate();
    gpu::device::DrawRequest request;
    // With no material, no live shader or a pass past the last, the request keeps no shader.
    // DrawMeshNow then draws nothing, while End still sends its vertices.
    if (state.material && state.material->liveShader() && state.pass < state.material->passCount()) {
        request.shader = &state.material->liveShader()->definition();
        request.pass = state.pass;
        // A bare pointer into the material, so the request is to be used before the material
        // changes.
        request.material = state.material->values().get();
    }
    request.model = state.matrices.model;
    request.view = state.matrices.view;
    request.projection = state.matrices.projection;
    request.invertCulling = GL::invertCulling;
    return request;
}

} // namespace

void GL::End() {
    State& state = Immediate();
    if (!state.open)
        return;
    state.open = false;
    // The list is taken and closed before the device check, so End finishes the shape without
    // graphics too. The clear gives the moved-from vector a known state.
    std::vector<::Vertex> vertices = std::move(state.vertices);
    state.vertices.clear();
    if (!gpu::device::IsOpen())
        return;
    uint32_t mode = 0x0004; // GL_TRIANGLES
    // Vertices that do not complete a shape are left out: 5 for LINES become 4, and 7 for
    // TRIANGLES become 6.
    size_t whole = vertices.size();
    switch (state.mode) {
    case LINES:
        mode = 0x0001;
        whole -= whole % 2;
        break;
    case LINE_STRIP:
        mode = 0x0003;
        break;
    case TRIANGLE_STRIP:
        mode = 0x0005;
        break;
    case QUADS: {
        std::vector<::Vertex> triangles;
        // Each four corners become two triangles, 0 1 2 and 0 2 3, which wind the same way. Four
        // vertices give six; with six, the last two are dropped.
        for (size_t i = 0; i + 3 < vertices.size(); i += 4)
            for (const size_t corner : {0, 1, 2, 0, 2, 3})
                triangles.push_back(vertices[i + corner]);
        vertices = std::move(triangles);
        whole = vertices.size();
        break;
    }
    case TRIANGLES:
    default:
        whole -= whole % 3;
        break;
    }
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<float> uvs;
    for (size_t i = 0; i < whole; ++i) {
        const ::Vertex& vertex = vertices[i];
        positions.insert(positions.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
        const ::Color linear = vertex.color.linear();
        colors.insert(colors.end(), {linear.r, linear.g, linear.b, linear.a});
        uvs.insert(uvs.end(), {vertex.uv.x, vertex.uv.y});
    }
    BindActiveTarget();
    gpu::device::DrawImmediate(mode, positions, colors, uvs, ImmediateRequest());
}

void GL::BeginCamera(const Matrix4x4& view, const Matrix4x4& projection) {
    State& state = Immediate();
    state.inCamera = true;
    // Saved matrices are dropped here and in EndCamera, so a push left open cannot carry over from
    // one to the other. Colour, coordinates and material do carry over.
    state.matrices = {Matrix4x4::identity, view, projection};
    state.stack.clear();
}

void GL::EndCamera() {
    State& state = Immediate();
    state.inCamera = false;
    state.matrices = {};
    state.stack.clear();
}

void GL::Vertex(Vector3 position) {
    State& state = Immediate();
    // The vertex takes the colour and coordinates of this moment, so these are set before it.
    if (state.open)
        state.vertices.push_back({position, state.color, state.uv});
}

void GL::Color(::Color color) {
    Immediate().color = color;
}

void GL::TexCoord2(float u, float v) {
    Immediate().uv = {u, v};
}

void GL::PushMatrix() {
    State& state = Immediate();
    if (state.stack.size() >= 1024)
        throw RangeError("GL.PushMatrix nests deeper than 1024");
    // Saves the model, view and projection together, so PopMatrix also undoes LoadPixelMatrix and
    // LoadProjectionMatrix.
    state.stack.push_back(state.matrices);
}

void GL::PopMatrix() {
    State& state = Immediate();
    if (state.stack.empty())
        return;
    state.matrices = state.stack.back();
    state.stack.pop_back();
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    State& state = Immediate();
    // The new matrix goes on the right and so acts on a vertex first, before those already
    // multiplied in.
    state.matrices.model = state.matrices.model * matrix;
}

void GL::LoadIdentity() {
    State& state = Immediate();
    state.matrices.model = Matrix4x4::identity;
    // The view is reset as well, so inside a camera positions are then relative to that camera.
    // The projection stays.
    state.matrices.view = Matrix4x4::identity;
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) {
    Immediate().matrices.projection = projection;
}

void GL::LoadPixelMatrix() {
    const Ref<RenderTexture> target = RenderTexture::active();
    const float width = static_cast<float>(target ? target->width() : Screen::width());
    const float height = static_cast<float>(target ? target->height() : Screen::height());
    // The origin is the lower left corner: on a target of 1920 by 1080, the point (1920, 1080) is
    // the upper right one.
    LoadPixelMatrix(0, width, 0, height);
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    State& state = Immediate();
    state.matrices.model = Matrix4x4::identity;
    state.matrices.view = Matrix4x4::identity;
    state.matrices.projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
}

void GL::Clear(bool clearDepth, bool clearColor, ::Color color, float depth) {
    // Without graphics there is nothing to clear.
    if (!gpu::device::IsOpen())
        return;
    BindActiveTarget();
    gpu::device::Clear(clearDepth, clearColor, color.linear(), depth);
}

namespace gpu::immediate {

void DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, int subMesh) {
    if (!gpu::device::IsOpen())
        return;
    // The request is built and tested before the target is bound, so a mesh without a shader
    // leaves the target as it was.
    gpu::device::DrawRequest request = ImmediateRequest();
    if (!request.shader)
        return;
    request.mesh = &mesh.buffers();
    request.subMesh = subMesh;
    // The mesh's own matrix acts first, then the current model matrix, which is itself left
    // unchanged.
    request.model = Immediate().matrices.model * matrix;
    BindActiveTarget();
    gpu::device::Draw(request);
}

} // namespace gpu::immediate
