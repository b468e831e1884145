#shader Morvane/Blit
#property _MainTex texture white

#pass Blit
#cull off
#zwrite off
#ztest always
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
}
