// The home's floor: lit like any opaque surface, and marked as a receiver of the projector's shadow (the pass that the
// shadow pass finds by its tag and draws with the projector's own material in its place).
#shader Scene/Ground
#property _BaseColor color 1 1 1 1
#property _BaseMap texture white
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#keywords _ _MAIN_LIGHT_SHADOWS
#vertex
#include "Lighting.glsl"
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv;
uniform vec4 _BaseMap_ST;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_world = world;
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    gl_Position = WorldToClip(world);
}
#fragment
#include "Lighting.glsl"
uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_BaseMap, v_uv) * _BaseColor;
    vec3 normal = normalize(v_normal);
    vec3 light = Ambient(normal) + MainLight(normal) * MainLightShadow(v_world, normal);
    fragColor = vec4(albedo.rgb * light, 1.0);
}

#pass Receiver
#tag LightMode MainForward
#vertex
layout(location = 0) in vec3 a_position;
void main() {
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
#fragment
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
