#shader Morvane/ToolkitFullScreenImage
#property _MainTex texture white
#property _Tex2 texture white
#queue Background
#include "Core.glsl"

#pass FullScreenImage
#cull off
#zwrite off
#ztest always
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec2 a_uv2;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_uv2 = a_uv2;
    v_color = a_color;
    // The positions are already the view's, -1 to 1 across it; the image lies behind everything the camera draws.
    gl_Position = vec4(a_position.xy, 1.0, 1.0);
}
#fragment
uniform sampler2D _MainTex;
uniform sampler2D _Tex2;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv) * texture(_Tex2, v_uv2) * v_color;
}
