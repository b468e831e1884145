// The edge filter with a short search of four steps.
#shader CameraEffects/FXAA2
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
// A fast approximate edge filter after Lottes, "FXAA" (NVIDIA white paper, 2009): where the local contrast of luma
// is high, find whether the edge runs across or along, search along it for its ends, and blend the pixel toward
// its neighbour across the edge by how near it is to an end, plus a little for sub-pixel aliasing.
float Luma(vec3 c) {
    return sqrt(Luminance(clamp(c, 0.0, 1.0)));
}

vec4 EdgeFilter(vec2 uv, float contrastMin, float contrastRelative, float subpixel, int searchSteps) {
    vec2 texel = TexelOf(_MainTex);
    vec4 centre = texture(_MainTex, uv);
    float m = Luma(centre.rgb);
    float n = Luma(texture(_MainTex, uv + vec2(0.0, texel.y)).rgb);
    float s = Luma(texture(_MainTex, uv - vec2(0.0, texel.y)).rgb);
    float e = Luma(texture(_MainTex, uv + vec2(texel.x, 0.0)).rgb);
    float w = Luma(texture(_MainTex, uv - vec2(texel.x, 0.0)).rgb);
    float highest = max(max(max(n, s), max(e, w)), m);
    float lowest = min(min(min(n, s), min(e, w)), m);
    float contrast = highest - lowest;
    if (contrast < max(contrastMin, highest * contrastRelative))
        return centre;
    float ne = Luma(texture(_MainTex, uv + texel).rgb);
    float nw = Luma(texture(_MainTex, uv + vec2(-texel.x, texel.y)).rgb);
    float se = Luma(texture(_MainTex, uv + vec2(texel.x, -texel.y)).rgb);
    float sw = Luma(texture(_MainTex, uv - texel).rgb);
    // The sub-pixel blend, from how far the centre stands out of its neighbourhood.
    float average = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float blend = clamp(abs(average - m) / contrast, 0.0, 1.0);
    blend = smoothstep(0.0, 1.0, blend);
    blend = blend * blend * subpixel;
    float horizontal = abs(n + s - 2.0 * m) * 2.0 + abs(ne + se - 2.0 * e) + abs(nw + sw - 2.0 * w);
    float vertical = abs(e + w - 2.0 * m) * 2.0 + abs(ne + nw - 2.0 * n) + abs(se + sw - 2.0 * s);
    bool across = horizontal >= vertical;
    float positive = across ? n : e;
    float negative = across ? s : w;
    float gradientP = abs(positive - m);
    float gradientN = abs(negative - m);
    float stepLength = across ? texel.y : texel.x;
    float opposite = positive;
    float gradient = gradientP;
    if (gradientP < gradientN) {
        stepLength = -stepLength;
        opposite = negative;
        gradient = gradientN;
    }
    // Walk along the edge, halfway between this pixel and the one across it.
    vec2 edgeUv = uv;
    vec2 along = across ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    if (across)
        edgeUv.y += stepLength * 0.5;
    else
        edgeUv.x += stepLength * 0.5;
    float edgeLuma = (m + opposite) * 0.5;
    float threshold = gradient * 0.25;
    vec2 forward = edgeUv + along;
    vec2 backward = edgeUv - along;
    float deltaF = Luma(texture(_MainTex, forward).rgb) - edgeLuma;
    float deltaB = Luma(texture(_MainTex, backward).rgb) - edgeLuma;
    bool endF = abs(deltaF) >= threshold;
    bool endB = abs(deltaB) >= threshold;
    for (int i = 1; i < searchSteps && !(endF && endB); ++i) {
        if (!endF) {
            forward += along;
            deltaF = Luma(texture(_MainTex, forward).rgb) - edgeLuma;
            endF = abs(deltaF) >= threshold;
        }
        if (!endB) {
            backward -= along;
            deltaB = Luma(texture(_MainTex, backward).rgb) - edgeLuma;
            endB = abs(deltaB) >= threshold;
        }
    }
    float distanceF = across ? forward.x - uv.x : forward.y - uv.y;
    float distanceB = across ? uv.x - backward.x : uv.y - backward.y;
    bool nearerForward = distanceF <= distanceB;
    float nearest = min(distanceF, distanceB);
    float span = distanceF + distanceB;
    // Only the end toward which the luma changes as at this pixel shapes the edge.
    bool sameSide = (nearerForward ? deltaF : deltaB) < 0.0 != (m - edgeLuma) < 0.0;
    float edgeBlend = sameSide ? 0.5 - nearest / max(span, 1e-6) : 0.0;
    float amount = max(edgeBlend, blend);
    vec2 finalUv = uv;
    if (across)
        finalUv.y += amount * stepLength;
    else
        finalUv.x += amount * stepLength;
    return vec4(texture(_MainTex, finalUv).rgb, centre.a);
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
    fragColor = EdgeFilter(v_uv, 0.0625, 0.166, 0.75, 4);
}
