// Supersampling by filtering: four taps on a rotated grid a pixel wide around each pixel, which smooths the staircase
// of an edge where it is steep.
#shader CameraEffects/SSAA
#property _MainTex texture white
#include "CameraEffects.glsl"

#pass Supersample
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec4 centre = texture(_MainTex, v_uv);
    vec3 sum = texture(_MainTex, v_uv + texel * vec2(0.125, 0.375)).rgb + texture(_MainTex, v_uv + texel * vec2(-0.375, 0.125)).rgb +
               texture(_MainTex, v_uv + texel * vec2(-0.125, -0.375)).rgb + texture(_MainTex, v_uv + texel * vec2(0.375, -0.125)).rgb;
    fragColor = vec4(sum * 0.25, centre.a);
}
