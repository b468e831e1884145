#shader Custom/MapFog
#property _Color color 0.08 0.09 0.12 1
#property _MainTex texture white
#queue Transparent
#tag RenderType Transparent
#include "Core.glsl"

// The fog of war over the map: its mask's alpha says how fogged a texel is, and bilinear sampling softens the cells.
#pass Forward
#tag LightMode Forward
#zwrite off
#blend srcalpha oneminussrcalpha
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
#fragment
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = vec4(_Color.rgb, _Color.a * texture(_MainTex, v_uv).a);
}
