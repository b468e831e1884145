#pragma once

#include <span>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderContext.h"
#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/RenderTargetHandle.h"

/// When a pass runs in a camera's rendering; a higher number runs later. Any number between may be used.
enum class RenderPassEvent {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingPrePasses = 150,
    AfterRenderingPrePasses = 200,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

/// How the opaque texture is made smaller than the camera image.
enum class Downsampling { None, Bilinear2x, Box4x, Bilinear4x };

/// The queue range that a drawing pass takes.
struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;

    static constexpr RenderQueueRange opaque() { return {0, 2500}; }
    static constexpr RenderQueueRange transparent() { return {2501, 5000}; }
    static constexpr RenderQueueRange all() { return {0, 5000}; }
    bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
    bool operator==(const RenderQueueRange& other) const = default;
};

/// What a camera's passes share while it renders.
struct NATIVE_ONLY CameraRenderData {
    Ref<Camera> camera;
    CameraRenderType renderType = CameraRenderType::Base;
    RenderTextureDescriptor cameraTargetDescriptor;
    Rect pixelRect;
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    bool requiresDepthTexture = false;
    bool requiresOpaqueTexture = false;
    bool postProcessing = false;
    bool isHdr = false;
    /// The last camera of its stack: it finishes the image.
    bool resolveFinalTarget = true;
    bool clearDepth = true;
};

/// A list of draws by the "LightMode" tags of their materials' passes, made once a camera, so that a pass that draws
/// by tag visits only the draws that have one of its tags. Its storage is kept when it is made again.
class NATIVE_ONLY TagIndex {
public:
    /// A draw, by its place in the list, and its material's pass of the tag.
    struct Entry {
        uint32_t draw;
        int pass;
    };

    /// Indexes each draw under the tags of its material's passes that `Material::PassWithTag` would choose.
    void Build(const std::vector<MeshDraw>& draws);
    /// The draws that have a pass of `tag`, in the list's order; empty for a tag that none has.
    std::span<const Entry> Find(int tag) const;
    /// The length of the list that was indexed.
    size_t indexed() const { return m_indexed; }

private:
    struct Bucket {
        int tag;
        std::vector<Entry> entries;
    };
    /// Few: a bucket a tag that any shader has used. Buckets stay, emptied, for the next list.
    std::vector<Bucket> m_buckets;
    size_t m_indexed = 0;
};

/// The camera and what it sees: the draws that culling kept, once a camera.
struct NATIVE_ONLY RenderingData {
    CameraRenderData cameraData;
    std::vector<MeshDraw> visible;
    /// What casts shadows into the camera's view, wherever it is.
    std::vector<MeshDraw> shadowCasters;
    /// `visible` and `shadowCasters` by pass tag, made after culling.
    TagIndex visibleByTag;
    TagIndex castersByTag;
    /// The main light, when it is an enabled directional one; null without one.
    Light* mainLight = nullptr;
    bool renderShadows = true;
};

/// One step of a camera's rendering. A pass records its work into command buffers that it executes on the context.
class RenderPass : public RefCounted {
public:
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    /// For logs and profiling.
    std::string profilingName;

    /// Where the pass draws: by default the camera's active target.
    void ConfigureTarget(const RenderTargetId& color, const RenderTargetId& depth = {});
    /// Clears the configured target before the pass runs. The colour is sRGB.
    void ConfigureClear(bool clearDepth, bool clearColor, Color color = Color::black);

    NATIVE_ONLY const RenderTargetId& colorAttachment() const { return m_color; }
    NATIVE_ONLY const RenderTargetId& depthAttachment() const { return m_depth; }
    NATIVE_ONLY bool overridesCameraTarget() const { return m_overrideTarget; }
    NATIVE_ONLY bool clearsDepth() const { return m_clearDepth; }
    NATIVE_ONLY bool clearsColor() const { return m_clearColor; }
    NATIVE_ONLY Color clearColor() const { return m_clearColorValue; }
    NATIVE_ONLY void ResetTarget();

    /// Before the pass runs: allocate temporaries and choose the target.
    NATIVE_ONLY virtual void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor);
    NATIVE_ONLY virtual void Execute(RenderContext& context, RenderingData& renderingData) = 0;
    /// After the camera: release what Configure took.
    NATIVE_ONLY virtual void FrameCleanup(CommandBuffer& cmd);

protected:
    RenderPass() = default;

private:
    RenderTargetId m_color;
    RenderTargetId m_depth;
    bool m_overrideTarget = false;
    bool m_clearDepth = false;
    bool m_clearColor = false;
    Color m_clearColorValue = Color::black;
};
