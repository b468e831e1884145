#shader Morvane/Blit
#property _MainTex texture white

// A copy of `_MainTex`; with `_LINEAR_TO_SRGB_CONVERSION`, encoded for a display that does not encode by itself.
#pass Blit
#cull off
#zwrite off
#ztest always
#keywords _ _LINEAR_TO_SRGB_CONVERSION
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
#fragment
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv);
#ifdef _LINEAR_TO_SRGB_CONVERSION
    // IEC 61966-2-1.
    vec3 c = max(fragColor.rgb, vec3(0.0));
    fragColor.rgb = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
#endif
}
