// Replaces the colours near one colour by another, fading with the distance between them.
#shader CameraEffects/ColorCorrectionSelective
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 selColor;
uniform vec4 targetColor;
#endif

#pass Selective
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float distance = length(LinearToSrgb(c.rgb) - LinearToSrgb(selColor.rgb));
    float weight = 1.0 - smoothstep(0.0, 0.3, distance);
    fragColor = vec4(mix(c.rgb, targetColor.rgb, weight), c.a);
}
