// Darkens the corners by the square of their distance from the centre and, with a blur, brings in the blurred copy
// toward them.
#shader CameraEffects/Vignetting
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform float _Intensity;
uniform float _Blur;
uniform sampler2D _VignetteTex;
#endif

#pass Vignette
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    vec2 centred = (v_uv - 0.5) * 2.0;
    float falloff = dot(centred, centred);
    // Without a blur the blurred copy was never drawn, and is not read.
    if (_Blur != 0.0)
        c.rgb = mix(c.rgb, texture(_VignetteTex, v_uv).rgb, clamp(_Blur * falloff, 0.0, 1.0));
    c.rgb *= clamp(1.0 - _Intensity * falloff, 0.0, 1.0);
    fragColor = c;
}
