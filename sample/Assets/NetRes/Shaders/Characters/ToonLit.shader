// A character's toon shading, lit by its toon light's slot direction instead of the scene's lights: the light
// published for the renderer's group and slot, with a hard-edged two-tone band (Lake, Marshall, Harris and Blackstein,
// "Stylized Rendering Techniques for Scalable Real-Time 3D Animation", NPAR 2000, section 3: the diffuse term N.L
// read through a one-dimensional step texture, here a smoothstep a few hundredths wide so the edge does not alias).
#shader Characters/ToonLit
#property _BaseColor color 1 1 1 1
#property _BaseMap texture white
#property _ShadeColor color 0.45 0.4 0.55 1
#property _ShadeStep float 0.1
#property _ShadeSoftness float 0.04
#property _LightDirGroupIndex float 0
#property _LightDirPropIndex float 0
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in vec2 a_uv;
uniform vec4 _BaseMap_ST;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_world;
void main() {
    v_world = ObjectToWorldPosition(a_position);
    v_normal = ObjectToWorldNormal(a_normal);
    v_uv = a_uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    gl_Position = WorldToClip(v_world);
}
#fragment
#include "Fog.glsl"
// Five slots of the default group, then five of the current one; each the unit direction toward the light.
uniform vec4 _LightDirArray[10];
uniform float _LightDirPropCount;
uniform float _LightDirGroupIndex;
uniform float _LightDirPropIndex;
uniform vec4 _BaseColor;
uniform vec4 _ShadeColor;
uniform float _ShadeStep;
uniform float _ShadeSoftness;
uniform sampler2D _BaseMap;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_world;
out vec4 fragColor;
void main() {
    int index = clamp(int(_LightDirGroupIndex * _LightDirPropCount + _LightDirPropIndex + 0.5), 0, 9);
    vec3 toLight = _LightDirArray[index].xyz;
    float diffuse = dot(normalize(v_normal), toLight);
    float band = smoothstep(_ShadeStep - _ShadeSoftness, _ShadeStep + _ShadeSoftness, diffuse);
    vec4 albedo = texture(_BaseMap, v_uv) * _BaseColor;
    vec3 color = albedo.rgb * mix(_ShadeColor.rgb, vec3(1.0), band);
    fragColor = vec4(MixFog(color, v_world), albedo.a);
}

#pass ShadowCaster
#tag LightMode ShadowCaster
#colormask off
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
