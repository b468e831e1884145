// The projector's shadow on what receives it: the light camera's picture of the casters, whose alpha is their
// coverage, is looked up where the projector's matrix puts each point, and darkens it by that coverage. Points
// outside the projector's box, or behind it, are left alone.
#shader Scene/ShadowReceive
#property _ShadowStrength float 0.6
#include "Core.glsl"

#pass Receive
#cull off
#zwrite off
#blend srcalpha oneminussrcalpha
#offset -1 -1
#vertex
layout(location = 0) in vec3 a_position;
uniform mat4 _ShadowProjectorMatrix;
out vec4 v_shadow;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    v_shadow = _ShadowProjectorMatrix * vec4(world, 1.0);
    gl_Position = WorldToClip(world);
}
#fragment
uniform sampler2D _ShadowTex;
uniform float _ShadowStrength;
in vec4 v_shadow;
out vec4 fragColor;
void main() {
    vec3 uvz = v_shadow.xyz / v_shadow.w;
    if (any(lessThan(uvz.xy, vec2(0.0))) || any(greaterThan(uvz.xy, vec2(1.0))) || uvz.z < 0.0)
        discard;
    // A soft edge: four taps a texel apart.
    vec2 texel = 1.0 / vec2(textureSize(_ShadowTex, 0));
    float cover = 0.25 * (texture(_ShadowTex, uvz.xy + texel * vec2(-0.5, -0.5)).a +
                          texture(_ShadowTex, uvz.xy + texel * vec2(0.5, -0.5)).a +
                          texture(_ShadowTex, uvz.xy + texel * vec2(-0.5, 0.5)).a +
                          texture(_ShadowTex, uvz.xy + texel * vec2(0.5, 0.5)).a);
    fragColor = vec4(0.0, 0.0, 0.0, _ShadowStrength * cover);
}
