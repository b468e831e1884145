#shader World/Water
// Colour of the water seen from above and toward the horizon, and of its crests.
#property _DeepColor color 0.01 0.09 0.18 1
#property _ShallowColor color 0.05 0.32 0.42 1
#property _SkyColor color 0.45 0.6 0.78 1
// Tiling of the small ripples, sharpness of the sun's glint; the other two are spare.
#property _DetailsData vector 24 127 -1 -1
#property _DetailMap texture bump
// Tiling of the foam texture, the bunching at which foam begins, its strength, and how fast it drifts.
#property _FoamData vector 10 0.4 0.6 0.1
#property _FoamRampMap texture white
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

// Published by the ocean: the simulation's height and normals, and where its tile lies.
uniform sampler2D _WaterHeightNormalMap;
// (1 / tile, tile / samples, drift x, drift z).
uniform vec4 _WaterData;
uniform float _WaterHeightMin;
uniform float _InvWaterHeightRange;
// (time / 20, time, 2 time, 3 time) of the environment clock.
uniform vec4 _EnvTime;

// Where a world point reads the simulation: sample (0, 0) lies at the origin, at the centre of its texel.
vec2 SimulationUv(vec2 world) {
    return (world + 0.5 * _WaterData.y) * _WaterData.x;
}

#pass Forward
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
out vec3 v_world;
out vec2 v_uv;
out float v_detail;
out vec4 v_clip;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_uv = SimulationUv(world.xz);
    world.y += textureLod(_WaterHeightNormalMap, v_uv, 0.0).y;
    v_world = world;
    // The patches fade the small ripples out where they turn coarse.
    v_detail = a_color.r;
    gl_Position = WorldToClip(world);
    v_clip = gl_Position;
}
#fragment
#include "Lighting.glsl"
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform vec4 _SkyColor;
uniform vec4 _DetailsData;
uniform vec4 _FoamData;
uniform sampler2D _DetailMap;
uniform sampler2D _FoamRampMap;
uniform sampler2D _FoamMap;
// What wakes and splashes drew this frame, over the same view; black where nothing did, or for a camera without it.
uniform sampler2D _WaterFXMap;
in vec3 v_world;
in vec2 v_uv;
in float v_detail;
in vec4 v_clip;
out vec4 fragColor;
void main() {
    vec4 simulation = texture(_WaterHeightNormalMap, v_uv);
    vec3 normal = vec3(simulation.x, 0.0, simulation.z);
    normal.y = sqrt(max(1.0 - dot(normal.xz, normal.xz), 0.0));
    vec2 drift = _WaterData.zw * _EnvTime.y;
    vec2 ripple = texture(_DetailMap, (v_world.xz + drift) / _DetailsData.x).xy * 2.0 - 1.0;
    normal = normalize(normal + vec3(ripple.x, 0.0, ripple.y) * 0.25 * v_detail);

    vec3 toEye = normalize(_WorldSpaceCameraPos - v_world);
    float fresnel = pow(1.0 - max(dot(normal, toEye), 0.0), 5.0);
    float raised = clamp((simulation.y - _WaterHeightMin) * _InvWaterHeightRange, 0.0, 1.0);
    vec3 body = mix(_DeepColor.rgb, _ShallowColor.rgb, raised);
    vec3 color = mix(body * (Ambient(normal) + MainLight(normal)), _SkyColor.rgb, 0.05 + 0.75 * fresnel);

    vec3 sun = normalize(_MainLightPosition.xyz);
    float glint = pow(max(dot(reflect(-sun, normal), toEye), 0.0), _DetailsData.y);
    color += _MainLightColor.rgb * glint;

    // Foam gathers where the waves bunch up toward their crests.
    float bunching = clamp((simulation.w - _FoamData.y) / max(1.0 - _FoamData.y, 1e-3), 0.0, 1.0);
    vec3 ramp = texture(_FoamRampMap, vec2(bunching, 0.5)).rgb;
    float foam = texture(_FoamMap, (v_world.xz + drift * _FoamData.w) / _FoamData.x).r;
    color = mix(color, ramp, clamp(bunching * foam * _FoamData.z * 2.0, 0.0, 1.0));
    // Churned water foams where the effects lie, broken up by the foam texture.
    float churned = texture(_WaterFXMap, v_clip.xy / v_clip.w * 0.5 + 0.5).r;
    color = mix(color, vec3(0.92, 0.95, 0.97), clamp(churned * (0.45 + 0.55 * foam), 0.0, 0.85));
    fragColor = vec4(color, 1.0);
}
