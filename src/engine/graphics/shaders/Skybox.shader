#shader Morvane/Skybox
#property _Tint color 0.5 0.5 0.5 1
#property _GroundColor color 0.37 0.35 0.34 1
#queue Background
#include "Core.glsl"

#pass Skybox
#cull off
#zwrite off
#vertex
layout(location = 0) in vec3 a_position;
out vec3 v_direction;
void main() {
    v_direction = a_position;
    // Only the rotation of the view: the sky is infinitely far.
    vec4 clip = morvane_MatrixP * vec4(mat3(morvane_MatrixV) * a_position, 1.0);
    gl_Position = clip.xyww;
}
#fragment
uniform vec4 _Tint;
uniform vec4 _GroundColor;
in vec3 v_direction;
out vec4 fragColor;
void main() {
    float up = normalize(v_direction).y;
    fragColor = vec4(mix(_GroundColor.rgb, _Tint.rgb * 2.0, smoothstep(-0.05, 0.05, up)), 1.0);
}
