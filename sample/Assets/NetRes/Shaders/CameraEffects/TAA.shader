// Temporal antialiasing by reprojection: each pixel finds where it was in the previous frame from the depth texture
// and the previous view and projection, takes the history there, clipped to the current neighbourhood, and blends it
// with the current, unjittered sample by the feedback factor.
#shader CameraEffects/TAA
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

uniform vec4 _TAA_Params; // jitter in screen fractions, feedback
uniform sampler2D _TAA_Pretexture;
uniform mat4 _PrevViewProjM_TAA;
uniform mat4 _I_V_Current_jittered;
uniform mat4 _I_P_Current_jittered;
#endif

#pass Resolve
#cull off
#zwrite off
#ztest always
#keywords _ _HIGH_TAA _MIDDLE_TAA _LOW_TAA
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    // The jitter moved the scene by minus its offset: sampling there undoes it.
    vec2 uv = v_uv - _TAA_Params.xy;
    vec4 current = texture(_MainTex, uv);
    float depth = texture(_CameraDepthTexture, uv).r;
    vec2 previousUv = v_uv;
    if (depth > 0.0) {
        vec4 view = _I_P_Current_jittered * vec4(uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
        vec4 world = _I_V_Current_jittered * vec4(view.xyz / view.w, 1.0);
        vec4 previous = _PrevViewProjM_TAA * world;
        previousUv = previous.xy / previous.w * 0.5 + 0.5;
    }
    vec3 lowest;
    vec3 highest;
    Neighbourhood(uv, lowest, highest);
    vec3 history = ToYCoCg(texture(_TAA_Pretexture, previousUv).rgb);
#ifdef _LOW_TAA
    history = clamp(history, lowest, highest);
#else
    history = ClipHistory(history, lowest, highest);
#endif
    bool outside = any(lessThan(previousUv, vec2(0.0))) || any(greaterThan(previousUv, vec2(1.0)));
    float feedback = outside ? 0.0 : _TAA_Params.z;
    vec3 resolved = mix(ToYCoCg(current.rgb), history, feedback);
    fragColor = vec4(max(FromYCoCg(resolved), vec3(0.0)), current.a);
}
