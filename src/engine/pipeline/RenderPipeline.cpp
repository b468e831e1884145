/*
 * Draws the base cameras once a frame, or one camera on request, and holds the pipeline asset in
 * use. RenderFrame collects the cameras, RenderStack draws one and then its overlays with a single
 * renderer, and RenderOne culls, indexes the draws by tag and runs that renderer's Setup and
 * Execute. The lists of draws and overlays are static storage that is swapped out on entry and
 * given back on exit, so a nested camera works on lists of its own. Each call of RenderStack needs
 * a Guard alive around it, which refuses rendering from inside a pass.
 */
#include "engine/pipeline/RenderPipeline.h"

#include <optional>
#include <utility>

#include "core/Error.h"
#include "core/Log.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/ForwardRenderer.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

namespace {

Ref<PipelineAsset>& Chosen() {
    static Ref<PipelineAsset> asset;
    return asset;
}

// Made at the first need and then kept, so a project that sets no asset still renders.
Ref<PipelineAsset>& BuiltIn() {
    static Ref<PipelineAsset> asset = [] {
        Ref<PipelineAsset> made = New<PipelineAsset>();
        made->set_name("Built-in pipeline");
        return made;
    }();
    return asset;
}

// True while any Guard lives.
bool g_rendering = false;
/// While `beginCameraRendering` is raised, before the camera has chosen its passes, another camera may be drawn.
int g_beginningCamera = 0;

template <class Event, class... Args>
void Raise(const Event& event, const Args&... arguments) {
    if (event)
        logging::Guarded([&] { event(arguments...); });
}

// A camera without CameraPipelineData counts as a base camera, so it is drawn by itself.
CameraRenderType RenderTypeOf(Camera& camera) {
    const Ref<CameraPipelineData> data = camera.gameObject().GetComponent<CameraPipelineData>();
    return data ? data->renderType : CameraRenderType::Base;
}

/// What the camera sees this frame, its renderers' draws and what was submitted for it, and what casts shadows.
void Cull(Camera& camera, RenderingData& renderingData) {
    // Projection times view gives planes in world space, so world bounds are tested without a
    // transform.
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    std::vector<MeshDraw>& draws = renderingData.visible;
    std::vector<MeshDraw>& casters = renderingData.shadowCasters;
    // Kept from camera to camera; a camera culled from inside another's culling gets its own.
    static std::vector<Renderer*> keptRenderers;
    static std::vector<MeshDraw> keptMade;
    std::vector<Renderer*> renderers;
    std::vector<MeshDraw> made;
    renderers.swap(keptRenderers);
    made.swap(keptMade);
    // Declared after the two lists, so it is destroyed first, while they still exist. The larger
    // storage wins: if an inner culling gave back room for 40 draws and the outer one holds room
    // for 100, the outer's is kept and the 40 are freed.
    struct Keep {
        std::vector<Renderer*>& renderers;
        std::vector<MeshDraw>& made;
        ~Keep() {
            renderers.clear();
            made.clear();
            if (renderers.capacity() > keptRenderers.capacity())
                renderers.swap(keptRenderers);
            if (made.capacity() > keptMade.capacity())
                made.swap(keptMade);
        }
    } keep{renderers, made};
    // The loop walks a copy, so a change to the registered list during the loop does not
    // invalidate its iterators.
    renderers.assign(Renderer::All().begin(), Renderer::All().end());
    const bool drawing = GraphicsDevice::isAvailable();
    for (Renderer* renderer : renderers) {
        if (!renderer->IsAlive() || !renderer->isActiveAndEnabled())
            continue;
        const int layer = renderer->gameObject().layer();
        // One bit a layer: a mask of 9 has bits 0 and 3 set and takes layers 0 and 3.
        if (!(camera.cullingMask & (1 << layer)))
            continue;
        const Bounds bounds = renderer->bounds();
        // The two answers are kept apart because an object outside the view can still throw a
        // shadow into it; only one that is neither seen nor casting is dropped.
        const bool seen = frustum.Intersects(bounds) && !camera.IsCulledByLayerDistance(layer, bounds);
        const bool casts = renderer->shadowCastingMode != ShadowCastingMode::Off;
        if (!seen && !casts)
            continue;
        // Comes before the test for a device, so renderers learn that they are visible even when
        // nothing can be drawn.
        if (seen)
            renderer->MarkVisible();
        if (!drawing)
            continue;
        made.clear();
        renderer->AppendDraws(camera, bounds, made);
        for (MeshDraw& draw : made) {
            // The copy for the casters has to come first, as the draw may be moved from just
            // below.
            if (casts)
                casters.push_back(draw);
            if (seen && draw.castShadows != ShadowCastingMode::ShadowsOnly)
                draws.push_back(std::move(draw));
        }
    }
    for (const Graphics::Submitted& submitted : Graphics::submitted()) {
        // A draw submitted for one camera goes to that camera alone, whatever its culling mask;
        // one submitted for none obeys the mask of each camera.
        if (submitted.camera ? submitted.camera.get() != &camera : !(camera.cullingMask & (1 << submitted.draw.layer)))
            continue;
        MeshDraw draw = submitted.draw;
        if (!draw.mesh || !draw.material || !drawing)
            continue;
        // A draw without bounds gets a world box around the eight transformed corners of its
        // mesh's box, which also holds under rotation. The bits of the corner number choose the
        // signs: corner 5, binary 101, takes +x, -y and +z.
        if (!draw.bounds) {
            const Bounds local = draw.mesh->bounds();
            Bounds world(draw.matrix.MultiplyPoint3x4(local.center), Vector3::zero);
            for (int corner = 0; corner < 8; ++corner)
                world.Encapsulate(draw.matrix.MultiplyPoint3x4(
                    local.center + Vector3((corner & 1) ? local.extents.x : -local.extents.x,
                                           (corner & 2) ? local.extents.y : -local.extents.y,
                                           (corner & 4) ? local.extents.z : -local.extents.z)));
            draw.bounds = world;
        }
        // Here the draw's own mode decides. Casters are taken before the frustum test, so one
        // outside the view is kept too.
        if (draw.castShadows != ShadowCastingMode::Off)
            casters.push_back(draw);
        if (frustum.Intersects(*draw.bounds) && draw.castShadows != ShadowCastingMode::ShadowsOnly)
            draws.push_back(std::move(draw));
    }
}

// Settings on the camera come before the asset's. Without them the camera has no post-processing
// and clears depth.
CameraRenderData MakeCameraData(Camera& camera, CameraRenderType type) {
    const Ref<PipelineAsset> asset = RenderPipeline::asset();
    const Ref<CameraPipelineData> settings = camera.gameObject().GetComponent<CameraPipelineData>();
    CameraRenderData data;
    data.camera = &camera;
    data.renderType = type;
    data.pixelRect = camera.pixelRect();
    data.view = camera.worldToCameraMatrix();
    data.projection = camera.projectionMatrix();
    data.requiresDepthTexture = settings ? settings->requiresDepthTexture() : asset->requiresDepthTexture;
    data.requiresOpaqueTexture = settings ? settings->requiresColorTexture() : asset->requiresColorTexture;
    data.postProcessing = settings && settings->renderPostProcessing;
    data.clearDepth = !settings || settings->clearDepth;
    data.isHdr = camera.allowHDR && asset->supportsHDR;
    RenderTextureDescriptor& descriptor = data.cameraTargetDescriptor;
    // A camera image is at least one pixel each way, even when the camera's rectangle comes out as
    // zero.
    descriptor.width = std::max(1, camera.pixelWidth());
    descriptor.height = std::max(1, camera.pixelHeight());
    descriptor.colorFormat = data.isHdr ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default;
    descriptor.depthBufferBits = 32;
    // A target texture's own sample count wins over both allowMSAA and the asset: a texture with 2
    // samples gives 2 under an asset set to 8. Without a texture, an asset value of 0 becomes 1
    // and 16 becomes 8.
    if (camera.targetTexture)
        descriptor.msaaSamples = camera.targetTexture->antiAliasing();
    else
        descriptor.msaaSamples = camera.allowMSAA ? std::clamp(asset->msaaSampleCount, 1, 8) : 1;
    return data;
}

// A camera without settings asks for index -1, which selects the default renderer. The result is
// null when there is none, and RenderStack then draws nothing.
Ref<CameraRenderer> RendererOf(Camera& camera) {
    const Ref<CameraPipelineData> settings = camera.gameObject().GetComponent<CameraPipelineData>();
    const Ref<CameraRendererData> data = RenderPipeline::asset()->RendererData(settings ? settings->rendererIndex : -1);
    return data ? data->renderer() : nullptr;
}

void RenderOne(RenderContext& context, CameraRenderer& renderer, Camera& camera, CameraRenderType type, bool last,
               bool events) {
    if (events) {
        ++g_beginningCamera;
        struct Done {
            ~Done() { --g_beginningCamera; }
        } done;
        // The count is above zero only during this call, which is what lets a handler render
        // another camera. That camera's Guard sets the count to 0 and puts it back to 1
        // afterwards, and Done then lowers it to 0 before this camera's passes run.
        Raise(RenderPipeline::beginCameraRendering, Ref<RenderContext>(&context), Ref<Camera>(&camera));
    }
    // A handler may have destroyed the camera.
    if (!camera.IsAlive())
        return;
    RenderingData renderingData;
    // The lists of draws keep their storage from camera to camera; a camera drawn inside another gets its own.
    static std::vector<MeshDraw> keptVisible;
    static std::vector<MeshDraw> keptCasters;
    static TagIndex keptVisibleByTag;
    static TagIndex keptCastersByTag;
    renderingData.visible.swap(keptVisible);
    renderingData.shadowCasters.swap(keptCasters);
    std::swap(renderingData.visibleByTag, keptVisibleByTag);
    std::swap(renderingData.castersByTag, keptCastersByTag);
    struct Keep {
        RenderingData& data;
        ~Keep() {
            data.visible.clear();
            data.shadowCasters.clear();
            if (data.visible.capacity() > keptVisible.capacity())
                data.visible.swap(keptVisible);
            if (data.shadowCasters.capacity() > keptCasters.capacity())
                data.shadowCasters.swap(keptCasters);
            // The indexes go back without being cleared, since Build empties the buckets before it
            // fills them.
            std::swap(data.visibleByTag, keptVisibleByTag);
            std::swap(data.castersByTag, keptCastersByTag);
        }
    } keep{renderingData};
    // Read after the event, so what a handler changed on the camera counts in this frame. The
    // renderer was chosen earlier, in RenderStack, and stays as it was.
    renderingData.cameraData = MakeCameraData(camera, type);
    renderingData.cameraData.resolveFinalTarget = last;
    // Overlays leave the target alone and so draw into the one that their base camera set.
    if (type == CameraRenderType::Base)
        context.cameraTarget = camera.targetTexture;
    context.cameraPixels = renderingData.cameraData.pixelRect;
    context.view = renderingData.cameraData.view;
    context.projection = renderingData.cameraData.projection;
    context.invertCulling = false;
    const Ref<CameraPipelineData> settings = camera.gameObject().GetComponent<CameraPipelineData>();
    renderingData.renderShadows = !settings || settings->renderShadows;
    renderer.SetupLights(renderingData);
    Cull(camera, renderingData);
    // The indexes store places in the lists, so they are built after culling; a later change to
    // either list would make them point at the wrong draws.
    renderingData.visibleByTag.Build(renderingData.visible);
    renderingData.castersByTag.Build(renderingData.shadowCasters);
    renderer.Setup(context, renderingData);
    renderer.Execute(context, renderingData);
    if (events && camera.IsAlive()) {
        // The passes may have left another target and viewport set, so both are set again before
        // the handlers draw.
        context.SetRenderTarget({}, {});
        context.SetViewport(renderingData.cameraData.pixelRect);
        GL::BeginCamera(context.view, context.projection);
        Raise(RenderPipeline::endCameraRendering, Ref<RenderContext>(&context), Ref<Camera>(&camera));
        GL::EndCamera();
    }
}

// The base camera's renderer draws the whole stack; an overlay's own renderer index is not looked
// at. The camera passed in is drawn as a base camera, whatever its render type says.
void RenderStack(RenderContext& context, Camera& camera, bool events, bool withStack = true) {
    const Ref<CameraRenderer> renderer = RendererOf(camera);
    if (!renderer)
        return;
    // The list's storage is kept from frame to frame; a camera rendered from inside a stack's events gets its own.
    static std::vector<Ref<Camera>> kept;
    std::vector<Ref<Camera>> overlays;
    overlays.swap(kept);
    struct Keep {
        std::vector<Ref<Camera>>& overlays;
        ~Keep() {
            overlays.clear();
            if (overlays.capacity() > kept.capacity())
                overlays.swap(kept);
        }
    } keep{overlays};
    const Ref<CameraPipelineData> data = camera.gameObject().GetComponent<CameraPipelineData>();
    if (data && withStack)
        for (const Ref<Camera>& overlay : data->cameraStack.items())
            if (overlay && overlay->isActiveAndEnabled() && RenderTypeOf(*overlay) == CameraRenderType::Overlay)
                overlays.push_back(overlay);
    // With no overlays the base camera is the last and finishes the image. With two, the base and
    // the first get false, and the second gets true because 1 + 1 equals 2.
    RenderOne(context, *renderer, camera, CameraRenderType::Base, overlays.empty(), events);
    for (size_t i = 0; i < overlays.size() && camera.IsAlive(); ++i)
        if (overlays[i])
            RenderOne(context, *renderer, *overlays[i], CameraRenderType::Overlay, i + 1 == overlays.size(), events);
    // The camera images and the stack's temporaries last until its last camera has been drawn.
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Finish");
    // The order matters: the recorded commands run before the temporaries that they may use are
    // released.
    renderer->FinishRendering(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
    context.ReleaseTemporaries();
    context.cameraTarget = nullptr;
}

// Marks rendering as under way for as long as it lives. A nested one is accepted only during
// beginCameraRendering; from the frame events, the passes or endCameraRendering it throws.
struct Guard {
    Guard() : m_outer(g_rendering) {
        // Thrown before either global is changed, so a refused call leaves the outer rendering as
        // it was.
        if (g_rendering && g_beginningCamera == 0)
            throw StateError("a camera cannot be rendered from inside a render pass");
        g_rendering = true;
        // The camera drawn from inside the event chooses its own passes, and raises the event for no other.
        m_beginning = std::exchange(g_beginningCamera, 0);
    }
    ~Guard() {
        // The earlier value is restored instead of false, because an outer camera may still be in
        // the middle of its rendering.
        g_rendering = m_outer;
        g_beginningCamera = m_beginning;
    }

    bool m_outer;
    int m_beginning;
};

/// Sets a context back to how a new one starts.
void Clean(RenderContext& context) {
    context.ReleaseTemporaries();
    context.cameraTarget = nullptr;
    context.cameraDepth = nullptr;
    context.cameraPixels = {};
    context.colorTarget = {};
    context.depthTarget = {};
    context.viewport = {};
    context.view = Matrix4x4::identity;
    context.projection = Matrix4x4::identity;
    context.invertCulling = false;
}

void RenderFrame() {
    // A steady frame reuses its context and its camera list; a context that a script kept is left to it.
    // Never destroyed, so that no context outlives the objects that it refers to at exit.
    static Ref<RenderContext>& kept = *new Ref<RenderContext>();
    static std::vector<Ref<Camera>> cameras;
    // A count of 1 means that this static holds the only reference; a higher one means that
    // someone kept the context.
    if (!kept || kept->ReferenceCount() > 1)
        kept = New<RenderContext>();
    const Ref<RenderContext> context = kept;
    Camera::GetAllCameras(cameras);
    // Overlays are left out here because they are drawn only through the stack of a base camera.
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return RenderTypeOf(*camera) != CameraRenderType::Base; });
    // The scripts' list of cameras is made only for a frame that has listeners.
    const bool listened = RenderPipeline::beginFrameRendering || RenderPipeline::endFrameRendering;
    // It is kept from frame to frame unless a script still holds last frame's.
    static Array<Ref<Camera>>& keptList = *new Array<Ref<Camera>>(nullptr);
    std::optional<Array<Ref<Camera>>> list;
    if (listened) {
        if (!keptList || keptList.shared()->ReferenceCount() > 1)
            keptList = Array<Ref<Camera>>();
        keptList.items().assign(cameras.begin(), cameras.end());
        list.emplace(keptList);
    }
    {
        Guard guard;
        if (list)
            Raise(RenderPipeline::beginFrameRendering, context, *list);
        // Tested at each turn, since a handler or an earlier camera's rendering may have disabled
        // or destroyed this one.
        for (const Ref<Camera>& camera : cameras)
            if (camera && camera->isActiveAndEnabled())
                RenderStack(*context, *camera, true);
        if (list)
            Raise(RenderPipeline::endFrameRendering, context, *list);
    }
    // Empties the static list but keeps its storage, so that it holds no reference to a camera
    // until the next frame.
    cameras.clear();
    // The kept list holds no camera between frames, unless a script took it.
    if (list && keptList.shared()->ReferenceCount() <= 2)
        keptList.items().clear();
    Clean(*context);
    GraphicsDevice::EndFrame();
}

// This static object hands RenderFrame to the frame's render phase; no function here calls it.
const frame::System kRender(frame::Phase::Render, "render pipeline", &RenderFrame);

} // namespace

Ref<PipelineAsset> RenderPipeline::asset() {
    Ref<PipelineAsset>& chosen = Chosen();
    return chosen ? chosen : BuiltIn();
}

void RenderPipeline::set_asset(const Ref<PipelineAsset>& value) {
    Chosen() = value;
}

void RenderPipeline::Render(Camera& camera) {
    Guard guard;
    // Each call has a new context, so a handler may keep it without a later call changing it.
    const Ref<RenderContext> context = New<RenderContext>();
    RenderStack(*context, camera, true);
}

void RenderPipeline::RenderSingleCamera(Camera& camera) {
    Guard guard;
    // A camera drawn each frame, such as a reflection, reuses its context; a context that a script kept is left to it.
    static Ref<RenderContext>& kept = *new Ref<RenderContext>();
    const Ref<RenderContext> context = kept && kept->ReferenceCount() == 1 ? kept : New<RenderContext>();
    kept = context;
    // No events are raised and the camera's overlays are left out.
    RenderStack(*context, camera, false, false);
    Clean(*context);
}
