#shader Morvane/ToolkitBlur
#property _MainTex texture white
#property _BlurSize float 0
#queue Transparent
#tag RenderType Transparent
#include "Core.glsl"

#pass ToolkitBlur
#cull off
#zwrite off
#ztest always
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
uniform float _BlurSize;
in vec2 v_uv;
in vec4 v_color;
flat in int v_ink;
out vec4 fragColor;
// A 9 x 9 binomial (near Gaussian) kernel over the texture, its taps `size` / 4 texels apart, so that it reaches
// `size` texels.
vec4 Blurred(float size) {
    vec2 step = size * 0.25 / vec2(textureSize(_MainTex, 0));
    const float weights[9] = float[9](1.0, 8.0, 28.0, 56.0, 70.0, 56.0, 28.0, 8.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            sum += weights[x] * weights[y] * texture(_MainTex, v_uv + vec2(float(x - 4), float(y - 4)) * step);
    return sum / 65536.0;
}
void main() {
    if (v_ink == 1) {
        fragColor = Blurred(_BlurSize) * v_color;
    } else if (v_ink == 2) {
        // Each glyph's place in the atlas has an empty border of 8 texels that its quad takes in: the blur spreads
        // the ink into it, and reaches no further, so that it never takes in a neighbour.
        fragColor = vec4(v_color.rgb, v_color.a * Blurred(min(_BlurSize, 8.0)).a);
    } else {
        fragColor = v_color;
    }
}
