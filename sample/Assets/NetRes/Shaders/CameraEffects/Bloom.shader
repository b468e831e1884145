// Bloom over a mip pyramid. The prefilter keeps what is brighter than a threshold with a soft knee and the
// down-sampling uses the 13-tap filter of Jimenez, "Next Generation Post Processing in Call of Duty: Advanced
// Warfare" (SIGGRAPH 2014); the up-sampling blends each level with the next smaller one by the scatter.
#shader CameraEffects/Bloom
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 _Params; // scatter, clamp, threshold, knee
uniform float _BloomBlurSize;
uniform sampler2D _MainTexLowMip;
uniform sampler2D _Bloom;
uniform vec4 _BloomIntensifyTint;
uniform sampler2D _BloomCurveTexture;
uniform vec4 _BloomCurveParamLeft;
uniform vec4 _BloomCurveParamRight;

// The soft threshold: a quadratic knee of width `_Params.w` around the threshold.
vec3 Prefilter(vec3 color) {
    color = min(color, vec3(_Params.y));
    float brightness = max(color.r, max(color.g, color.b));
    float knee = max(_Params.w, 1e-4);
    float soft = clamp(brightness - _Params.z + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float contribution = max(soft, brightness - _Params.z) / max(brightness, 1e-4);
    return color * contribution;
}

vec3 Sample13(vec2 uv, vec2 texel) {
    vec3 a = texture(_MainTex, uv + texel * vec2(-2.0, -2.0)).rgb;
    vec3 b = texture(_MainTex, uv + texel * vec2(0.0, -2.0)).rgb;
    vec3 c = texture(_MainTex, uv + texel * vec2(2.0, -2.0)).rgb;
    vec3 d = texture(_MainTex, uv + texel * vec2(-1.0, -1.0)).rgb;
    vec3 e = texture(_MainTex, uv + texel * vec2(1.0, -1.0)).rgb;
    vec3 f = texture(_MainTex, uv + texel * vec2(-2.0, 0.0)).rgb;
    vec3 g = texture(_MainTex, uv).rgb;
    vec3 h = texture(_MainTex, uv + texel * vec2(2.0, 0.0)).rgb;
    vec3 i = texture(_MainTex, uv + texel * vec2(-1.0, 1.0)).rgb;
    vec3 j = texture(_MainTex, uv + texel * vec2(1.0, 1.0)).rgb;
    vec3 k = texture(_MainTex, uv + texel * vec2(-2.0, 2.0)).rgb;
    vec3 l = texture(_MainTex, uv + texel * vec2(0.0, 2.0)).rgb;
    vec3 m = texture(_MainTex, uv + texel * vec2(2.0, 2.0)).rgb;
    return (d + e + i + j) * 0.125 + (a + b + f + g) * 0.03125 + (b + c + g + h) * 0.03125 +
           (f + g + k + l) * 0.03125 + (g + h + l + m) * 0.03125;
}

// Nine taps of a Gaussian of sigma 2 along one axis.
vec3 Gaussian9(vec2 uv, vec2 step) {
    const float weights[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec3 sum = texture(_MainTex, uv).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, uv + step * float(i)).rgb * weights[i];
        sum += texture(_MainTex, uv - step * float(i)).rgb * weights[i];
    }
    return sum;
}

float BloomCurve(float x) {
#ifdef _BLOOM_CURVE_SIMPLE
    return CubicCurve(x, _BloomCurveParamLeft, _BloomCurveParamRight);
#else
    return SampledCurve(_BloomCurveTexture, x);
#endif
}
#endif

#pass Prefilter
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec3 color = texture(_MainTex, v_uv + texel * vec2(-0.5, -0.5)).rgb + texture(_MainTex, v_uv + texel * vec2(0.5, -0.5)).rgb +
                 texture(_MainTex, v_uv + texel * vec2(-0.5, 0.5)).rgb + texture(_MainTex, v_uv + texel * vec2(0.5, 0.5)).rgb;
    fragColor = vec4(Prefilter(color * 0.25), 1.0);
}

#pass DownsampleHorizontal
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    // From the larger level: two of its texels a step.
    fragColor = vec4(Gaussian9(v_uv, vec2(TexelOf(_MainTex).x * 2.0, 0.0)), 1.0);
}

#pass DownsampleVertical
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Gaussian9(v_uv, vec2(0.0, TexelOf(_MainTex).y)), 1.0);
}

#pass Upsample
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec3 high = texture(_MainTex, v_uv).rgb;
    // A 3 x 3 tent over the smaller level.
    vec2 texel = TexelOf(_MainTexLowMip);
    vec3 low = texture(_MainTexLowMip, v_uv).rgb * 4.0;
    low += (texture(_MainTexLowMip, v_uv + vec2(texel.x, 0.0)).rgb + texture(_MainTexLowMip, v_uv - vec2(texel.x, 0.0)).rgb +
            texture(_MainTexLowMip, v_uv + vec2(0.0, texel.y)).rgb + texture(_MainTexLowMip, v_uv - vec2(0.0, texel.y)).rgb) * 2.0;
    low += texture(_MainTexLowMip, v_uv + texel).rgb + texture(_MainTexLowMip, v_uv - texel).rgb +
           texture(_MainTexLowMip, v_uv + vec2(texel.x, -texel.y)).rgb + texture(_MainTexLowMip, v_uv + vec2(-texel.x, texel.y)).rgb;
    fragColor = vec4(mix(high, low / 16.0, _Params.x), 1.0);
}

#pass Downsample
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Sample13(v_uv, TexelOf(_MainTex) * max(_BloomBlurSize, 0.0)), 1.0);
}

#pass Combine
#cull off
#zwrite off
#ztest always
#keywords _ _BLOOM_CURVE_SIMPLE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 bloom = texture(_Bloom, v_uv).rgb;
    // The curve reshapes the bloom's brightness from 0 to 1; brighter parts keep their excess.
    float brightness = Luminance(bloom);
    float shaped = BloomCurve(min(brightness, 1.0)) + max(brightness - 1.0, 0.0);
    bloom *= brightness > 1e-5 ? shaped / brightness : 0.0;
    fragColor = vec4(source.rgb + bloom * _BloomIntensifyTint.x * _BloomIntensifyTint.yzw, source.a);
}
