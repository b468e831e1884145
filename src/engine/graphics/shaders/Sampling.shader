#shader Morvane/Sampling
#property _MainTex texture white
#property _SampleOffset float 1

// A box of four taps `_SampleOffset` texels of the source from the centre: the 4x downsampling of the opaque copy.
#pass BoxDownsample
#cull off
#zwrite off
#ztest always
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position.xy, 0.0, 1.0);
}
#fragment
precision highp float;
uniform sampler2D _MainTex;
uniform float _SampleOffset;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 d = texel.xyxy * vec4(-_SampleOffset, -_SampleOffset, _SampleOffset, _SampleOffset);
    fragColor = (texture(_MainTex, v_uv + d.xy) + texture(_MainTex, v_uv + d.zy) + texture(_MainTex, v_uv + d.xw) +
                 texture(_MainTex, v_uv + d.zw)) * 0.25;
}
