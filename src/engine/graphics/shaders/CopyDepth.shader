#shader Morvane/CopyDepth

#pass CopyDepth
#cull off
#ztest always
#zwrite on
#colormask off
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
uniform highp sampler2D _CameraDepthAttachment;
in vec2 v_uv;
void main() {
    gl_FragDepth = texture(_CameraDepthAttachment, v_uv).r;
}
