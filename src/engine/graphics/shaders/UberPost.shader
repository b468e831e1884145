#shader Morvane/UberPost
#property _MainTex texture white

// The combining pass of the pipeline's post-processing: each colour through the grading lookup, between the centres
// of its two nearest slices. The lookup holds linear light.
#pass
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
uniform sampler2D _InternalLut;
uniform vec4 _Lut_Params; // 1 / width, 1 / height, size - 1
in vec2 v_uv;
out vec4 fragColor;
vec3 Graded(vec3 colour) {
    vec3 scaled = clamp(colour, 0.0, 1.0) * _Lut_Params.z;
    float slice = floor(scaled.b);
    float blend = scaled.b - slice;
    vec2 uv = (vec2(scaled.r + slice * (_Lut_Params.z + 1.0), scaled.g) + 0.5) * _Lut_Params.xy;
    vec3 low = texture(_InternalLut, uv).rgb;
    vec3 high = texture(_InternalLut, uv + vec2(_Lut_Params.y, 0.0)).rgb;
    // Beyond 1 the lookup has nothing to say: the excess passes through.
    return mix(low, high, blend) + max(colour - 1.0, vec3(0.0));
}
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Graded(c.rgb), c.a);
}
