#include "bench/Bench.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Projector.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RendererPasses.h"
#include "engine/scene/Frame.h"
#include "engine/scene/NameLookups.h"
#include "engine/scene/SceneObject.h"
#include "host/render/features/RenderFeatureSetting.h"
#include "host/render/passes/OutlineRenderFeature.h"
#include "host/render/passes/TransparentDepthRendererFeature.h"
#include "host/render/reflections/PlanarReflections.h"
#include "host/render/shadows/ShadowProjector.h"
#include "host/render/shadows/ShadowProjectorRenderFeature.h"

namespace {

/// Drawn by the scene and by the outlines.
constexpr const char* kTagged = R"(#shader Bench/Tagged
#include "Core.glsl"
#pass
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#pass
#tag LightMode OutlinePass
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }
#pass
#tag LightMode FlutterEyebrowPass
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.5); }
)";

/// The floor's passes: the same tags through the engine's own drawing pass, one sort each.
class BarePasses final : public RendererFeature {
public:
    BarePasses() {
        for (int i = 0; i < 10; ++i)
            m_passes.push_back(New<DrawObjectsPass>("OutlinePass", true, static_cast<RenderPassEvent>(300 + i),
                                                    RenderQueueRange::opaque(), -1,
                                                    std::vector{Shader::PropertyToID("OutlinePass")}));
    }

    /// Only the main camera has its outlines switched on.
    Ref<Camera> camera;

    void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override {
        if (renderingData.cameraData.camera != camera)
            return;
        for (const Ref<DrawObjectsPass>& pass : m_passes)
            renderer.EnqueuePass(*pass);
    }

private:
    std::vector<Ref<DrawObjectsPass>> m_passes;
};

/// 2,000 cubes in view of a camera with a tiny target, a reflection of them and a projector's light camera.
struct FeatureScene {
    FeatureScene() {
        const Ref<Shader> shader = Shader::FromSource(kTagged, "tagged.shader");
        for (int i = 0; i < 20; ++i)
            materials.push_back(New<Material>(*shader));
        for (int i = 0; i < 2000; ++i) {
            Ref<SceneObject> object = Primitives::Create(PrimitiveType::Cube);
            object->transform().set_position(
                {static_cast<float>(i % 50) - 25.0f, static_cast<float>(i / 50) - 20.0f, static_cast<float>(i % 7)});
            object->GetComponent<MeshRenderer>()->set_sharedMaterial(materials[static_cast<size_t>(i % 20)]);
            objects.push_back(object);
        }
        const Ref<SceneObject> eye = Made("eye");
        eye->SetActive(false);
        eye->transform().set_position({0, 0, -60});
        camera = eye->AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(16, 16, 24);
        camera->farClipPlane = 200;
        RenderFeatureSetting::Get(*eye)->outlineEnabled = true;
        reflectionCamera = Made("reflection")->AddComponent<Camera>();
        reflections = eye->AddComponent<PlanarReflections>();
        reflections->m_ReflectionCamera = reflectionCamera;
        eye->SetActive(true);

        const Ref<SceneObject> light = Made("projector");
        light->SetActive(false);
        light->transform().set_eulerAngles({60, 0, 0});
        lightCamera = light->AddComponent<Camera>();
        light->AddComponent<Projector>()->orthographic = true;
        projector = light->AddComponent<ShadowProjector>();
        projector->lightCamera = lightCamera;
        light->SetActive(true);
        for (size_t i = 0; i < objects.size(); i += 10)
            projector->_shadowCasterList.Add(objects[i]->GetComponent<MeshRenderer>());

        // The floor draws the same three cameras bare: a camera of its own for the reflection and one for the light.
        floorReflection = Made("bare reflection")->AddComponent<Camera>();
        floorReflection->CopyFrom(*camera);
        floorReflection->targetTexture = New<RenderTexture>(5, 5, 16);
        floorLight = Made("bare light")->AddComponent<Camera>();
        floorLight->CopyFrom(*lightCamera);

        const Ref<CameraRendererData> renderer = RenderPipeline::asset()->RendererData(-1);
        for (int i = 0; i < 10; ++i) {
            const Ref<OutlineRenderFeature> outline = New<OutlineRenderFeature>();
            outline->Event = static_cast<RenderPassEvent>(300 + i);
            features.push_back(outline);
        }
        features.push_back(New<ShadowProjectorRenderFeature>());
        bare = New<BarePasses>();
        bare->camera = camera;
        for (const Ref<RendererFeature>& feature : features)
            renderer->rendererFeatures.Add(feature);
        renderer->rendererFeatures.Add(bare);
    }

    Ref<SceneObject> Made(const char* name) {
        objects.push_back(New<SceneObject>(name));
        return objects.back();
    }

    /// The features, or the bare floor.
    void Use(bool featuresOn) {
        for (const Ref<RendererFeature>& feature : features)
            feature->set_isActive(featuresOn);
        bare->set_isActive(!featuresOn);
        reflections->set_enabled(featuresOn);
        projector->gameObject().SetActive(featuresOn);
        floorReflection->set_enabled(!featuresOn);
        floorLight->set_enabled(!featuresOn);
    }

    std::vector<Ref<Material>> materials;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<RendererFeature>> features;
    Ref<BarePasses> bare;
    Ref<Camera> camera;
    Ref<Camera> reflectionCamera;
    Ref<Camera> lightCamera;
    Ref<Camera> floorReflection;
    Ref<Camera> floorLight;
    Ref<PlanarReflections> reflections;
    Ref<ShadowProjector> projector;
};

void Frames() {
    for (int i = 0; i < 3; ++i)
        frame::Run(0.02);
}

} // namespace

// 2,000 renderers through ten tagged passes of the features, with the projector's light camera and a reflection,
// against the same cameras and the same draws through the engine's own drawing passes.
GRAPHICS_BENCH(RenderFeatures) {
    FeatureScene scene;
    scene.Use(true);
    Frames();
    const int featureDraws = GraphicsDevice::drawCalls();
    scene.Use(false);
    Frames();
    const int bareDraws = GraphicsDevice::drawCalls();
    // The reflection leaves out what lies below its plane, so the features draw somewhat less.
    bench::Check(featureDraws >= 23000 && featureDraws <= bareDraws && bareDraws == 24000,
                 "the passes draw every renderer: " + std::to_string(featureDraws) + " and " +
                     std::to_string(bareDraws));
    bool next = true;
    bench::Compare("2000 renderers through 10 tagged passes, a light and a reflection camera", 1.5, Frames, Frames, 9,
                   [&] {
                       scene.Use(next);
                       frame::Run(0.02);
                       next = !next;
                   });

    // A steady frame with every feature on.
    scene.Use(true);
    Frames();
    const int64_t created = GraphicsDevice::createdObjects();
    const int64_t looked = lookups::ByName();
    const long allocations = bench::Allocations([] { frame::Run(0.02); });
    bench::Report("textures, framebuffers and programs made by a steady frame with the features on",
                  static_cast<double>(GraphicsDevice::createdObjects() - created), 0, "");
    bench::Report("lookups by name in a steady frame with the features on",
                  static_cast<double>(lookups::ByName() - looked), 0, "");
    bench::Report("allocations of a steady frame with the features on", static_cast<double>(allocations), 0, "");
}

// A tagged pass whose tag no visible renderer has, against a frame without it.
GRAPHICS_BENCH(UnmatchedTaggedPass) {
    FeatureScene scene;
    scene.Use(true);
    const Ref<TransparentDepthRendererFeature> depth = New<TransparentDepthRendererFeature>();
    RenderFeatureSetting::Get(scene.camera->gameObject())->transparentDepthEnabled = true;
    RenderPipeline::asset()->RendererData(-1)->rendererFeatures.Add(depth);
    bool next = true;
    bench::Compare("a frame with a transparent depth pass whose tag none has", 1.02, Frames, Frames, 15, [&] {
        depth->set_isActive(next);
        frame::Run(0.02);
        next = !next;
    });
}
