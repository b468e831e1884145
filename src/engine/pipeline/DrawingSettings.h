#pragma once

#include "engine/pipeline/RenderPass.h"

/// How a drawing pass orders what it draws; flags that combine.
enum class SortingCriteria {
    None = 0,
    SortingLayer = 1,
    RenderQueue = 2,
    BackToFront = 4,
    QuantizedFrontToBack = 8,
    OptimizeStateChanges = 16,
    CanvasOrder = 32,
    /// Sorting layer, queue, front to back, state changes and canvas order.
    CommonOpaque = 59,
    /// Sorting layer, queue, back to front and state changes.
    CommonTransparent = 23,
};

/// Which of the draws that a camera sees a pass takes.
struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    /// By the object's layer.
    int layerMask = -1;
    /// By the renderer's own 32-bit mask of rendering layers.
    uint32_t renderingLayerMask = 0xffffffffu;
};

/// A depth or stencil test; numbered as materials store them.
enum class CompareFunction { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap
};
/// Which parts of a `RenderStateBlock` replace the shaders' own.
enum class RenderStateMask { Nothing = 0, Blend = 1, Raster = 2, Depth = 4, Stencil = 8, Everything = 15 };

struct DepthState {
    bool writeEnabled = true;
    CompareFunction compareFunction = CompareFunction::LessEqual;
};

/// The same test and operations for both faces.
struct StencilState {
    bool enabled = false;
    int readMask = 255;
    int writeMask = 255;
    CompareFunction compareFunction = CompareFunction::Always;
    StencilOp passOperation = StencilOp::Keep;
    StencilOp failOperation = StencilOp::Keep;
    StencilOp zFailOperation = StencilOp::Keep;
};

/// States that a drawing pass puts over those of the shaders' passes, as far as `mask` says.
struct RenderStateBlock {
    int mask = static_cast<int>(RenderStateMask::Nothing);
    DepthState depthState;
    StencilState stencilState;
    int stencilReference = 0;
};

/// A stencil test that a renderer asset sets for a pass.
struct StencilStateData {
    bool overrideStencilState = false;
    int stencilReference = 0;
    CompareFunction stencilCompareFunction = CompareFunction::Always;
    StencilOp passOperation = StencilOp::Keep;
    StencilOp failOperation = StencilOp::Keep;
    StencilOp zFailOperation = StencilOp::Keep;
};

/// What a drawing pass draws with: the passes of these tags, or of an override material.
struct NATIVE_ONLY DrawingSettings {
    const std::vector<int>* tags = nullptr;
    SortingCriteria sorting = SortingCriteria::CommonOpaque;
    /// Draws each object's mesh with this material's pass in place of its own.
    const Material* overrideMaterial = nullptr;
    int overrideMaterialPassIndex = 0;
};

/// Draws what the camera saw that the filter lets through and that has a pass of one of the tags.
NATIVE_ONLY void DrawRenderers(RenderContext& context, const RenderingData& renderingData,
                               const DrawingSettings& drawing, const FilteringSettings& filtering,
                               const RenderStateBlock* state = nullptr);
