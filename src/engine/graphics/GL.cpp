#include "engine/graphics/GL.h"

#include <vector>

#include "core/Error.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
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
    bool open = false;
    std::vector<Vertex> vertices;
    ::Color color = ::Color::white;
    Vector2 uv;
    Matrices matrices;
    std::vector<Matrices> stack;
    Ref<Material> material;
    int pass = -1;
};

State& Immediate() {
    static State state;
    return state;
}

} // namespace

namespace gpu::immediate {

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
    state.vertices.clear();
}

void GL::End() {
    State& state = Immediate();
    if (!state.open)
        return;
    state.open = false;
    // Without graphics the primitives are dropped undrawn.
    state.vertices.clear();
}

void GL::Vertex(Vector3 position) {
    State& state = Immediate();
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
    state.matrices.model = state.matrices.model * matrix;
}

void GL::LoadIdentity() {
    State& state = Immediate();
    state.matrices.model = Matrix4x4::identity;
    state.matrices.view = Matrix4x4::identity;
}

void GL::LoadProjectionMatrix(const Matrix4x4& projection) {
    Immediate().matrices.projection = projection;
}

void GL::LoadPixelMatrix() {
    const Ref<RenderTexture> target = RenderTexture::active();
    const float width = static_cast<float>(target ? target->width() : Screen::width());
    const float height = static_cast<float>(target ? target->height() : Screen::height());
    LoadPixelMatrix(0, width, 0, height);
}

void GL::LoadPixelMatrix(float left, float right, float bottom, float top) {
    State& state = Immediate();
    state.matrices.model = Matrix4x4::identity;
    state.matrices.view = Matrix4x4::identity;
    state.matrices.projection = Matrix4x4::Ortho(left, right, bottom, top, -1.0f, 100.0f);
}

void GL::Clear(bool /*clearDepth*/, bool /*clearColor*/, ::Color /*color*/, float /*depth*/) {
    // Without graphics there is nothing to clear.
}
