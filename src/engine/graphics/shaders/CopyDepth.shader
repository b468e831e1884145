#shader Morvane/CopyDepth

// Copies the camera's depth into the depth texture. A multisampled depth is read sample by sample, and the nearest
// of its samples kept, so that edges keep the depth of what stands in front.
#pass CopyDepth
#cull off
#ztest always
#zwrite on
#colormask off
#keywords _ _DEPTH_MSAA_2 _DEPTH_MSAA_4 _DEPTH_MSAA_8
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _ScaleBiasRT;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    // A target whose projection is flipped takes the copy upside down.
    gl_Position = vec4(a_position.x, a_position.y * _ScaleBiasRT.x, 0.0, 1.0);
}
#fragment
precision highp float;
in vec2 v_uv;
#if defined(_DEPTH_MSAA_2) || defined(_DEPTH_MSAA_4) || defined(_DEPTH_MSAA_8)
#if defined(_DEPTH_MSAA_2)
#define SAMPLES 2
#elif defined(_DEPTH_MSAA_4)
#define SAMPLES 4
#else
#define SAMPLES 8
#endif
uniform highp sampler2DMS _CameraDepthAttachment;
void main() {
    ivec2 size = textureSize(_CameraDepthAttachment);
    ivec2 texel = clamp(ivec2(v_uv * vec2(size)), ivec2(0), size - 1);
    float depth = 1.0;
    for (int i = 0; i < SAMPLES; ++i)
        depth = min(depth, texelFetch(_CameraDepthAttachment, texel, i).r);
    gl_FragDepth = depth;
}
#else
uniform highp sampler2D _CameraDepthAttachment;
void main() {
    gl_FragDepth = texture(_CameraDepthAttachment, v_uv).r;
}
#endif
