#pragma once

#include "core/Delegate.h"
#include "engine/math/Vector3.h"
#include "engine/pipeline/CameraRenderer.h"

/// Draws the "GrassBending" objects from straight above into a 512 x 512 mask around a centre, "_GrassBendingRT", and
/// says where it lies in "_GrassBendingRTLocation": the centre's x and z and the mask's width and depth. The land sets
/// the switch and the centre; scripts may too. Only the main camera draws the mask, on cameras whose switch allows it.
class GrassBendingRTPreFeature final : public RendererFeature {
public:
    class CustomRenderPass final : public RenderPass {
    public:
        static constexpr int Size = 512;

        CustomRenderPass();
        void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
        NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
        void FrameCleanup(CommandBuffer& cmd) override;

    private:
        std::vector<int> GrassBending_stid;
    };

    static inline bool enabled = false;
    /// The world centre and the half extents (x and z) of the mask, for when no function gives them.
    static inline Vector3 staticCenter;
    static inline Vector3 staticExtends;
    static inline Delegate<Vector3()> centerGetter;
    static inline Delegate<Vector3()> extendsGetter;
    /// The id of "_GrassBendingRTLocation".
    static const int GrassBendingRTLocationID;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<CustomRenderPass> m_ScriptablePass;
};
