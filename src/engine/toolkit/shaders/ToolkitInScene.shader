#shader Morvane/ToolkitInScene
#property _MainTex texture white
#queue Transparent
#tag RenderType Transparent
#include "Core.glsl"

#pass Toolkit
#cull off
#zwrite off
#ztest lequal
#blend srcalpha oneminussrcalpha
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec2 a_uv2;
out vec2 v_uv;
out vec4 v_color;
flat out int v_ink;
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
void main() {
    v_uv = a_uv;
    // Vertex colours are sRGB, as the widgets give them.
    v_color = vec4(ToLinear(a_color.rgb), a_color.a);
    v_ink = int(a_uv2.x + 0.5);
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
flat in int v_ink;
out vec4 fragColor;
void main() {
    if (v_ink == 1) {
        fragColor = texture(_MainTex, v_uv) * v_color;
    } else if (v_ink == 2) {
        // The glyph atlas holds coverage alone.
        fragColor = vec4(v_color.rgb, v_color.a * texture(_MainTex, v_uv).a);
    } else {
        fragColor = v_color;
    }
}
