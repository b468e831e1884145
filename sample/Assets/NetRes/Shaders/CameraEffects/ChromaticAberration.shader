// Pass 0 copies. Pass 1 splits the colours toward the edges: red and blue are sampled along the radius on either side
// of green (lateral aberration), and bright colours spread over a few texels along it (axial aberration), the more the
// brighter they are.
#shader CameraEffects/ChromaticAberration
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform float _ChromaticAberration;
uniform float _AxialAberration;
uniform vec4 _BlurDistance;
uniform float _Luminance;
#endif

#pass Copy
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass Aberration
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec2 centred = v_uv - 0.5;
    vec2 radial = centred * dot(centred, centred) * 4.0;
    vec2 shift = radial * texel * _ChromaticAberration * 32.0;
    vec4 c = texture(_MainTex, v_uv);
    // Taps that the shift takes past an edge read the edge, so that no band of the opposite side shows there.
    vec3 split = vec3(texture(_MainTex, InsideImage(v_uv - shift, texel)).r, c.g,
                      texture(_MainTex, InsideImage(v_uv + shift, texel)).b);
    // Axial: a few taps along the radius between the two blur distances, weighted by brightness.
    vec3 spread = vec3(0.0);
    float total = 0.0;
    for (int i = 0; i < 5; ++i) {
        float t = mix(_BlurDistance.x, _BlurDistance.y, float(i) / 4.0);
        vec3 tap = texture(_MainTex, InsideImage(v_uv + radial * texel * t * 8.0, texel)).rgb;
        float weight = clamp(Luminance(tap) * _Luminance, 0.0, 1.0);
        spread += tap * weight;
        total += weight;
    }
    vec3 axial = total > 1e-4 ? spread / total : split;
    float amount = clamp(_AxialAberration * length(radial) * 2.0, 0.0, 1.0);
    fragColor = vec4(mix(split, axial, amount), c.a);
}
