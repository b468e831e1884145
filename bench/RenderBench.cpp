/*
 * Draws a crowd of cubes through RenderPipeline and times that twice: against a plain GL loop with
 * the same draws, and against itself with extra passes switched on and off. Both benches build a
 * Crowd, whose constructor renders once and checks that the camera sees the cubes, so the draws on
 * the two sides can be compared. The GL loop works on a program, vertex array and framebuffer of
 * its own, made before the timing and deleted after it. Timed runs end in glFinish, so they
 * include the work of the GPU.
 */
#include <epoxy/gl.h>

#include "bench/Bench.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Primitives.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RendererPasses.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

namespace {

GLuint Stage(GLenum kind, const char* text) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

/// 2,000 cubes over 20 materials, all in view of a camera with a tiny target, so that fill does not hide the work.
struct Crowd {
    Crowd() {
        const Ref<SceneObject> eye = New<SceneObject>("eye");
        eye->transform().set_position({0, 0, -60});
        camera = eye->AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(16, 16, 24);
        camera->farClipPlane = 200;
        const Ref<SceneObject> sun = New<SceneObject>("sun");
        sun->AddComponent<Light>()->type = LightType::Directional;
        objects = {eye, sun};
        for (int i = 0; i < 20; ++i) {
            // A copy of the default material for each colour, so that set_color changes neither
            // the default nor the other copies.
            materials.push_back(New<Material>(*Material::defaultMaterial()));
            materials.back()->set_color(Color(i / 20.0f, 0.5f, 1.0f - i / 20.0f));
        }
        for (int i = 0; i < 2000; ++i) {
            Ref<SceneObject> object = Primitives::Create(PrimitiveType::Cube);
            // A grid 50 wide and 40 high: cube 123 stands at x = 23 - 25 = -2, y = 2 - 20 = -18, z
            // = 4 and takes material 3. i / 50 has to stay an integer division to give rows.
            object->transform().set_position(
                {static_cast<float>(i % 50) - 25.0f, static_cast<float>(i / 50) - 20.0f, static_cast<float>(i % 7)});
            // Neighbours in creation order get different materials, so the draws do not arrive
            // grouped.
            object->GetComponent<MeshRenderer>()->set_sharedMaterial(materials[static_cast<size_t>(i % 20)]);
            renderers.push_back(object);
        }
        // isVisible tells of a render already made, so one has to run before the count. A cube
        // outside the view would give the engine less to draw than the floor's loop.
        RenderPipeline::RenderSingleCamera(*camera);
        size_t seen = 0;
        for (const Ref<SceneObject>& object : renderers)
            seen += object->GetComponent<MeshRenderer>()->isVisible() ? 1 : 0;
        bench::Check(seen == renderers.size(), "the camera sees every renderer");
    }

    void Render() const {
        RenderPipeline::RenderSingleCamera(*camera);
        // Waits for the GPU; without it the time would cover little more than queueing the
        // commands.
        glFinish();
    }

    Ref<Camera> camera;
    std::vector<Ref<Material>> materials;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<SceneObject>> renderers;
};

/// Ten drawing passes whose tags no shader has.
class UnmatchedPasses final : public RendererFeature {
public:
    UnmatchedPasses() {
        for (int i = 0; i < 10; ++i)
            m_passes.push_back(
                New<DrawObjectsPass>("Unmatched", true, RenderPassEvent::AfterRenderingOpaques, RenderQueueRange::all(),
                                     -1, std::vector{Shader::PropertyToID("Unmatched" + std::to_string(i))}));
    }

    // Off, the feature stays active and enqueues nothing, so that the camera draws into the same colour texture
    // of its own and blits it as it does with the passes.
    void set_enqueues(bool enqueues) { m_enqueues = enqueues; }

    void AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) override {
        if (!m_enqueues)
            return;
        // m_passes owns the passes and hands over the same ten each time, so none is created while
        // a frame is being timed.
        for (const Ref<DrawObjectsPass>& pass : m_passes)
            renderer.EnqueuePass(*pass);
    }

private:
    std::vector<Ref<DrawObjectsPass>> m_passes;
    bool m_enqueues = true;
};

} // namespace

// Culling, sorting and submitting 2,000 renderers over 20 materials into a tiny target, against a bare loop that
// issues the same draws with one program, one vertex array and the same uniforms.
GRAPHICS_BENCH(Render) {
    const Crowd crowd;
    const Ref<Camera>& camera = crowd.camera;
    const std::vector<Ref<Material>>& materials = crowd.materials;
    const std::vector<Ref<SceneObject>>& objects = crowd.renderers;
    const Ref<Mesh> cube = Primitives::GetMesh(PrimitiveType::Cube);
    GLuint program = glCreateProgram();
    const GLuint vertex = Stage(GL_VERTEX_SHADER, "#version 310 es\nlayout(location = 0) in vec3 a_position;\n"
                                                  "uniform mat4 model;\nuniform mat4 viewProjection;\n"
                                                  "void main() { gl_Position = viewProjection * model * "
                                                  "vec4(a_position, 1.0); }\n");
    const GLuint fragment = Stage(GL_FRAGMENT_SHADER, "#version 310 es\nprecision mediump float;\nuniform vec4 color;\n"
                                                      "out vec4 fragColor;\nvoid main() { fragColor = color; }\n");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLuint array = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &array);
    glGenBuffers(2, buffers);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->vertices().size() * sizeof(Vector3)),
                 cube->vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    // The indices are int but drawn as GL_UNSIGNED_INT, which reads them alike as long as none is
    // negative.
    const std::vector<int> indices = cube->triangles();
    // The vertex array records this binding, so it has to be bound at this point, and unbound
    // before other code binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    const GLint model = glGetUniformLocation(program, "model");
    const GLint viewProjection = glGetUniformLocation(program, "viewProjection");
    const GLint color = glGetUniformLocation(program, "color");
    // Applied right to left: world to camera, then projection. The camera stands still, so one
    // product serves the whole timing.
    const Matrix4x4 vp = camera->projectionMatrix() * camera->worldToCameraMatrix();
    // The same tiny target as the camera's.
    GLuint target[2] = {};
    glGenTextures(2, target);
    glBindTexture(GL_TEXTURE_2D, target[0]);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, 16, 16);
    glBindTexture(GL_TEXTURE_2D, target[1]);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, 16, 16);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, target[1], 0);
    bench::Check(glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE, "the floor's target");
    std::vector<Matrix4x4> matrices;
    // Taken in creation order, so that matrix i belongs with material i % 20 in the loop, as in
    // Crowd.
    for (const Ref<SceneObject>& object : objects)
        matrices.push_back(object->transform().localToWorldMatrix());

    bench::Compare(
        "cull, sort and draw 2000 renderers", 2.0, [&] { crowd.Render(); },
        [&] {
            // The engine's render changes the GL state between runs, so this side sets
            // framebuffer, viewport, depth test and program anew.
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, 16, 16);
            glEnable(GL_DEPTH_TEST);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            glBindVertexArray(array);
            // GL_FALSE passes the 16 floats as they lie in memory from m00 on, so Matrix4x4 has to
            // store them column by column.
            glUniformMatrix4fv(viewProjection, 1, GL_FALSE, &vp.m00);
            for (size_t i = 0; i < matrices.size(); ++i) {
                const Color c = materials[i % 20]->color();
                glUniformMatrix4fv(model, 1, GL_FALSE, &matrices[i].m00);
                glUniform4f(color, c.r, c.g, c.b, c.a);
                // The null pointer means offset 0 in the index buffer that the vertex array holds.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
            }
            glBindVertexArray(0);
            glFinish();
        });
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(2, target);
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(2, buffers);
    glDeleteProgram(program);
}

// A pass whose tag no visible renderer has looks at none of them.
GRAPHICS_BENCH(UnmatchedPasses) {
    const Crowd crowd;
    const Ref<UnmatchedPasses> feature = New<UnmatchedPasses>();
    const Ref<CameraRendererData> renderer = RenderPipeline::asset()->RendererData(-1);
    renderer->rendererFeatures.Add(feature);
    // Sets the switch before both frames, so that neither runs with the former setting when the
    // count is read.
    const auto drawsOfAFrame = [&](bool withPasses) {
        feature->set_enqueues(withPasses);
        frame::Run(0.02);
        frame::Run(0.02);
        return GraphicsDevice::drawCalls();
    };
    const int draws = drawsOfAFrame(false);
    // At least 2,000 draws show that the cubes were not merged or skipped; an equal count with the
    // passes on shows that these added no draw.
    bench::Check(draws >= 2000 && drawsOfAFrame(true) == draws, "the passes draw nothing");
    bench::Compare(
        "2000 renderers with 10 more passes of tags that none has", 1.05,
        [&] {
            // Both runs share the feature, so each sets the switch itself and does not rely on
            // what the other left.
            feature->set_enqueues(true);
            crowd.Render();
        },
        [&] {
            feature->set_enqueues(false);
            crowd.Render();
        },
        31);
}
