#shader World/WaterSimple
// The far water: the same waves and colours without ripples, glint or foam.
#property _DeepColor color 0.01 0.09 0.18 1
#property _ShallowColor color 0.05 0.32 0.42 1
#property _SkyColor color 0.45 0.6 0.78 1
#property _DetailsData vector 24 127 -1 -1
#property _FoamData vector 10 0.4 0.6 0.1
#property _FoamRampMap texture white
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

uniform sampler2D _WaterHeightNormalMap;
uniform vec4 _WaterData;
uniform float _WaterHeightMin;
uniform float _InvWaterHeightRange;

#pass Forward
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
out vec3 v_world;
out vec2 v_uv;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_uv = (world.xz + 0.5 * _WaterData.y) * _WaterData.x;
    world.y += textureLod(_WaterHeightNormalMap, v_uv, 0.0).y;
    v_world = world;
    gl_Position = WorldToClip(world);
}
#fragment
#include "Lighting.glsl"
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform vec4 _SkyColor;
in vec3 v_world;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 simulation = texture(_WaterHeightNormalMap, v_uv);
    vec3 normal = vec3(simulation.x, 0.0, simulation.z);
    normal.y = sqrt(max(1.0 - dot(normal.xz, normal.xz), 0.0));
    vec3 toEye = normalize(_WorldSpaceCameraPos - v_world);
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 5.0);
    float raised = clamp((simulation.y - _WaterHeightMin) * _InvWaterHeightRange, 0.0, 1.0);
    vec3 body = mix(_DeepColor.rgb, _ShallowColor.rgb, raised) * (Ambient(normal) + MainLight(normal));
    fragColor = vec4(mix(body, _SkyColor.rgb, 0.05 + 0.75 * fresnel), 1.0);
}
