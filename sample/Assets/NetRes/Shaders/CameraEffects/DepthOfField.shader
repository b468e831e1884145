// A Gaussian depth of field: the circle of confusion grows from the far start to the far end (or, reversed, toward
// the camera), colour is blurred at a reduced size with a separable Gaussian whose taps are weighed by their own
// circle, so that sharp pixels do not bleed into blurred ones, and the blur is blended over the source.
#shader CameraEffects/DepthOfField
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 _CoCParams; // far start, far end, largest radius, reversed
uniform sampler2D _FullCoCTexture;
uniform sampler2D _HalfCoCTexture;
uniform sampler2D _ColorTexture;

vec4 BlurAlong(sampler2D colour, vec2 direction) {
    const float weights[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    // The radius is the distance between the kernel's taps in texels of the blur target, up to 2.
    vec2 step = direction * TexelOf(colour) * max(_CoCParams.z, 0.0);
    vec3 sum = texture(colour, v_uv).rgb * weights[0];
    float total = weights[0];
    for (int i = 1; i < 5; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            vec2 at = v_uv + step * float(i * side);
            float weight = weights[i] * texture(_HalfCoCTexture, at).r;
            sum += texture(colour, at).rgb * weight;
            total += weight;
        }
    }
    return vec4(sum / total, 1.0);
}
#endif

#pass CircleOfConfusion
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    float depth = LinearEyeDepth(texture(_CameraDepthTexture, v_uv).r);
    float range = max(_CoCParams.y - _CoCParams.x, 1e-4);
    float coc = clamp((depth - _CoCParams.x) / range, 0.0, 1.0);
    fragColor = vec4(_CoCParams.w > 0.5 ? 1.0 - coc : coc, 0.0, 0.0, 1.0);
}

#pass Downsample
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
layout(location = 1) out vec4 pingColor;
void main() {
    // The smallest circle of the texels that this one covers, so that what is sharp does not spread into the blur.
    vec2 texel = TexelOf(_FullCoCTexture);
    float coc = min(min(texture(_FullCoCTexture, v_uv + texel * vec2(-0.5, -0.5)).r,
                        texture(_FullCoCTexture, v_uv + texel * vec2(0.5, -0.5)).r),
                    min(texture(_FullCoCTexture, v_uv + texel * vec2(-0.5, 0.5)).r,
                        texture(_FullCoCTexture, v_uv + texel * vec2(0.5, 0.5)).r));
    fragColor = vec4(coc, 0.0, 0.0, 1.0);
    pingColor = vec4(texture(_ColorTexture, v_uv).rgb, 1.0);
}

#pass BlurHorizontal
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = BlurAlong(_MainTex, vec2(1.0, 0.0));
}

#pass BlurVertical
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = BlurAlong(_MainTex, vec2(0.0, 1.0));
}

#pass Composite
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 blurred = texture(_ColorTexture, v_uv).rgb;
    float coc = texture(_FullCoCTexture, v_uv).r;
    fragColor = vec4(mix(source.rgb, blurred, coc), source.a);
}
