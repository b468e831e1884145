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
};

} // namespace gpu
