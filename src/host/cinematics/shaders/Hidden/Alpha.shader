#shader Hidden/Alpha
#include "Core.glsl"

#pass DeAlpha
#cull off
#zwrite off
#ztest always
#blend oneminusdstalpha one
#vertex
layout(location = 0) in vec3 a_position;
void main() {
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
#fragment
out vec4 fragColor;
// With the blend above the colour stays (0 + destination) and the alpha becomes 1 (1 - destination + destination).
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, 1.0);
}
