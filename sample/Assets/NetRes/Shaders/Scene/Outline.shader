// An outline drawn by the outline pass alone: the back faces of the mesh pushed out along their normals by
// `_OutlineWidth` metres, in one flat colour, so that a rim shows round the silhouette (the inverted-hull method).
#shader Scene/Outline
#property _OutlineColor color 0.1 0.08 0.06 1
#property _OutlineWidth float 0.03
#include "Core.glsl"

#pass Outline
#tag LightMode OutlinePass
#cull front
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform float _OutlineWidth;
void main() {
    vec3 world = ObjectToWorldPosition(a_position);
    world += normalize(ObjectToWorldNormal(a_normal)) * _OutlineWidth;
    gl_Position = WorldToClip(world);
}
#fragment
uniform vec4 _OutlineColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(_OutlineColor.rgb, 1.0);
}
