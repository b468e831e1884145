// A line trail, drawn with alpha: the line's colour fading out from its newest point (u = 0) to its oldest (u = 1),
// and softened across its width.
#shader Effects/LineTrail
#property _TintColor color 1 1 1 1
#property _MainTex texture white
#property _TailFade float 1
#queue Transparent
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#blend srcalpha oneminussrcalpha
#zwrite off
#cull off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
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
uniform float _TailFade;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float across = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    float fade = pow(clamp(1.0 - v_uv.x, 0.0, 1.0), _TailFade) * smoothstep(0.0, 0.5, across);
    vec4 color = v_color * _TintColor * texture(_MainTex, v_uv);
    fragColor = vec4(color.rgb, color.a * fade);
}
