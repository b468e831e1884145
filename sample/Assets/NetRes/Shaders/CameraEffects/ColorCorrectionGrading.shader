// Colour grading in hue, saturation, value and luminance.
#shader CameraEffects/ColorCorrectionGrading
#property _MainTex texture white
#include "CameraEffects.glsl"
#ifdef FRAGMENT
uniform vec4 _HSVL; // hue, saturation, value, luminance
uniform sampler2D _VCurve;
uniform vec4 _VCurveParamLeft;
uniform vec4 _VCurveParamRight;

// Hue, saturation and value of a colour, after Smith, "Color Gamut Transform Pairs" (SIGGRAPH 1978), with the
// branchless form of Sam Hocevar.
vec3 RgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 HsvToRgb(vec3 c) {
    vec4 k = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + k.xyz) * 6.0 - k.www);
    return c.z * mix(k.xxx, clamp(p - k.xxx, 0.0, 1.0), c.y);
}

// The value's factor: the constant, or the value curve at the colour's value.
float ValueFactor(float value, int form) {
    if (form == 1)
        return CubicCurve(value, _VCurveParamLeft, _VCurveParamRight);
    if (form == 2)
        return SampledCurve(_VCurve, value);
    return _HSVL.z;
}

// `form` 0 takes the value factor as a constant, 1 from the cubic and 2 from the sampled value curve. The hue factor
// turns the hue by (factor - 1) of a full turn; the luminance factor scales the brightness, keeping the hue.
vec3 Grade(vec3 color, int form) {
#if defined(_COLOR_GRADING_HSV) || defined(_COLOR_GRADING_HSVL)
    vec3 hsv = RgbToHsv(max(color, vec3(0.0)));
    hsv.x = fract(hsv.x + _HSVL.x - 1.0);
    hsv.y = clamp(hsv.y * _HSVL.y, 0.0, 1.0);
    hsv.z *= ValueFactor(min(hsv.z, 1.0), form);
    color = HsvToRgb(hsv);
#endif
#if defined(_COLOR_GRADING_L) || defined(_COLOR_GRADING_HSVL)
    color *= _HSVL.w;
#endif
    return color;
}

// The value curve chosen by keywords, for the passes that take no index for it.
int KeywordForm() {
#if defined(_COLOR_GRADING_V_CURVE_SIMPLE)
    return 1;
#elif defined(_COLOR_GRADING_V_CURVE)
    return 2;
#else
    return 0;
#endif
}
#endif

#pass ByKeywords
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Grade(c.rgb, KeywordForm()), c.a);
}

#pass CubicValueCurve
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Grade(c.rgb, 1), c.a);
}

#pass SampledValueCurve
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    fragColor = vec4(Grade(c.rgb, 2), c.a);
}
