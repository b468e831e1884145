#shader Morvane/FinalPost
#property _MainTex texture white

// The final pass of the pipeline's post-processing: a fast approximate edge filter over the last camera's image,
// after Lottes, "FXAA" (2009), in its console form: two and four taps along the edge's direction where the local
// contrast of luma is high.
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
in vec2 v_uv;
out vec4 fragColor;
float Luma(vec3 c) {
    return sqrt(dot(clamp(c, 0.0, 1.0), vec3(0.2126729, 0.7151522, 0.072175)));
}
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 centre = texture(_MainTex, v_uv);
    float nw = Luma(texture(_MainTex, v_uv + texel * vec2(-0.5, 0.5)).rgb);
    float ne = Luma(texture(_MainTex, v_uv + texel * vec2(0.5, 0.5)).rgb);
    float sw = Luma(texture(_MainTex, v_uv + texel * vec2(-0.5, -0.5)).rgb);
    float se = Luma(texture(_MainTex, v_uv + texel * vec2(0.5, -0.5)).rgb);
    float m = Luma(centre.rgb);
    float highest = max(max(max(nw, ne), max(sw, se)), m);
    float lowest = min(min(min(nw, ne), min(sw, se)), m);
    if (highest - lowest < max(0.05, highest * 0.125)) {
        fragColor = centre;
        return;
    }
    vec2 direction = normalize(vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se)) + vec2(1e-6));
    float shortest = min(abs(direction.x), abs(direction.y)) * 8.0;
    vec2 far = clamp(direction / max(shortest, 1e-6), vec2(-2.0), vec2(2.0));
    vec3 two = 0.5 * (texture(_MainTex, v_uv - direction * texel * 0.5).rgb + texture(_MainTex, v_uv + direction * texel * 0.5).rgb);
    vec3 four = 0.5 * two + 0.25 * (texture(_MainTex, v_uv - far * texel * 2.0).rgb + texture(_MainTex, v_uv + far * texel * 2.0).rgb);
    float luma = Luma(four);
    fragColor = vec4(luma < lowest || luma > highest ? two : four, centre.a);
}
