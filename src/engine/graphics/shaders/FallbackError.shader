#shader Morvane/FallbackError
#include "Core.glsl"

// What draws in place of a shader that failed: plain magenta.
#pass
#tag LightMode Always
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
