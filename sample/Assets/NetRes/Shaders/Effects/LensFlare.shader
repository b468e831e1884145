// Lens-flare elements from an atlas, added onto the picture: each quad reads its own rectangle of the atlas (its
// texture coordinates already mapped there) and is tinted by its vertex colour, whose alpha carries the element's
// fade. Drawn over everything, as the light of a flare comes from inside the lens.
#shader Effects/LensFlare
#property _MainTex texture black
#property _Intensity float 1
#queue Transparent+100
#include "Core.glsl"

#pass Forward
#tag LightMode Forward
#blend one one
#zwrite off
#ztest always
#cull off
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
uniform sampler2D _MainTex;
uniform float _Intensity;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
    fragColor = vec4(texel.rgb * texel.a * v_color.rgb * v_color.a * _Intensity, 0.0);
}
