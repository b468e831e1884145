// One direction of a separable Gaussian blur of seven taps, `offsets.xy` apart in texture coordinates.
#shader CameraEffects/separableBlur
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 offsets;
#endif

#pass Blur
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        sum += texture(_MainTex, v_uv + offsets.xy * float(i)) * weights[i];
        sum += texture(_MainTex, v_uv - offsets.xy * float(i)) * weights[i];
    }
    fragColor = sum;
}
