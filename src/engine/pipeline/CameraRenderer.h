#pragma once

#include "engine/pipeline/RenderPass.h"

class CameraRenderer;

/// Adds passes to every camera that a renderer draws. Features run in the order of their renderer asset's list.
class RendererFeature : public Object {
public:
    /// An inactive feature adds nothing.
    SERIALIZED PROPERTY bool isActive() const { return m_active; }
    PROPERTY void set_isActive(bool value) { m_active = value; }

    /// Called once, before the feature's first camera.
    NATIVE_ONLY virtual void Create() {}
    NATIVE_ONLY virtual void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) = 0;

protected:
    RendererFeature() = default;

private:
    bool m_active = true;
};

/// Draws a camera with an ordered queue of passes. Passes sort stably by event; at the same event, the features'
/// passes come before the renderer's own.
class CameraRenderer : public RefCounted {
public:
    /// The features of the renderer asset, in order.
    NATIVE_ONLY std::vector<Ref<RendererFeature>> features;

    /// Adds a pass for the current camera.
    void EnqueuePass(RenderPass& pass);
    /// The passes of the current camera, in the order they run.
    NATIVE_ONLY std::vector<Ref<RenderPass>> SortedPasses() const;
    /// Fills `passes` with `SortedPasses`, reusing its storage.
    NATIVE_ONLY void SortPasses(std::vector<Ref<RenderPass>>& passes) const;

    /// The colour and depth that the current camera draws into.
    NATIVE_ONLY virtual RenderTargetId cameraColorTarget() const { return {}; }
    NATIVE_ONLY virtual RenderTargetId cameraDepthTarget() const { return {}; }

    /// Gives the shaders the lights for the camera, before culling; a renderer without lights leaves them.
    NATIVE_ONLY virtual void SetupLights(RenderingData& /*renderingData*/) {}
    /// Chooses the passes of a camera.
    NATIVE_ONLY virtual void Setup(RenderContext& context, RenderingData& renderingData) = 0;
    /// Runs them.
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData);
    /// After the last camera of a stack: gives back the camera images.
    NATIVE_ONLY virtual void FinishRendering(CommandBuffer& cmd);

protected:
    CameraRenderer() = default;

    /// Whether a pass runs after `event` among those queued so far.
    bool HasPassAfter(RenderPassEvent event) const;
    /// Whether any feature is active: a feature may read and write the camera colour, which then is a texture.
    bool HasActiveFeature() const;
    /// Asks each active feature for its passes, which go before the renderer's own at the same event.
    void AddFeaturePasses(RenderingData& renderingData);

private:
    struct Queued {
        Ref<RenderPass> pass;
        /// 0 for a feature's pass, 1 for the renderer's own.
        int owner;
        size_t order;
    };

    std::vector<Queued> m_queue;
    /// Storage kept from camera to camera.
    mutable std::vector<size_t> m_order;
    std::vector<Ref<RenderPass>> m_passes;
    std::vector<Ref<RendererFeature>> m_features;
    bool m_addingFeatures = false;
    /// Weak, so that a new feature at the address of one that was freed is created too.
    std::vector<Weak<RendererFeature>> m_created;
};

/// A renderer asset: its features, and the renderer it makes.
class CameraRendererData : public Object {
public:
    /// In the order their passes are added.
    List<Ref<RendererFeature>> rendererFeatures;

    /// The renderer, made when first asked for.
    NATIVE_ONLY Ref<CameraRenderer> renderer();
    /// A changed setting makes the renderer anew.
    void SetDirty() { m_renderer = nullptr; }

protected:
    CameraRendererData() = default;
    virtual Ref<CameraRenderer> Create() = 0;

private:
    Ref<CameraRenderer> m_renderer;
};
