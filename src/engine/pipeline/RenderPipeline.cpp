#include "engine/pipeline/RenderPipeline.h"

#include "core/Error.h"
#include "core/Log.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/Renderer.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

namespace {

Ref<PipelineAsset>& Chosen() {
    static Ref<PipelineAsset> asset;
    return asset;
}

Ref<PipelineAsset>& BuiltIn() {
    static Ref<PipelineAsset> asset = [] {
        Ref<PipelineAsset> made = New<PipelineAsset>();
        made->set_name("Built-in pipeline");
        return made;
    }();
    return asset;
}

bool g_rendering = false;

template <class Event, class... Args>
void Raise(const Event& event, const Args&... arguments) {
    if (event)
        logging::Guarded([&] { event(arguments...); });
}

CameraRenderType RenderTypeOf(Camera& camera) {
    const Ref<CameraPipelineData> data = camera.gameObject().GetComponent<CameraPipelineData>();
    return data ? data->renderType : CameraRenderType::Base;
}

/// Marks the renderers that the camera sees. Without graphics nothing more is done with them.
void Cull(Camera& camera) {
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const std::vector<Renderer*> renderers = Renderer::All();
    for (Renderer* renderer : renderers) {
        if (!renderer->IsAlive() || !renderer->isActiveAndEnabled())
            continue;
        const int layer = renderer->gameObject().layer();
        if (!(camera.cullingMask & (1 << layer)))
            continue;
        if (frustum.Intersects(renderer->bounds()))
            renderer->MarkVisible();
    }
}

void RenderOne(RenderContext& context, Camera& camera, bool events) {
    if (events)
        Raise(RenderPipeline::beginCameraRendering, Ref<RenderContext>(&context), Ref<Camera>(&camera));
    if (!camera.IsAlive())
        return;
    context.cameraTarget = camera.targetTexture;
    context.cameraPixels = camera.pixelRect();
    context.view = camera.worldToCameraMatrix();
    context.projection = camera.projectionMatrix();
    context.SetRenderTarget({}, {});
    Cull(camera);
    if (events) {
        Raise(RenderPipeline::renderObjects, Ref<Camera>(&camera));
        Raise(RenderPipeline::endCameraRendering, Ref<RenderContext>(&context), Ref<Camera>(&camera));
    }
}

void RenderStack(RenderContext& context, Camera& camera, bool events) {
    RenderOne(context, camera, events);
    const Ref<CameraPipelineData> data = camera.gameObject().GetComponent<CameraPipelineData>();
    if (data) {
        const std::vector<Ref<Camera>> stack = data->cameraStack.items();
        for (const Ref<Camera>& overlay : stack)
            if (overlay && RenderTypeOf(*overlay) == CameraRenderType::Overlay && camera.IsAlive())
                RenderOne(context, *overlay, events);
    }
    // The stack's temporaries last until its last camera has been drawn.
    context.ReleaseTemporaries();
}

struct Guard {
    Guard() {
        if (g_rendering)
            throw StateError("a camera cannot be rendered from inside a render pass");
        g_rendering = true;
    }
    ~Guard() { g_rendering = false; }
};

void RenderFrame() {
    std::vector<Ref<Camera>> cameras;
    for (const Ref<Camera>& camera : Camera::allCameras())
        if (RenderTypeOf(*camera) == CameraRenderType::Base)
            cameras.push_back(camera);
    const Ref<RenderContext> context = New<RenderContext>();
    const Array<Ref<Camera>> list(cameras);
    {
        Guard guard;
        Raise(RenderPipeline::beginFrameRendering, context, list);
        for (const Ref<Camera>& camera : cameras)
            if (camera && camera->isActiveAndEnabled())
                RenderStack(*context, *camera, true);
        Raise(RenderPipeline::endFrameRendering, context, list);
    }
    GraphicsDevice::EndFrame();
}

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
    const Ref<RenderContext> context = New<RenderContext>();
    RenderStack(*context, camera, true);
}

void RenderPipeline::RenderSingleCamera(Camera& camera) {
    Guard guard;
    const Ref<RenderContext> context = New<RenderContext>();
    RenderOne(*context, camera, false);
    context->ReleaseTemporaries();
}
