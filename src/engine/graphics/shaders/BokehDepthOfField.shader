#shader Morvane/BokehDepthOfField
#property _MainTex texture white

// The depth of field of the volumes' settings, with the bokeh of a lens of a few blades: each pixel gathers the
// taps of a polygonal disc as wide as its circle of confusion, from a thin lens focused at _BokehParams.x; a tap
// counts where its own circle reaches back to the pixel, so that what is sharp does not spread.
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
uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _BokehParams; // focus distance, pixels of circle per unit of (d - focus) / d, largest radius
uniform vec4 _BokehShape; // blades, curvature, rotation in radians
uniform vec4 _BokehNearFar;
in vec2 v_uv;
out vec4 fragColor;
float EyeDepth(vec2 uv) {
    float z = texture(_CameraDepthTexture, uv).r * 2.0 - 1.0;
    float near = _BokehNearFar.x;
    float far = _BokehNearFar.y;
    return 2.0 * near * far / (far + near - z * (far - near));
}
float Radius(vec2 uv) {
    float d = max(EyeDepth(uv), 1e-3);
    return min(abs(d - _BokehParams.x) / d * _BokehParams.y, _BokehParams.z);
}
// The edge of a polygon of n blades at angle a, bent toward a circle by the curvature.
float BladeEdge(float angle) {
    float n = max(_BokehShape.x, 3.0);
    float segment = 6.2831853 / n;
    float local = mod(angle - _BokehShape.z, segment) - segment * 0.5;
    float polygon = cos(segment * 0.5) / cos(local);
    return mix(polygon, 1.0, clamp(_BokehShape.y, 0.0, 1.0));
}
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    float radius = Radius(v_uv);
    vec4 centre = texture(_MainTex, v_uv);
    if (radius < 0.5) {
        fragColor = centre;
        return;
    }
    vec3 sum = centre.rgb;
    float total = 1.0;
    // Three rings of taps, 8, 16 and 24, out to the radius.
    for (int ring = 1; ring <= 3; ++ring) {
        int count = ring * 8;
        for (int i = 0; i < count; ++i) {
            float angle = 6.2831853 * float(i) / float(count);
            float reach = radius * float(ring) / 3.0 * BladeEdge(angle);
            vec2 at = v_uv + vec2(cos(angle), sin(angle)) * reach * texel;
            float weight = clamp(Radius(at) - reach + 1.0, 0.0, 1.0);
            sum += texture(_MainTex, at).rgb * weight;
            total += weight;
        }
    }
    fragColor = vec4(sum / total, centre.a);
}
