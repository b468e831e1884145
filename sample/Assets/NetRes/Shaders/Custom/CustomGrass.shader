#shader Custom/CustomGrass
#property _Color color 1 1 1 1
#property _MainTex texture white
#property _Cutoff float 0.1
#queue AlphaTest
#tag RenderType TransparentCutout
#include "Core.glsl"

// Billboard grass: the blades' texture cut out at `_Cutoff`, tinted by the healthy and dry colours baked into the
// vertices, lit from above like the ground under it (Lambert's cosine law) and fogged like every surface.
#pass Forward
#tag LightMode Forward
#cull off
#vertex
#include "Lighting.glsl"
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_world = world;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    gl_Position = WorldToClip(world);
}
#fragment
#include "Lighting.glsl"
#include "Fog.glsl"
uniform vec4 _Color;
uniform float _Cutoff;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    if (albedo.a < _Cutoff)
        discard;
    vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 light = Ambient(up) + MainLight(up);
    fragColor = vec4(MixFog(albedo.rgb * light, v_world), 1.0);
}
