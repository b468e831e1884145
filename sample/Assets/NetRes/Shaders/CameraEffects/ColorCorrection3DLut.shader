// Maps each colour through a 3D colour table. The table is authored on display colours: pass 0 reads the image as
// such, pass 1 takes linear light to sRGB for the lookup and back.
#shader CameraEffects/ColorCorrection3DLut
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform highp sampler3D _ClutTex;
uniform float _Scale;
uniform float _Offset;

vec3 Lookup(vec3 c) {
    return texture(_ClutTex, clamp(c, 0.0, 1.0) * _Scale + _Offset).rgb;
}
#endif

#pass Gamma
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Lookup(c.rgb), c.a);
}

#pass Linear
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(SrgbToLinear(Lookup(LinearToSrgb(c.rgb))), c.a);
}
