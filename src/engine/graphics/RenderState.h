#pragma once

/// How a pass draws: its faces, depth and blending. Shader files set them per pass; the pipeline may override them.
namespace gpu {

enum class CullMode { Off, Front, Back };
enum class CompareFunction { Never, Less, Equal, LEqual, Greater, NotEqual, GEqual, Always };
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};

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

struct RenderState {
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LEqual;
    bool blend = false;
    BlendFactor sourceBlend = BlendFactor::One;
    BlendFactor destinationBlend = BlendFactor::Zero;
    bool colorMask = true;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    /// The same test and operations for both faces.
    bool stencil = false;
    CompareFunction stencilCompare = CompareFunction::Always;
    StencilOp stencilPass = StencilOp::Keep;
    StencilOp stencilFail = StencilOp::Keep;
    StencilOp stencilZFail = StencilOp::Keep;
    int stencilReference = 0;
    unsigned char stencilReadMask = 0xff;
    unsigned char stencilWriteMask = 0xff;
};

} // namespace gpu
