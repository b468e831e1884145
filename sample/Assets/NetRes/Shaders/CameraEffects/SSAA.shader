// Subpixel morphological antialiasing, after Jimenez et al., "SMAA: Enhanced Subpixel Morphological Antialiasing"
// (Eurographics 2012), and the morphological reconstruction it builds on (Reshetov, "Morphological Antialiasing",
// HPG 2009). The three stages of the technique run in one pass, each pixel working out what it needs:
// 1. Edges: luma edges with the paper's local contrast adaptation (an edge counts only where its contrast is at least
//    half the largest contrast of the edges around it).
// 2. Blending weights: for each of the pixel's four edges, a search along the edge finds both its ends and the crossing
//    edges there, which give the pattern (L, Z or U); the silhouette is revectorised from the middle of each end's
//    crossing edge and the weight is the area between it and the edge over the pixel, worked out exactly here where
//    the paper reads it from a precomputed area texture.
// 3. Neighbourhood blending: the pixel mixes with its two neighbours across the stronger pair of edges, by their
//    areas.
#shader CameraEffects/SSAA
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
// The paper's threshold for luma edges, and how far a search walks each way.
const float kThreshold = 0.1;
const int kSearchSteps = 16;

ivec2 g_size;

// Luma in a gamma-like space, where the threshold is set.
float LumaAt(ivec2 p) {
    p = clamp(p, ivec2(0), g_size - 1);
    return sqrt(Luminance(clamp(texelFetch(_MainTex, p, 0).rgb, 0.0, 1.0)));
}

// The contrast across the edge between `p` and `p + step`.
float Contrast(ivec2 p, ivec2 step) {
    return abs(LumaAt(p) - LumaAt(p + step));
}

// Whether an edge lies between pixel `p` and `p + across`; `along` is the direction of the edge itself. The largest
// contrast of the parallel edges on either side and of the crossing edges at both pixels must not exceed twice its
// own (local contrast adaptation, section 3 of the paper).
bool Edge(ivec2 p, ivec2 across, ivec2 along) {
    float delta = Contrast(p, across);
    if (delta < kThreshold)
        return false;
    float around = max(Contrast(p - across, across), Contrast(p + across, across));
    around = max(around, max(Contrast(p, along), Contrast(p - along, along)));
    around = max(around, max(Contrast(p + across, along), Contrast(p + across - along, along)));
    return 2.0 * delta >= around;
}

// The area between the edge and a line from height h0 at s0 to h1 at s1, over [a, b], on the side of the pixel where
// the height is negative: how much of the pixel the far side covers.
float AreaBelow(float s0, float h0, float s1, float h1, float a, float b) {
    a = max(a, s0);
    b = min(b, s1);
    if (b <= a)
        return 0.0;
    float slope = (h1 - h0) / (s1 - s0);
    float ha = h0 + slope * (a - s0);
    float hb = h0 + slope * (b - s0);
    if (ha >= 0.0 && hb >= 0.0)
        return 0.0;
    if (ha <= 0.0 && hb <= 0.0)
        return -0.5 * (ha + hb) * (b - a);
    // The line crosses the edge inside the span: only the triangle below counts.
    float zero = a + ha / (ha - hb) * (b - a);
    return ha < 0.0 ? -0.5 * ha * (zero - a) : -0.5 * hb * (b - zero);
}

// The share of the far side in pixel `p` across the edge between `p` and `p + across`, which runs along `along`.
// The edge is followed both ways up to its ends; at each end the crossing edges on the near side (p's row) and the far
// side decide whether the silhouette bends toward the near side (height -1/2), the far side (+1/2), or not at all.
float Weight(ivec2 p, ivec2 across, ivec2 along) {
    if (!Edge(p, across, along))
        return 0.0;
    int back = 0;
    for (int i = 1; i <= kSearchSteps; ++i) {
        if (!Edge(p - along * i, across, along))
            break;
        back = i;
    }
    int ahead = 0;
    for (int i = 1; i <= kSearchSteps; ++i) {
        if (!Edge(p + along * i, across, along))
            break;
        ahead = i;
    }
    ivec2 first = p - along * back;
    ivec2 last = p + along * ahead;
    // Crossing edges at each end: on the near row and on the far row.
    bool firstNear = Edge(first - along, along, across);
    bool firstFar = Edge(first + across - along, along, across);
    bool lastNear = Edge(last, along, across);
    bool lastFar = Edge(last + across, along, across);
    float h0 = firstNear == firstFar ? 0.0 : (firstNear ? -0.5 : 0.5);
    float h1 = lastNear == lastFar ? 0.0 : (lastNear ? -0.5 : 0.5);
    if (h0 == 0.0 && h1 == 0.0)
        return 0.0;
    float span = float(back + ahead + 1);
    // The pixel's span along the edge, from its first end.
    float a = float(back);
    float b = a + 1.0;
    if (h0 * h1 < 0.0)
        return AreaBelow(0.0, h0, span, h1, a, b); // Z: one line from end to end
    // L or U: from each bent end to the middle of the edge.
    float middle = 0.5 * span;
    return AreaBelow(0.0, h0, middle, 0.0, a, b) + AreaBelow(middle, 0.0, span, h1, a, b);
}
#endif

#pass Morphological
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    g_size = textureSize(_MainTex, 0);
    ivec2 p = clamp(ivec2(v_uv * vec2(g_size)), ivec2(0), g_size - 1);
    vec4 centre = texelFetch(_MainTex, p, 0);
    ivec2 up = ivec2(0, 1);
    ivec2 right = ivec2(1, 0);
    // What each neighbour's colour claims of this pixel.
    float wUp = Weight(p, up, right);
    float wDown = Weight(p, -up, right);
    float wRight = Weight(p, right, up);
    float wLeft = Weight(p, -right, up);
    vec4 result = centre;
    if (max(wUp, wDown) >= max(wLeft, wRight)) {
        if (wUp + wDown > 0.0)
            result = centre * (1.0 - wUp - wDown) + texelFetch(_MainTex, min(p + up, g_size - 1), 0) * wUp +
                     texelFetch(_MainTex, max(p - up, ivec2(0)), 0) * wDown;
    } else {
        result = centre * (1.0 - wLeft - wRight) + texelFetch(_MainTex, min(p + right, g_size - 1), 0) * wRight +
                 texelFetch(_MainTex, max(p - right, ivec2(0)), 0) * wLeft;
    }
    fragColor = vec4(result.rgb, centre.a);
}
