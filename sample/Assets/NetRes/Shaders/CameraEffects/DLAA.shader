// Directionally localised antialiasing after Andreev, "Anti-aliasing from a Different Perspective" (GDC 2011): pass 0
// marks edges in alpha by the luma's high-frequency content; pass 1 blurs each marked pixel along the edge's long
// direction; pass 2 does the same with a narrower blend that keeps more of the pixel.
#shader CameraEffects/DLAA
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
vec4 AlongEdge(float keep) {
    vec2 texel = TexelOf(_MainTex);
    vec4 centre = texture(_MainTex, v_uv);
    if (centre.a < 0.5) {
        fragColor = vec4(centre.rgb, 1.0);
        return fragColor;
    }
    float left = Luminance(texture(_MainTex, v_uv - vec2(texel.x, 0.0)).rgb);
    float right = Luminance(texture(_MainTex, v_uv + vec2(texel.x, 0.0)).rgb);
    float up = Luminance(texture(_MainTex, v_uv + vec2(0.0, texel.y)).rgb);
    float down = Luminance(texture(_MainTex, v_uv - vec2(0.0, texel.y)).rgb);
    bool horizontalEdge = abs(up - down) >= abs(left - right);
    vec2 along = horizontalEdge ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec3 sum = vec3(0.0);
    for (int i = -4; i <= 4; ++i)
        sum += texture(_MainTex, v_uv + along * float(i) * 1.5).rgb;
    vec3 blurred = sum / 9.0;
    vec2 across = horizontalEdge ? vec2(0.0, texel.y) : vec2(texel.x, 0.0);
    vec3 short3 = (texture(_MainTex, v_uv + across).rgb + texture(_MainTex, v_uv - across).rgb + centre.rgb * 2.0) * 0.25;
    return vec4(mix(mix(short3, blurred, 0.5), centre.rgb, keep), 1.0);
}
#endif

#pass Edges
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec4 centre = texture(_MainTex, v_uv);
    float m = Luminance(centre.rgb);
    float around = Luminance(texture(_MainTex, v_uv + vec2(texel.x, 0.0)).rgb) +
                   Luminance(texture(_MainTex, v_uv - vec2(texel.x, 0.0)).rgb) +
                   Luminance(texture(_MainTex, v_uv + vec2(0.0, texel.y)).rgb) +
                   Luminance(texture(_MainTex, v_uv - vec2(0.0, texel.y)).rgb);
    float highPass = abs(around - 4.0 * m);
    fragColor = vec4(centre.rgb, highPass > 0.1 * max(m, 0.1) ? 1.0 : 0.0);
}

#pass Blur
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = AlongEdge(0.0);
}

#pass Sharp
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = AlongEdge(0.5);
}
