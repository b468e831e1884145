/*
 * Measures what a camera's chain of post effects costs by rendering a small scene with it and
 * comparing that with the same work issued by hand. A `Chain` sets up the scene, the renderer
 * feature and the effect stacks, and its destructor takes them out of the shared pipeline asset
 * again. One bench times whole frames against frames with the volume disabled plus a prerecorded
 * command buffer; the other counts objects, name lookups and allocations once the chain has warmed
 * up. Both switch the effects through the volume's enabled flag, so the scene itself is the same
 * with and without them.
 */
#include <epoxy/gl.h>

#include <fstream>
#include <sstream>

#include "bench/Bench.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Primitives.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/Frame.h"
#include "engine/scene/NameLookups.h"
#include "engine/scene/SceneObject.h"
#include "host/posteffects/CameraEffectPass.h"

namespace {

// Relative to the working directory, and ending in a slash because file names are appended to it
// directly.
const std::string kFolder = "sample/Assets/NetRes/Shaders/CameraEffects/";

// Gives nothing when the file cannot be opened, while an empty file gives an empty string, so a
// caller can tell the two apart.
std::optional<std::string> Read(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// An effect shader of the sample's content, with its includes.
Ref<Shader> EffectShader(const std::string& name) {
    // The name comes without its extension, which is added here, while the path of an include is
    // used as written, relative to the same folder.
    const std::optional<std::string> text = Read(kFolder + name + ".shader");
    bench::Check(text.has_value(), "the sample's shader " + name);
    return Shader::FromSourceWithIncludes(*text, name + ".shader",
                                          [](const std::string& path) { return Read(kFolder + path); });
}

// Each call makes a new material, so a property set on one, such as `_TAA_Pretexture` in the bench
// below, does not reach the chain's own.
Ref<Material> On(const Ref<Shader>& shader) {
    return New<Material>(*shader);
}

/// A 1920 x 1080 camera over a few cubes, with a volume whose stacks have the sample's shaders: temporal
/// antialiasing, bloom on its `Normal` path and tonemapping fused with grading; with `all`, every other effect too.
struct Chain {
    // The settings in `data` must be filled before `Stacks` runs, since each stack is constructed
    // from its section of them.
    explicit Chain(bool all) {
        // The flag sits on the shared pipeline asset and so outlives the scene, which is why the
        // destructor clears it.
        RenderPipeline::asset()->supportsHDR = true;
        const Ref<SceneObject> eye = New<SceneObject>("eye");
        eye->transform().set_position({0, 1, -8});
        camera = eye->AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(1920, 1080, 24, RenderTextureFormat::DefaultHDR);
        CameraPipelineData::GetPipelineData(*camera).set_requiresDepthTexture(true);
        const Ref<SceneObject> sun = New<SceneObject>("sun");
        sun->AddComponent<Light>()->type = LightType::Directional;
        objects = {eye, sun};
        // The cubes stand in a row from x = -5 to x = 4, with z cycling through 0, 1 and 2: cube 7
        // is at (2, 0.5, 1).
        for (int i = 0; i < 10; ++i) {
            objects.push_back(Primitives::Create(PrimitiveType::Cube));
            objects.back()->transform().set_position({static_cast<float>(i) - 5, 0.5f, static_cast<float>(i % 3)});
        }
        feature = New<CameraEffectRendererFeature>();
        // The destructor removes the feature through the same index, -1, so the two calls have to
        // change together.
        RenderPipeline::asset()->RendererData(-1)->rendererFeatures.Add(feature);
        volume = eye->AddComponent<CameraEffectVolume>();
        data = New<CameraEffectData>();
        data->AntialiasingData->configType = ConfigType::Custom;
        data->AntialiasingData->mode = AAMode::TAA;
        data->AntialiasingData->enable = true;
        data->BloomData->enable = true;
        data->TonemappingData->enable = true;
        data->TonemappingData->type = TonemappingEffectStack::TonemapperType::ACES;
        data->ColorCorrectionGradingData->enable = true;
        data->ColorCorrectionGradingData->saturation = 1.1f;
        if (all) {
            data->ColorCorrectionCurvesData->enable = true;
            data->ColorCorrectionLookupData->enable = true;
            data->DepthOfFieldData->enable = true;
            data->VignetteAndChromaticAberrationData->enable = true;
            data->MorphData->enable = true;
            data->VolumeLightingData->enable = true;
        }
        volume->set_cameraEffectData(data);
        Stacks();
        // These frames keep the work of the first ones, such as making textures, out of what the
        // benches measure.
        for (int i = 0; i < 4; ++i)
            frame::Run(0.02);
    }

    /// The stacks, made here with the sample's shaders, since the bench has no bundles to load them from.
    void Stacks() {
        // The first four stacks get both a shader and a material made from it, while the later
        // ones get only their materials.
        const Ref<AntialiasingEffectStack> aa = New<AntialiasingEffectStack>(data->AntialiasingData);
        aa->taaShader = EffectShader("TAA");
        aa->materialTaa = On(aa->taaShader);
        volume->antialiasingEffectStack = aa;
        const Ref<BloomEffectStack> bloom = New<BloomEffectStack>(data->BloomData);
        bloom->bloomShader = EffectShader("Bloom");
        bloom->bloomMaterial = On(bloom->bloomShader);
        volume->bloomEffectStack = bloom;
        const Ref<TonemappingEffectStack> tonemap = New<TonemappingEffectStack>(data->TonemappingData);
        tonemap->tonemapperShader = EffectShader("Tonemapper");
        tonemap->tonemapMaterial = On(tonemap->tonemapperShader);
        volume->tonemappingEffectStack = tonemap;
        const Ref<ColorCorrectionGradingEffectStack> grading =
            New<ColorCorrectionGradingEffectStack>(data->ColorCorrectionGradingData);
        grading->colorCorrectionGradingShader = EffectShader("ColorCorrectionGrading");
        grading->ccGradingMaterial = On(grading->colorCorrectionGradingShader);
        volume->colorCorrectionGradingEffectStack = grading;
        // This stack and those after it are built even when `all` is false; their sections of
        // `data` then keep the values they were constructed with.
        const Ref<ColorCorrectionCurvesEffectStack> curves =
            New<ColorCorrectionCurvesEffectStack>(data->ColorCorrectionCurvesData);
        curves->ccMaterial = On(EffectShader("ColorCorrectionCurvesSimple"));
        volume->colorCorrectionCurvesEffectStack = curves;
        const Ref<ColorCorrectionLookupEffectStack> lookup =
            New<ColorCorrectionLookupEffectStack>(data->ColorCorrectionLookupData);
        lookup->material = On(EffectShader("ColorCorrection3DLut"));
        volume->colorCorrectionLookupEffectStack = lookup;
        const Ref<DepthOfFieldEffectStack> dof = New<DepthOfFieldEffectStack>(data->DepthOfFieldData);
        dof->depthOfFieldMaterial = On(EffectShader("DepthOfField"));
        volume->depthOfFieldEffectStack = dof;
        const Ref<VignetteAndChromaticAberrationEffectStack> vignette =
            New<VignetteAndChromaticAberrationEffectStack>(data->VignetteAndChromaticAberrationData);
        vignette->m_VignetteMaterial = On(EffectShader("Vignetting"));
        vignette->m_SeparableBlurMaterial = On(EffectShader("separableBlur"));
        vignette->m_ChromAberrationMaterial = On(EffectShader("ChromaticAberration"));
        volume->vignetteAndChromaticAberrationEffectStack = vignette;
        const Ref<MorphEffectStack> morph = New<MorphEffectStack>(data->MorphData);
        morph->material = On(EffectShader("Morph"));
        volume->morphEffectStack = morph;
        const Ref<VolumeLightingEffectStack> light = New<VolumeLightingEffectStack>(data->VolumeLightingData);
        light->volumeLightingMaterail = On(EffectShader("VolumeLighting"));
        volume->volumeLightingEffectStack = light;
    }

    // Undoes the constructor's changes to the shared asset, so that a bench that runs later does
    // not render with this feature. HDR support ends up off, whatever it was before.
    ~Chain() {
        RenderPipeline::asset()->RendererData(-1)->rendererFeatures.Remove(feature);
        for (const Ref<SceneObject>& object : objects)
            Object::DestroyImmediate(object);
        // One frame runs with the feature and the objects gone, before HDR support is switched
        // off.
        frame::Run(0.02);
        RenderPipeline::asset()->supportsHDR = false;
    }

    // `glFinish` waits until the GPU has completed the frame; without it a timing would cover
    // little more than the submission of the commands.
    void Frame() const {
        frame::Run(0.02);
        glFinish();
    }

    Ref<Camera> camera;
    // Kept so that the destructor can remove this very feature from the renderer's list.
    Ref<CameraEffectRendererFeature> feature;
    Ref<CameraEffectVolume> volume;
    Ref<CameraEffectData> data;
    // The eye, the sun and the ten cubes. The camera and the volume are components of the eye and
    // go with it.
    std::vector<Ref<SceneObject>> objects;
};

} // namespace

// A frame of temporal antialiasing, bloom and the fused tonemap at 1920 x 1080, against the same frame without the
// chain plus the same draws issued directly on targets made beforehand.
GRAPHICS_BENCH(EffectChain) {
    // Declared first and so destroyed last, after the textures, materials and command buffer below
    // that work with its target.
    const Chain chain(false);
    const Ref<RenderTexture>& target = chain.camera->targetTexture;
    RenderTextureDescriptor full = target->descriptor();
    // The intermediate targets take the camera target's size and format but need neither depth nor
    // multisampling, as they are only blitted to and from.
    full.depthBufferBits = 0;
    full.msaaSamples = 1;
    const Ref<RenderTexture> history = New<RenderTexture>(full);
    const Ref<RenderTexture> previous = New<RenderTexture>(full);
    const Ref<RenderTexture> combined = New<RenderTexture>(full);
    // The pyramid of the chain's bloom: 960 x 540 down to 7 x 4, and back up from the smallest level's size.
    std::vector<Ref<RenderTexture>> down;
    std::vector<Ref<RenderTexture>> up;
    RenderTextureDescriptor level = full;
    // Taking the format from the stack keeps the pyramid's texels the same size as the chain's.
    level.colorFormat = BloomEffectStack::mipFormat();
    int w = 960;
    int h = 540;
    // Halving rounds down, which gives 960 x 540, 480 x 270, 240 x 135, 120 x 67, 60 x 33, 30 x
    // 16, 15 x 8 and 7 x 4.
    for (int i = 0; i < 8; ++i) {
        level.width = w;
        level.height = h;
        down.push_back(New<RenderTexture>(level));
        w = std::max(1, w >> 1);
        h = std::max(1, h >> 1);
    }
    w = down.back()->width();
    h = down.back()->height();
    // Only entries 0 to 6 are filled; entry 7 stays null, because the way up starts from
    // `down[7]`.
    up.resize(8);
    // Doubling from 7 x 4 does not retrace the sizes of the way down: `up[6]` is 14 x 8 rather
    // than 15 x 8, and `up[0]` is 896 x 512 rather than 960 x 540.
    for (int i = 6; i >= 0; --i) {
        w <<= 1;
        h <<= 1;
        level.width = w;
        level.height = h;
        up[static_cast<size_t>(i)] = New<RenderTexture>(level);
    }
    const Ref<Material> taa = On(EffectShader("TAA"));
    const Ref<Material> bloom = On(EffectShader("Bloom"));
    const Ref<Material> tonemap = On(EffectShader("Tonemapper"));
    // `previous` stands in the place of the history; the command buffer reads it but does not draw
    // to it.
    taa->SetTexture(Shader::PropertyToID("_TAA_Pretexture"), previous);
    const int lowMip = Shader::PropertyToID("_MainTexLowMip");
    const int bloomTexture = Shader::PropertyToID("_Bloom");
    // Recorded once and executed on each run of the floor, so that recording is not part of the
    // time. It holds 18 blits: one for antialiasing, eight down, seven up, one to combine and one
    // to tonemap.
    const Ref<CommandBuffer> direct = New<CommandBuffer>("direct");
    direct->Blit(RenderTargetId(*target), RenderTargetId(*history), taa);
    direct->Blit(RenderTargetId(*history), RenderTargetId(*down[0]), bloom, 0);
    for (size_t i = 1; i < 8; ++i)
        direct->Blit(RenderTargetId(*down[i - 1]), RenderTargetId(*down[i]), bloom, 4);
    for (int i = 6; i >= 0; --i) {
        const size_t at = static_cast<size_t>(i);
        // The smaller level changes from blit to blit, so it is set within the command buffer, in
        // order with the draws. The first step up reads `down[7]`, and each later one the `up`
        // level just drawn.
        direct->SetGlobalTexture(lowMip, RenderTargetId(i == 6 ? *down[7] : *up[at + 1]));
        direct->Blit(RenderTargetId(*down[at]), RenderTargetId(*up[at]), bloom, 3);
    }
    direct->SetGlobalTexture(bloomTexture, RenderTargetId(*up[0]));
    direct->Blit(RenderTargetId(*history), RenderTargetId(*combined), bloom, 5);
    // Ends in the camera's target, the texture the first blit read, so the next run needs a fresh
    // frame there before the buffer is executed again.
    direct->Blit(RenderTargetId(*combined), RenderTargetId(*target), tonemap, 12);

    bench::Compare(
        "temporal antialiasing, bloom and the fused tonemap at 1920x1080", 1.2,
        [&] {
            // Each side sets the flag itself, because the other side leaves it the other way
            // round.
            chain.volume->set_enabled(true);
            chain.Frame();
        },
        [&] {
            chain.volume->set_enabled(false);
            // `frame::Run` is called without `Frame`, so that a single `glFinish` waits for the
            // plain frame and the direct draws together.
            frame::Run(0.02);
            Graphics::ExecuteCommandBuffer(*direct);
            glFinish();
        },
        5);
    // The timing may end with the volume disabled, so one more frame with the effects on precedes
    // the check.
    chain.volume->set_enabled(true);
    chain.Frame();
    bench::Check(chain.volume->antialiasingEffectStack->historyBuffer.size() == 2, "the chain ran its history");
}

// What a steady frame of the whole chain makes, looks up and allocates.
GRAPHICS_BENCH(SteadyEffectChain) {
    const Chain chain(true);
    // With the constructor's four, seven frames have passed before counting starts.
    for (int i = 0; i < 3; ++i)
        chain.Frame();
    // Both counters are running totals, so the reports below subtract these readings. The ten
    // frames run inside `Allocations`, between the readings.
    const int64_t created = GraphicsDevice::createdObjects();
    const int64_t lookups = lookups::ByName();
    const long allocations = bench::Allocations([&] {
        for (int i = 0; i < 10; ++i)
            frame::Run(0.02);
    });
    bench::Report("textures, framebuffers and programs made by 10 steady frames of the whole chain",
                  static_cast<double>(GraphicsDevice::createdObjects() - created), 0, "");
    bench::Report("lookups by name in 10 steady frames of the whole chain",
                  static_cast<double>(lookups::ByName() - lookups), 0, "");
    // The frame after the switch is left out of the count, so that the work of the change itself
    // does not appear in `bare`.
    chain.volume->set_enabled(false);
    chain.Frame();
    const long bare = bench::Allocations([&] {
        for (int i = 0; i < 10; ++i)
            frame::Run(0.02);
    });
    // The cast comes before the division and keeps fractions: 5 extra allocations over ten frames
    // are reported as 0.5 a frame.
    bench::Report("allocations that the whole chain adds to a steady frame",
                  static_cast<double>(allocations - bare) / 10, 0, "");
}
