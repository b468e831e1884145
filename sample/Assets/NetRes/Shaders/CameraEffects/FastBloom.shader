// Bloom at a half or a quarter of the camera's size: a thresholded down-sample and pairs of separable blurs, the
// standard pair with seven taps and the cheaper one with five.
#shader CameraEffects/FastBloom
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 _Parameter; // spread, 0, threshold, intensity
uniform sampler2D _Bloom;
uniform float _BloomIntensity;
uniform sampler2D _BloomCurveTexture;
uniform vec4 _BloomCurveParamLeft;
uniform vec4 _BloomCurveParamRight;

vec3 Blur7(vec2 step) {
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec3 sum = texture(_MainTex, v_uv).rgb * weights[0];
    for (int i = 1; i < 4; ++i) {
        sum += texture(_MainTex, v_uv + step * float(i)).rgb * weights[i];
        sum += texture(_MainTex, v_uv - step * float(i)).rgb * weights[i];
    }
    return sum;
}

vec3 Blur5(vec2 step) {
    return texture(_MainTex, v_uv).rgb * 0.375 +
           (texture(_MainTex, v_uv + step).rgb + texture(_MainTex, v_uv - step).rgb) * 0.25 +
           (texture(_MainTex, v_uv + step * 2.0).rgb + texture(_MainTex, v_uv - step * 2.0).rgb) * 0.0625;
}

float BloomCurve(float x) {
#ifdef _BLOOM_CURVE_SIMPLE
    return CubicCurve(x, _BloomCurveParamLeft, _BloomCurveParamRight);
#else
    return SampledCurve(_BloomCurveTexture, x);
#endif
}
#endif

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
    float brightness = Luminance(bloom);
    float shaped = BloomCurve(min(brightness, 1.0)) + max(brightness - 1.0, 0.0);
    bloom *= brightness > 1e-5 ? shaped / brightness : 0.0;
    fragColor = vec4(source.rgb + bloom * _BloomIntensity * _Parameter.w, source.a);
}

#pass Prefilter
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec2 texel = TexelOf(_MainTex);
    vec3 color = (texture(_MainTex, v_uv + texel * vec2(-1.0, -1.0)).rgb + texture(_MainTex, v_uv + texel * vec2(1.0, -1.0)).rgb +
                  texture(_MainTex, v_uv + texel * vec2(-1.0, 1.0)).rgb + texture(_MainTex, v_uv + texel * vec2(1.0, 1.0)).rgb) * 0.25;
    fragColor = vec4(max(color - vec3(_Parameter.z), vec3(0.0)), 1.0);
}

#pass BlurVertical
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Blur7(vec2(0.0, TexelOf(_MainTex).y * _Parameter.x)), 1.0);
}

#pass BlurHorizontal
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Blur7(vec2(TexelOf(_MainTex).x * _Parameter.x, 0.0)), 1.0);
}

#pass SgxVertical
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Blur5(vec2(0.0, TexelOf(_MainTex).y * _Parameter.x)), 1.0);
}

#pass SgxHorizontal
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = vec4(Blur5(vec2(TexelOf(_MainTex).x * _Parameter.x, 0.0)), 1.0);
}
