/*
 * Measures what the render features cost over the bare draws they lead to. FeatureScene builds the
 * cubes, cameras and features once, and its Use switch decides whether the pipeline draws a frame
 * or leaves it to BareCameras. A run with the features has to come first: Views copies the
 * matrices and masks they left in the cameras, and the floor replays them into targets of its own.
 * Draw counts and the main camera's image are compared before the timing starts. The second
 * benchmark reuses the scene to time one extra pass.
 */
#include <epoxy/gl.h>

#include <algorithm>
#include <memory>

#include "bench/Bench.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Projector.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Texture2D.h"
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
void main() { fragColor = vec4(0.25, 0.5, 0.75, 1.0); }
#pass
#tag LightMode FlutterEyebrowPass
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(0.5); }
)";

/// The floor: each camera's draws issued directly on the device, after one cull of the renderers by the camera's
/// layers and frustum and one sort for each pass, by material and then front to back.
class BareCameras {
public:
    /// What the floor draws for one camera: its matrices, layers and target, and the shader passes in order.
    struct View {
        Matrix4x4 view;
        Matrix4x4 projection;
        int cullingMask = -1;
        Ref<RenderTexture> target;
        // Indices of the passes in kTagged, counted from 0: 0 is the Forward pass, 1 the
        // OutlinePass. An index listed ten times is drawn ten times.
        std::vector<int> passes;
    };

    // Copies each renderer's mesh, material, matrix and bounds once, so a cube moved afterwards
    // would still be drawn here at its old place. Objects without a MeshRenderer, such as the
    // camera objects, are skipped.
    explicit BareCameras(const std::vector<Ref<SceneObject>>& objects) {
        for (const Ref<SceneObject>& object : objects) {
            const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>();
            if (!renderer)
                continue;
            Item item;
            item.draw.mesh = object->GetComponent<MeshFilter>()->sharedMesh;
            item.draw.material = renderer->sharedMaterial();
            item.draw.matrix = object->transform().localToWorldMatrix();
            item.draw.bounds = renderer->bounds();
            item.layer = object->layer();
            m_items.push_back(item);
        }
    }

    /// The draws issued by the last `Draw`.
    int draws = 0;

    // Draws the views in the order given and leaves the total in draws, which starts from zero on
    // each call. With all 2,000 cubes visible, the main camera's 11 passes add 22,000.
    void Draw(const std::vector<View>& views) {
        draws = 0;
        for (const View& view : views) {
            m_context->SetRenderTarget(RenderTargetId(*view.target), RenderTargetId(*view.target));
            // Black is also the main camera's background; another color here would make the two
            // images differ wherever no cube is drawn.
            m_context->Clear(true, true, Color(0, 0, 0, 1), 1.0f);
            m_context->view = view.view;
            m_context->projection = view.projection;
            const Frustum frustum(view.projection * view.view);
            const Vector3 eye = view.view.inverse().MultiplyPoint3x4(Vector3::zero);
            m_visible.clear();
            // Layer n is tested as bit n of the mask, for example layer 3 as 1 << 3 = 8. The
            // distance stays squared, since it is only compared and squaring keeps the order of
            // lengths.
            for (const Item& item : m_items)
                if ((view.cullingMask & (1 << item.layer)) && frustum.Intersects(*item.draw.bounds))
                    m_visible.push_back({&item, (item.draw.bounds->center - eye).sqrMagnitude()});
            for (const int pass : view.passes) {
                // Nothing in the comparison depends on the pass, so from the second pass on the
                // list is already in order. The sort stays in the loop because the floor counts
                // one sort a pass; moving it out would lower the time the features are measured
                // against.
                std::sort(m_visible.begin(), m_visible.end(), [](const Seen& a, const Seen& b) {
                    return a.item->draw.material.get() != b.item->draw.material.get()
                               ? a.item->draw.material.get() < b.item->draw.material.get()
                               : a.distance < b.distance;
                });
                for (const Seen& seen : m_visible)
                    m_context->Draw(seen.item->draw, pass);
                draws += static_cast<int>(m_visible.size());
            }
        }
    }

private:
    struct Item {
        MeshDraw draw;
        int layer = 0;
    };
    struct Seen {
        // Points into m_items, which is filled in the constructor; growing that vector while a
        // view is drawn would leave this dangling.
        const Item* item;
        float distance;
    };

    std::vector<Item> m_items;
    std::vector<Seen> m_visible;
    Ref<RenderContext> m_context = New<RenderContext>();
};

/// 2,000 cubes in view of a camera with a tiny target, a reflection of them and a projector's light camera.
struct FeatureScene {
    FeatureScene() {
        const Ref<Shader> shader = Shader::FromSource(kTagged, "tagged.shader");
        for (int i = 0; i < 20; ++i)
            materials.push_back(New<Material>(*shader));
        // The cubes form a 50 by 40 grid with z from 0 to 6. Cube 1,234 lands at x = 34 - 25 = 9,
        // y = 24 - 20 = 4, z = 2 and takes material 14; each of the 20 materials is shared by 100
        // cubes.
        for (int i = 0; i < 2000; ++i) {
            Ref<SceneObject> object = Primitives::Create(PrimitiveType::Cube);
            object->transform().set_position(
                {static_cast<float>(i % 50) - 25.0f, static_cast<float>(i / 50) - 20.0f, static_cast<float>(i % 7)});
            object->GetComponent<MeshRenderer>()->set_sharedMaterial(materials[static_cast<size_t>(i % 20)]);
            objects.push_back(object);
        }
        const Ref<SceneObject> eye = Made("eye");
        // The object is inactive while its components are set up, so it becomes active with the
        // target, the outline setting and the reflection camera already in place.
        eye->SetActive(false);
        eye->transform().set_position({0, 0, -60});
        camera = eye->AddComponent<Camera>();
        camera->targetTexture = New<RenderTexture>(16, 16, 24);
        camera->farClipPlane = 200;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0, 0, 0, 1);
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

        const Ref<CameraRendererData> renderer = RenderPipeline::asset()->RendererData(-1);
        for (int i = 0; i < 10; ++i) {
            const Ref<OutlineRenderFeature> outline = New<OutlineRenderFeature>();
            outline->Event = static_cast<RenderPassEvent>(300 + i);
            features.push_back(outline);
        }
        features.push_back(New<ShadowProjectorRenderFeature>());
        for (const Ref<RendererFeature>& feature : features)
            renderer->rendererFeatures.Add(feature);
        // Built last, because the floor copies positions and materials as it finds them.
        bare = std::make_unique<BareCameras>(objects);
    }

    Ref<SceneObject> Made(const char* name) {
        objects.push_back(New<SceneObject>(name));
        return objects.back();
    }

    /// The features, or a frame without the cameras for the bare floor to draw them.
    void Use(bool featuresOn) {
        for (const Ref<RendererFeature>& feature : features)
            feature->set_isActive(featuresOn);
        reflections->set_enabled(featuresOn);
        // The light camera sits on the same object, so it is switched together with the projector.
        projector->gameObject().SetActive(featuresOn);
        camera->set_enabled(featuresOn);
    }

    /// The three cameras as the features left them: the main one with its opaque pass and ten outline passes, the
    /// reflection and the projector's light camera with their opaque pass, each into a target like its own.
    std::vector<BareCameras::View> Views() const {
        const auto like = [](const Ref<RenderTexture>& texture) {
            return texture ? New<RenderTexture>(texture->descriptor()) : New<RenderTexture>(16, 16, 24);
        };
        std::vector<BareCameras::View> views;
        // These two go first: the benchmark takes the main camera's image from views.back(), so
        // that camera must stay last.
        for (const Ref<Camera>& each : {reflectionCamera, lightCamera})
            views.push_back({each->worldToCameraMatrix(),
                             each->projectionMatrix(),
                             each->cullingMask,
                             like(each->targetTexture),
                             {0}});
        // Pass 0 once, then pass 1 ten times, once for each outline feature; the count has to
        // follow the number of outlines added in the constructor.
        std::vector<int> passes{0};
        passes.insert(passes.end(), 10, 1);
        views.push_back({camera->worldToCameraMatrix(), camera->projectionMatrix(), camera->cullingMask,
                         like(camera->targetTexture), passes});
        return views;
    }

    std::vector<Ref<Material>> materials;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<RendererFeature>> features;
    std::unique_ptr<BareCameras> bare;
    Ref<Camera> camera;
    Ref<Camera> reflectionCamera;
    Ref<Camera> lightCamera;
    Ref<PlanarReflections> reflections;
    Ref<ShadowProjector> projector;
};

// Runs three frames and waits for the GPU to finish them; without the wait, a timing could end
// with work still queued.
void Frames() {
    for (int i = 0; i < 3; ++i)
        frame::Run(0.02);
    glFinish();
}

// ReadPixels copies from the active render texture, so the texture is made active for the copy and
// the previous one is put back. The result has one color a pixel, 256 for a 16 by 16 target.
std::vector<Color> Pixels(const Ref<RenderTexture>& texture) {
    const Ref<RenderTexture> was = RenderTexture::active();
    RenderTexture::set_active(texture);
    const Ref<Texture2D> copy = New<Texture2D>(texture->width(), texture->height());
    copy->ReadPixels(Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())), 0, 0);
    RenderTexture::set_active(was);
    return copy->GetPixels();
}

} // namespace

// 2,000 renderers through ten tagged passes of the features, with the projector's light camera and a reflection,
// against a frame without the cameras plus the same cameras' draws issued directly: one cull a camera, one sort a
// pass and the bare draw calls.
GRAPHICS_BENCH(RenderFeatures) {
    FeatureScene scene;
    scene.Use(true);
    Frames();
    const int featureDraws = GraphicsDevice::drawCalls();
    const std::vector<Color> featureImage = Pixels(scene.camera->targetTexture);
    // Taken before Use(false), while the cameras still hold what the features set.
    const std::vector<BareCameras::View> views = scene.Views();
    // The counterpart of Frames: the same three frames and the same wait, with the cameras' draws
    // added by hand.
    const auto bare = [&] {
        for (int i = 0; i < 3; ++i) {
            frame::Run(0.02);
            scene.bare->Draw(views);
        }
        glFinish();
    };
    scene.Use(false);
    bare();
    // Both answers: the same draws, give or take the clears, the skybox and the copies the pipeline adds, and the
    // same picture from the main camera.
    const std::vector<Color> bareImage = Pixels(views.back().target);
    // The main camera can give at most 2,000 * 11 = 22,000 draws, so a higher total shows that
    // another camera drew cubes too.
    bench::Check(std::abs(featureDraws - scene.bare->draws) <= 8 && scene.bare->draws > 22000,
                 "the features and the floor draw the same: " + std::to_string(featureDraws) + " and " +
                     std::to_string(scene.bare->draws));
    // Some pixel must have green above 0.2, which the black background can't give; otherwise two
    // empty images would pass as equal.
    bool same = featureImage.size() == bareImage.size() &&
                std::any_of(featureImage.begin(), featureImage.end(), [](Color c) { return c.g > 0.2f; });
    for (size_t i = 0; same && i < featureImage.size(); ++i)
        same = std::abs(featureImage[i].r - bareImage[i].r) < 0.01f &&
               std::abs(featureImage[i].g - bareImage[i].g) < 0.01f;
    bench::Check(same, "the main camera shows the same picture from the features and from the floor");
    bool next = true;
    bench::Compare("2000 renderers through 10 tagged passes, a light and a reflection camera", 1.5, Frames, bare, 9,
                   [&] {
                       // Each call changes sides, features first, and runs one frame, which keeps
                       // the frame that takes in the switch out of Frames and bare. This fits only
                       // if Compare calls it once before each run, in that order.
                       scene.Use(next);
                       frame::Run(0.02);
                       next = !next;
                   });

    // A steady frame with every feature on.
    scene.Use(true);
    Frames();
    // These are running totals, so the steady frame's share is the difference from the values read
    // here.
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
    // Both sides time Frames, and only the depth feature's active flag differs; the outlines, the
    // projector and the reflection stay on in both.
    bench::Compare("a frame with a transparent depth pass whose tag none has", 1.02, Frames, Frames, 15, [&] {
        depth->set_isActive(next);
        frame::Run(0.02);
        next = !next;
    });
}
