// What every screen effect shares: the full-screen vertex stage, the source image and colour helpers. Colours are
// linear light, and may exceed 1 where the camera renders in high range.
precision highp float;
precision highp int;

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_uv;
layout(location = 0) out vec4 fragColor;

// The camera that the chain runs for.
uniform mat4 _CameraEffectsInvViewProj;
uniform vec4 _CameraEffectsNearFar;
uniform vec3 _CameraEffectsPosition;
uniform highp sampler2D _CameraDepthTexture;

vec2 TexelOf(sampler2D image) {
    return 1.0 / vec2(textureSize(image, 0));
}

// A coordinate held inside the image by half a texel: a tap past an edge reads the edge, not the far side of a texture
// that repeats.
vec2 InsideImage(vec2 uv, vec2 texel) {
    return clamp(uv, 0.5 * texel, 1.0 - 0.5 * texel);
}

// Rec. 709 luminance of linear light.
float Luminance(vec3 color) {
    return dot(color, vec3(0.2126729, 0.7151522, 0.072175));
}

// The sRGB transfer functions (IEC 61966-2-1).
vec3 LinearToSrgb(vec3 c) {
    c = max(c, vec3(0.0));
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}

// Distance from the camera's plane, in metres, of a depth texture's value.
float LinearEyeDepth(float depth) {
    float near = _CameraEffectsNearFar.x;
    float far = _CameraEffectsNearFar.y;
    float z = depth * 2.0 - 1.0;
    return 2.0 * near * far / (far + near - z * (far - near));
}

// The world position that a pixel at `uv` with depth `depth` shows.
vec3 WorldPositionOf(vec2 uv, float depth) {
    vec4 clip = vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec4 world = _CameraEffectsInvViewProj * clip;
    return world.xyz / world.w;
}

// A cubic segment a·s³ + b·s² + c·s + d over s = (x - x0) / (x1 - x0), as left (x0, y0, a, b) and right (x1, y1, c, d).
float CubicCurve(float x, vec4 left, vec4 right) {
    float s = clamp((x - left.x) / max(right.x - left.x, 1e-5), 0.0, 1.0);
    return ((left.z * s + left.w) * s + right.z) * s + right.w;
}

// A curve sampled into 256 texels from 0 to 1.
float SampledCurve(sampler2D curve, float x) {
    return texture(curve, vec2((clamp(x, 0.0, 1.0) * 255.0 + 0.5) / 256.0, 0.5)).r;
}
#endif
