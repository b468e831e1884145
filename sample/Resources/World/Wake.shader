#shader World/Wake
// Foam churned up around a hull. It is drawn only into the water-FX map, which the water reads, so it shows as foam
// on the waves wherever the particles lie.
#property _BaseColor color 1 1 1 1
#queue Transparent
#tag RenderType Transparent
#include "Core.glsl"

#pass WaterFX
#tag LightMode MainForward
#zwrite off
#blend one one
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
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.2, 1.0, length(v_uv * 2.0 - 1.0));
    fragColor = vec4(v_color.rgb * _BaseColor.rgb, 1.0) * (edge * v_color.a);
}
