// Colour curves, one per channel, on display values, then a saturation factor.
#shader CameraEffects/ColorCorrectionCurvesSimple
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
    fragColor = vec4(Saturate(SrgbToLinear(Curves(_RgbTex, display))), c.a);
}
