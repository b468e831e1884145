// Normal-filter antialiasing: the luma gradient of the neighbourhood, seen as the normal of an edge, gives the
// direction along which to blur; pass 1 shows that normal instead.
#shader CameraEffects/NFAA
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform float _OffsetScale;
uniform float _BlurRadius;

vec2 EdgeNormal(vec2 texel) {
    vec2 up = vec2(0.0, texel.y) * _OffsetScale * 8.0;
    vec2 right = vec2(texel.x, 0.0) * _OffsetScale * 8.0;
    float top = Luminance(texture(_MainTex, v_uv + up).rgb);
    float bottom = Luminance(texture(_MainTex, v_uv - up).rgb);
    float rightL = Luminance(texture(_MainTex, v_uv + right).rgb);
    float left = Luminance(texture(_MainTex, v_uv - right).rgb);
    float topRight = Luminance(texture(_MainTex, v_uv + up + right).rgb);
    float bottomLeft = Luminance(texture(_MainTex, v_uv - up - right).rgb);
    float topLeft = Luminance(texture(_MainTex, v_uv + up - right).rgb);
    float bottomRight = Luminance(texture(_MainTex, v_uv - up + right).rgb);
    // The edge runs across the gradient.
    return vec2(topRight + top + topLeft - bottomRight - bottom - bottomLeft,
                -(topRight + rightL + bottomRight - topLeft - left - bottomLeft));
}
#endif

#pass Filter
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec2 normal = EdgeNormal(texel);
    float strength = length(normal);
    vec4 centre = texture(_MainTex, v_uv);
    if (strength < 1e-3) {
        fragColor = centre;
        return;
    }
    vec2 along = normal / strength * min(strength * _BlurRadius, 1.5) * texel;
    vec4 sum = centre + texture(_MainTex, v_uv + along) + texture(_MainTex, v_uv - along) +
               texture(_MainTex, v_uv + along * 0.5) + texture(_MainTex, v_uv - along * 0.5);
    fragColor = vec4(sum.rgb / 5.0, centre.a);
}

#pass Normals
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 normal = EdgeNormal(TexelOf(_MainTex));
    fragColor = vec4(normal * 0.5 + 0.5, 1.0, 1.0);
}
