#shader Morvane/Unlit
#property _BaseColor color 1 1 1 1
#property _BaseMap texture white
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
uniform vec4 _BaseMap_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_color = a_color;
    v_world = ObjectToWorldPosition(a_position);
    gl_Position = WorldToClip(v_world);
}
#fragment
#include "Fog.glsl"
uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
out vec4 fragColor;
void main() {
    vec4 color = texture(_BaseMap, v_uv) * _BaseColor * v_color;
    fragColor = vec4(MixFog(color.rgb, v_world), color.a);
}
