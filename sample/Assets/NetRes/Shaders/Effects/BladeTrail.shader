// The light trail of a swung blade, drawn additively: the strip's vertex colour times a glow that is brightest along
// the blade's middle and fades out across the edges and toward the tail. u runs from the newest sample (0) to the
// oldest (1), v across the blade.
#shader Effects/BladeTrail
#property _TintColor color 1 1 1 1
#property _MainTex texture white
#property _Intensity float 1.5
#property _TailFade float 1.5
#queue Transparent
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#blend srcalpha one
#zwrite off
#cull off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
#fragment
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Intensity;
uniform float _TailFade;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    // Across: a smooth bump, 1 at the middle and 0 at both edges; along: a fall-off from the head.
    float across = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    float glow = smoothstep(0.0, 0.6, across) * pow(clamp(1.0 - v_uv.x, 0.0, 1.0), _TailFade);
    vec4 texel = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw);
    vec4 color = v_color * _TintColor * texel;
    fragColor = vec4(color.rgb * _Intensity, color.a * glow);
}
