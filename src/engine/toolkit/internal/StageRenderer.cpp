/*
 * Turns the painter's batches into meshes, materials and property blocks, and submits them to a
 * camera as one draw per batch. `Submit` sets up the stage camera and a pixel-to-world matrix,
 * then hands over to `SubmitTo`, which can also be called directly with another cache, camera and
 * matrix. `SubmitTo` rebuilds its cache through `Build` only when the batch list or the generation
 * differs, and otherwise submits the kept draws again. Glyph batches depend on the shared atlas,
 * so `NeedsRepaint` reports when its version has moved.
 */
#include "engine/toolkit/internal/StageRenderer.h"

#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Screen.h"
#include "engine/toolkit/Config.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/toolkit/internal/Glyphs.h"

namespace Toolkit::renderer {
namespace {

// The atlas version that `NeedsRepaint` last reported. The atlas starts at version 1, so the first
// call returns true.
int g_atlasVersion = 0;

DrawCache g_stageCache;

/// The standard material of a blend mode, made on first use. Panels in the scene test the depth of what the camera
/// drew before them, so that geometry in front hides them; the stage draws over everything.
Ref<Material> StandardMaterial(BlendMode mode, bool inScene) {
    static Ref<Material> materials[2][4];
    static const char* const kShaders[2][4] = {
        {"Morvane/Toolkit", "Morvane/ToolkitOff", "Morvane/ToolkitAdd", "Morvane/ToolkitMultiply"},
        {"Morvane/ToolkitInScene", "Morvane/ToolkitOffInScene", "Morvane/ToolkitAddInScene",
         "Morvane/ToolkitMultiplyInScene"}};
    // A mode outside the table falls back to the first column: a value of 5 gives index 0.
    const auto index = static_cast<size_t>(mode) < 4 ? static_cast<size_t>(mode) : 0;
    Ref<Material>& material = materials[inScene ? 1 : 0][index];
    if (!material) {
        const Ref<Shader> shader = Shader::Find(kShaders[inScene ? 1 : 0][index]);
        // Nothing is stored when the shader isn't found, so the next call looks for it again.
        if (!shader)
            return nullptr;
        material = New<Material>(*shader);
    }
    return material;
}

Ref<Material> BlurMaterial(bool inScene) {
    static Ref<Material> materials[2];
    Ref<Material>& material = materials[inScene ? 1 : 0];
    if (!material)
        if (const Ref<Shader> shader = Shader::Find(inScene ? "Morvane/ToolkitBlurInScene" : "Morvane/ToolkitBlur"))
            material = New<Material>(*shader);
    return material;
}

// Picks by precedence: the batch's own material, then blur, then a named shader, then the standard
// material. Blur applies only with no named shader and normal blending. Each step that finds
// nothing falls through to the next, so the result is null only when the standard shader is
// missing too.
Ref<Material> MaterialOf(const DrawBatch& batch, bool inScene) {
    if (batch.material)
        return batch.material;
    if (batch.blur > 0 && batch.shader.empty() && batch.blendMode == BlendMode::Normal)
        if (Ref<Material> material = BlurMaterial(inScene))
            return material;
    if (!batch.shader.empty()) {
        Ref<Shader> shader = Config::shaderLookup ? Config::shaderLookup(batch.shader) : nullptr;
        if (!shader)
            shader = Shader::Find(batch.shader);
        // Unlike the standard and blur materials, this one isn't shared: each build makes a new
        // one for each batch that gets here.
        if (shader)
            return New<Material>(*shader);
    }
    return StandardMaterial(batch.blendMode, inScene);
}

// Refills the cache entry by entry, with entry i matching batch i. Meshes and property blocks are
// reused from the last build, so whatever a batch may lack has to be reset here.
void Build(DrawCache& cache, const std::vector<DrawBatch>& batches, bool scissors) {
    std::vector<DrawCache::Drawn>& drawn_ = cache.drawn;
    drawn_.resize(batches.size());
    const Ref<Texture2D> atlas = glyphs::AtlasTexture();
    // Without an atlas the size is one by one, which keeps the division of glyph coordinates below
    // harmless.
    const Vector2 atlasSize =
        atlas ? Vector2(static_cast<float>(atlas->width()), static_cast<float>(atlas->height())) : Vector2::one;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& batch = batches[i];
        DrawCache::Drawn& drawn = drawn_[i];
        if (!drawn.mesh)
            drawn.mesh = New<Mesh>();
        drawn.mesh->Clear();
        std::vector<Vector3> positions;
        std::vector<Color32> colors;
        std::vector<Vector2> uvs;
        std::vector<Vector2> inks;
        positions.reserve(batch.vertices.size());
        colors.reserve(batch.vertices.size());
        uvs.reserve(batch.vertices.size());
        inks.reserve(batch.vertices.size());
        for (const Vertex& vertex : batch.vertices) {
            positions.emplace_back(vertex.position.x, vertex.position.y, 0.0f);
            colors.push_back(vertex.color);
            // Glyphs give their place in atlas pixels, with the atlas's first row at the bottom of the texture.
            uvs.push_back(vertex.ink == Ink::Glyph ? Vector2(vertex.uv.x / atlasSize.x, vertex.uv.y / atlasSize.y)
                                                   : vertex.uv);
            // The ink kind travels in the x of the second UV set, so vertices of different kinds
            // can share a mesh.
            inks.emplace_back(static_cast<float>(static_cast<int>(vertex.ink)), 0.0f);
        }
        drawn.mesh->set_vertices(positions);
        drawn.mesh->set_colors32(colors);
        drawn.mesh->set_uv(uvs);
        drawn.mesh->set_uv2(inks);
        drawn.mesh->set_triangles(std::vector<int>(batch.indices.begin(), batch.indices.end()));
        if (!drawn.properties)
            drawn.properties = New<MaterialPropertyBlock>();
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        // A single glyph vertex is enough to make the atlas replace the batch's own texture.
        const bool glyphs = !batch.vertices.empty() && std::any_of(batch.vertices.begin(), batch.vertices.end(),
                                                                   [](const Vertex& v) { return v.ink == Ink::Glyph; });
        Ref<Texture> texture = batch.texture;
        if (glyphs)
            texture = atlas;
        if (texture)
            drawn.properties->SetTexture(kMainTex, texture);
        static const int kBlurSize = Shader::PropertyToID("_BlurSize");
        // Set even when it is 0, because a reused block may still hold the blur of an earlier
        // batch.
        drawn.properties->SetFloat(kBlurSize, batch.blur);
        drawn.material = MaterialOf(batch, !scissors);
        drawn.scissor.reset();
        if (scissors && batch.clip && width > 0 && height > 0) {
            const Rect clip = *batch.clip;
            // Scissors are shares of the screen measured from the bottom, while clips are pixels
            // from the top. On an 800 by 600 screen, a clip at (200, 60) of 400 by 240 ends at y
            // 300 and becomes x 0.25, y 0.5, width 0.5, height 0.4.
            drawn.scissor = Rect(clip.x / width, 1.0f - clip.yMax() / height, clip.width / width, clip.height / height);
        }
    }
}

} // namespace

// Asking uses up the answer: after a true, it returns false until the atlas version changes again.
bool NeedsRepaint() {
    const int version = glyphs::atlas().version;
    if (version == g_atlasVersion)
        return false;
    g_atlasVersion = version;
    return true;
}

void Submit(const std::vector<DrawBatch>& batches, uint64_t generation) {
    if (!GraphicsDevice::isAvailable() || batches.empty())
        return;
    const Ref<Camera> camera = StageCamera::Ensure();
    if (!camera)
        return;
    const float unitsPerPixel = StageCamera::unitsPerPixel();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Half the screen's height in world units. With 600 pixels at 0.01 units each this is 3, and
    // the matrix below takes pixel (0, 0) to y 3 and pixel row 600 to y -3.
    camera->orthographicSize = height / 2 * unitsPerPixel;
    // Stage pixels grow right and down from the top left; the camera looks at the middle of the screen.
    const Matrix4x4 matrix = Matrix4x4::Translate({-width / 2 * unitsPerPixel, height / 2 * unitsPerPixel, 0.0f}) *
                             Matrix4x4::Scale({unitsPerPixel, -unitsPerPixel, 1.0f});
    SubmitTo(g_stageCache, batches, generation, camera, matrix, StageCamera::Layer, true);
}

void SubmitTo(DrawCache& cache, const std::vector<DrawBatch>& batches, uint64_t generation, const Ref<Camera>& camera,
              const Matrix4x4& matrix, int layer, bool scissors) {
    if (!GraphicsDevice::isAvailable() || batches.empty() || !camera)
        return;
    // The list is compared by address, not by content, so a list changed in place must come with a
    // new generation. `scissors` isn't compared either, so each cache should keep to one value of
    // it.
    if (cache.source != &batches || cache.builtFor != generation) {
        Build(cache, batches, scissors);
        cache.source = &batches;
        cache.builtFor = generation;
    }
    for (size_t i = 0; i < cache.drawn.size(); ++i) {
        const DrawCache::Drawn& drawn = cache.drawn[i];
        // The material is null when no shader was found for the batch.
        if (!drawn.material || drawn.mesh->vertexCount() == 0)
            continue;
        MeshDraw draw;
        draw.mesh = drawn.mesh;
        draw.material = drawn.material;
        draw.properties = drawn.properties->values();
        draw.matrix = matrix;
        draw.layer = layer;
        // The batch index keeps the painter's order, and skipped batches merely leave gaps.
        draw.sortingOrder = static_cast<int>(i);
        draw.castShadows = ShadowCastingMode::Off;
        draw.receiveShadows = false;
        draw.scissor = drawn.scissor;
        logging::Guarded([&] { Graphics::Submit(std::move(draw), camera); });
    }
}

} // namespace Toolkit::renderer
