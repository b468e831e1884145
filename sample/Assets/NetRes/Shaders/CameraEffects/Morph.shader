// Screen distortions: a twirl and a vortex around a centre within an elliptic radius, in screen fractions, and a
// mirror across the vertical middle.
#shader CameraEffects/Morph
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform mat4 _RotationMatrix;
uniform vec4 _CenterRadius;
uniform float _Angle;
uniform float _Mirror;
#endif

#pass Twirl
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 offset = v_uv - _CenterRadius.xy;
    vec2 scaled = offset / max(_CenterRadius.zw, vec2(1e-5));
    // Fully turned at the centre, untouched from the radius out.
    float t = min(1.0, length(scaled));
    vec2 turned = (_RotationMatrix * vec4(offset, 0.0, 0.0)).xy;
    fragColor = texture(_MainTex, _CenterRadius.xy + mix(turned, offset, t));
}

#pass Vortex
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 offset = v_uv - _CenterRadius.xy;
    vec2 scaled = offset / max(_CenterRadius.zw, vec2(1e-5));
    float falloff = max(0.0, 1.0 - length(scaled));
    float angle = _Angle * falloff * falloff;
    float s = sin(angle);
    float c = cos(angle);
    fragColor = texture(_MainTex, _CenterRadius.xy + vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y));
}

#pass Mirror
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 uv = v_uv;
    if (_Mirror > 0.5)
        uv.x = 1.0 - uv.x;
    fragColor = texture(_MainTex, uv);
}
