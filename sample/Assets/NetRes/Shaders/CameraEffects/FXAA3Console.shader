// The console form of the edge filter, after the same paper: where the contrast exceeds `_EdgeThreshold` (at least
// `_EdgeThresholdMin`), blend two and four taps along the direction of the edge, whose length `_EdgeSharpness`
// limits, and keep the four-tap result unless it leaves the range of the local luma.
#shader CameraEffects/FXAA3Console
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform float _EdgeThresholdMin;
uniform float _EdgeThreshold;
uniform float _EdgeSharpness;

float Luma(vec3 c) {
    return sqrt(Luminance(clamp(c, 0.0, 1.0)));
}
#endif

#pass FXAA
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec4 centre = texture(_MainTex, v_uv);
    float nw = Luma(texture(_MainTex, v_uv + texel * vec2(-0.5, 0.5)).rgb);
    float ne = Luma(texture(_MainTex, v_uv + texel * vec2(0.5, 0.5)).rgb);
    float sw = Luma(texture(_MainTex, v_uv + texel * vec2(-0.5, -0.5)).rgb);
    float se = Luma(texture(_MainTex, v_uv + texel * vec2(0.5, -0.5)).rgb);
    float m = Luma(centre.rgb);
    float highest = max(max(nw, ne), max(sw, se));
    float lowest = min(min(nw, ne), min(sw, se));
    if (max(highest, m) - min(lowest, m) < max(_EdgeThresholdMin, max(highest, m) * _EdgeThreshold)) {
        fragColor = centre;
        return;
    }
    vec2 direction = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    direction = normalize(direction + vec2(1e-6));
    float shortest = min(abs(direction.x), abs(direction.y)) * _EdgeSharpness;
    vec2 far = clamp(direction / max(shortest, 1e-6), vec2(-2.0), vec2(2.0));
    vec3 two = 0.5 * (texture(_MainTex, v_uv - direction * texel * 0.5).rgb +
                      texture(_MainTex, v_uv + direction * texel * 0.5).rgb);
    vec3 four = 0.5 * two + 0.25 * (texture(_MainTex, v_uv - far * texel * 2.0).rgb +
                                    texture(_MainTex, v_uv + far * texel * 2.0).rgb);
    float luma = Luma(four);
    fragColor = vec4(luma < min(lowest, m) || luma > max(highest, m) ? two : four, centre.a);
}
