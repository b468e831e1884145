#shader World/Spray
// Soft round drops of foam in the colours of their particles, blended over the scene.
#property _BaseColor color 1 1 1 1
#property _TintColor color 1 1 1 1
#queue Transparent
#tag RenderType Transparent
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#zwrite off
#blend srcalpha oneminussrcalpha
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
uniform vec4 _BaseColor;
uniform vec4 _TintColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.25, 1.0, length(v_uv * 2.0 - 1.0));
    fragColor = v_color * _BaseColor * _TintColor * vec4(1.0, 1.0, 1.0, edge);
}
