#shader Morvane/Grass
#property _MainTex texture white
#property _HealthyColor color 0 1 0 1
#property _DryColor color 1 0.92 0.016 1
#property _WindWaveTintColor color 0.5 0.96 0.008 1
#property _HealthyDryNoise texture white
#property _WindWaveNoise texture black
#property _Cutoff float 0.5
// Noise spread, facing (0 as planted, 1 toward the view, 2 toward the camera's position), greatest distance.
#property _GrassParams vector 0.1 0 125 0
// Direction (x, z) and strength of the wind, and the speed of its waves.
#property _WindParams vector 1 0.3 0.15 0.1
#queue AlphaTest
#tag RenderType TransparentCutout
// The instances come from "Visible" below, not from the object matrices.
#undef INSTANCING_ON
#include "Core.glsl"

// The tufts that the culling kept, one for each instance drawn.
layout(std430, binding = 0) readonly buffer Visible { mat4 visibleInstances[]; };
uniform vec4 _GrassParams;
uniform vec4 _WindParams;
uniform sampler2D _HealthyDryNoise;
uniform sampler2D _WindWaveNoise;
// Where the grass-bending mask lies: centre x, centre z, width and length.
uniform vec4 _GrassBendingRTLocation;
uniform sampler2D _GrassBendingRT;

// Where the tuft's own vertex goes, with its sway and its bending.
vec3 PlaceVertex(mat4 instance, vec3 vertex, out vec3 root, out float windWave) {
    root = instance[3].xyz;
    vec3 local = vertex;
    float facing = _GrassParams.y;
    if (facing > 0.5) {
        vec3 toCamera = facing > 1.5 ? _WorldSpaceCameraPos - root : vec3(morvane_MatrixV[0][2], 0.0, morvane_MatrixV[2][2]);
        toCamera.y = 0.0;
        float along = length(toCamera) > 1e-4 ? atan(toCamera.x, toCamera.z) : 0.0;
        float c = cos(along), s = sin(along);
        local = vec3(vertex.x * c, vertex.y, -vertex.x * s);
    }
    vec3 world = (instance * vec4(local, 1.0)).xyz;
    float height = vertex.y;
    vec2 windDirection = _WindParams.xy;
    windWave = texture(_WindWaveNoise, root.xz * _WindParams.w * 0.1 - windDirection * _Time.y * _WindParams.z).r;
    world.xz += windDirection * (windWave * 2.0 - 0.5) * _WindParams.y * height * height;
    if (_GrassBendingRTLocation.z > 0.0 && _GrassBendingRTLocation.w > 0.0) {
        vec2 maskUv = (root.xz - _GrassBendingRTLocation.xy) / _GrassBendingRTLocation.zw + 0.5;
        if (all(greaterThanEqual(maskUv, vec2(0.0))) && all(lessThanEqual(maskUv, vec2(1.0)))) {
            vec4 bend = texture(_GrassBendingRT, maskUv);
            world.xz += (bend.xy * 2.0 - 1.0) * bend.a * height;
            world.y -= bend.a * height * 0.5 * length(instance[1].xyz);
        }
    }
    return world;
}

#pass Forward
#tag LightMode Forward
#cull off
#vertex
#include "Lighting.glsl"
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
uniform vec4 _HealthyColor;
uniform vec4 _DryColor;
uniform vec4 _WindWaveTintColor;
out vec2 v_uv;
out vec3 v_color;
void main() {
    mat4 instance = visibleInstances[gl_InstanceID];
    vec3 root;
    float windWave;
    vec3 world = PlaceVertex(instance, a_position, root, windWave);
    float health = texture(_HealthyDryNoise, root.xz * _GrassParams.x).r;
    vec3 tint = mix(_DryColor.rgb, _HealthyColor.rgb, health);
    tint = mix(tint, _WindWaveTintColor.rgb, windWave * 0.3);
    vec3 light = Ambient(vec3(0.0, 1.0, 0.0)) + MainLight(vec3(0.0, 1.0, 0.0));
    // Darker at the foot, where the tufts shade each other.
    v_color = tint * light * mix(0.55, 1.0, a_position.y);
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = WorldToClip(world);
}
#fragment
uniform sampler2D _MainTex;
uniform float _Cutoff;
in vec2 v_uv;
in vec3 v_color;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
    if (texel.a < _Cutoff)
        discard;
    fragColor = vec4(texel.rgb * v_color, 1.0);
}

#pass ShadowCaster
#tag LightMode ShadowCaster
#cull off
#colormask off
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
void main() {
    vec3 root;
    float windWave;
    vec3 world = PlaceVertex(visibleInstances[gl_InstanceID], a_position, root, windWave);
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = WorldToClip(world);
}
#fragment
uniform sampler2D _MainTex;
uniform float _Cutoff;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    if (texture(_MainTex, v_uv).a < _Cutoff)
        discard;
    fragColor = vec4(0.0);
}
