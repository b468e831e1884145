#shader Morvane/LutBuilder

// The colour grading lookup of the pipeline's post-processing, as a strip of slices: texel (x, y) of slice b holds the
// grade of the colour (r, g, b) at its centre. The volumes carry no grading settings, so the grade is the identity.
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
uniform vec4 _Lut_Params; // size, half a texel in x and y, size / (size - 1)
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float size = _Lut_Params.x;
    vec2 texel = (v_uv - _Lut_Params.yz) * vec2(size * size, size);
    float slice = floor(texel.x / size);
    vec3 colour = vec3(texel.x - slice * size, texel.y, slice) / (size - 1.0);
    fragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
