// Temporal antialiasing by blending: the current frame, drawn with a jittered projection, is blended into the
// previous result by `_Blend`, with the history clipped to the current neighbourhood.
#shader CameraEffects/TAAShader
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
// Neighbourhood clamping after Karis, "High Quality Temporal Supersampling" (SIGGRAPH 2014): the history is kept
// within the box of the current neighbourhood's colours in YCoCg, so that what the reprojection gets wrong cannot
// ghost beyond it.
vec3 ToYCoCg(vec3 c) {
    return vec3(dot(c, vec3(0.25, 0.5, 0.25)), dot(c, vec3(0.5, 0.0, -0.5)), dot(c, vec3(-0.25, 0.5, -0.25)));
}

vec3 FromYCoCg(vec3 c) {
    return vec3(c.x + c.y - c.z, c.x + c.z, c.x - c.y - c.z);
}

// The box of the neighbourhood: nine taps for high quality, five for medium and low.
void Neighbourhood(vec2 uv, out vec3 lowest, out vec3 highest) {
    vec2 texel = TexelOf(_MainTex);
    lowest = vec3(1e9);
    highest = vec3(-1e9);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
#ifndef _HIGH_TAA
            if (x != 0 && y != 0)
                continue;
#endif
            vec3 c = ToYCoCg(texture(_MainTex, uv + texel * vec2(float(x), float(y))).rgb);
            lowest = min(lowest, c);
            highest = max(highest, c);
        }
    }
}

// The history clipped toward the box's centre, which keeps its hue better than a clamp.
vec3 ClipHistory(vec3 history, vec3 lowest, vec3 highest) {
    vec3 centre = 0.5 * (highest + lowest);
    vec3 extent = 0.5 * (highest - lowest) + 1e-5;
    vec3 offset = history - centre;
    vec3 units = abs(offset / extent);
    float most = max(units.x, max(units.y, units.z));
    return most > 1.0 ? centre + offset / most : history;
}

uniform float _Blend;
uniform sampler2D _TAAPreTex;
#endif

#pass Blend
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 current = texture(_MainTex, v_uv);
    vec3 lowest;
    vec3 highest;
    Neighbourhood(v_uv, lowest, highest);
    vec3 history = ClipHistory(ToYCoCg(texture(_TAAPreTex, v_uv).rgb), lowest, highest);
    fragColor = vec4(max(FromYCoCg(mix(history, ToYCoCg(current.rgb), _Blend)), vec3(0.0)), current.a);
}
