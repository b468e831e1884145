// Colour curves with a second set for what is far: the depth curve, over the depth texture's value, weighs the two.
#shader CameraEffects/ColorCorrectionCurves
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform sampler2D _RgbTex;
uniform float _Saturation;

// Rows 0, 1 and 2 of a 256 x 4 texture of curves, at a channel's display value.
vec3 Curves(sampler2D curves, vec3 c) {
    return vec3(texture(curves, vec2((c.r * 255.0 + 0.5) / 256.0, 0.125)).r,
                texture(curves, vec2((c.g * 255.0 + 0.5) / 256.0, 0.375)).r,
                texture(curves, vec2((c.b * 255.0 + 0.5) / 256.0, 0.625)).r);
}

vec3 Saturate(vec3 c) {
    return mix(vec3(Luminance(c)), c, _Saturation);
}

uniform sampler2D _RgbDepthTex;
uniform sampler2D _ZCurve;
#endif

#pass Curves
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec3 display = clamp(LinearToSrgb(c.rgb), 0.0, 1.0);
    float depth = texture(_CameraDepthTexture, v_uv).r;
    float far = texture(_ZCurve, vec2((clamp(depth, 0.0, 1.0) * 255.0 + 0.5) / 256.0, 0.5)).r;
    vec3 near = Curves(_RgbTex, display);
    vec3 distant = Curves(_RgbDepthTex, display);
    fragColor = vec4(Saturate(SrgbToLinear(mix(near, distant, far))), c.a);
}
