// Maps linear high-range light into the display's range, 0 to 1, with one of six tonemappers; passes 12 to 18 grade
// the colour first, in the same draw. Passes 0 to 3, 9 and 10 are plain copies.
#shader CameraEffects/Tonemapper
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

uniform float _ExposureAdjustment;
uniform sampler2D _Curve;
uniform vec4 _CurveParamLeft;
uniform vec4 _CurveParamRight;

// Reinhard, Stark, Shirley and Ferwerda, "Photographic Tone Reproduction for Digital Images" (SIGGRAPH 2002): the
// simple operator L / (1 + L).
vec3 SimpleReinhard(vec3 c) {
    c *= _ExposureAdjustment;
    return c / (1.0 + c);
}

// Hable, "Uncharted 2: HDR Lighting" (GDC 2010): the filmic curve with its published constants, white point 11.2.
vec3 HableCurve(vec3 x) {
    const float A = 0.15, B = 0.50, C = 0.10, D = 0.20, E = 0.02, F = 0.30;
    return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}

vec3 Hable(vec3 c) {
    const float white = 11.2;
    return HableCurve(c * _ExposureAdjustment * 2.0) / HableCurve(vec3(white));
}

// The exponential response of film: 1 - exp(-exposure × L), as in Reinhard, Ward, Pattanaik and Debevec, "High
// Dynamic Range Imaging" (2005), chapter 7.
vec3 Photographic(vec3 c) {
    return 1.0 - exp(-c * _ExposureAdjustment);
}

// Hejl and Burgess-Dawson's fit of a filmic curve, as Hable gives it in "Filmic Tonemapping Operators" (2010); the
// fit includes the display's gamma of 2.2, which is taken back out for linear output.
vec3 OptimizedHejiDawson(vec3 c) {
    vec3 x = max(vec3(0.0), c * _ExposureAdjustment - 0.004);
    vec3 mapped = (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
    return pow(mapped, vec3(2.2));
}

// Narkowicz, "ACES Filmic Tone Mapping Curve" (2015): a fit of the ACES reference rendering and output transforms.
vec3 Aces(vec3 c) {
    vec3 x = c * _ExposureAdjustment * 0.6;
    return (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
}

// The authored remap curve on each channel, from the form that the keyword, or the pass, names.
vec3 UserCurve(vec3 c, bool cubic) {
    vec3 x = clamp(c, 0.0, 1.0);
    if (cubic)
        return vec3(CubicCurve(x.r, _CurveParamLeft, _CurveParamRight), CubicCurve(x.g, _CurveParamLeft, _CurveParamRight),
                    CubicCurve(x.b, _CurveParamLeft, _CurveParamRight));
    return vec3(SampledCurve(_Curve, x.r), SampledCurve(_Curve, x.g), SampledCurve(_Curve, x.b));
}

vec4 Source() {
    return texture(_MainTex, v_uv);
}

vec4 Out(vec3 c, float alpha) {
    return vec4(clamp(c, 0.0, 1.0), alpha);
}
#endif

#pass Unused0
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass Unused1
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass Unused2
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass Unused3
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass UserCurve
#cull off
#zwrite off
#ztest always
#keywords _ _TONEMAP_CURVE_SIMPLE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
#ifdef _TONEMAP_CURVE_SIMPLE
    fragColor = Out(UserCurve(c.rgb, true), c.a);
#else
    fragColor = Out(UserCurve(c.rgb, false), c.a);
#endif
}

#pass Hable
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    fragColor = Out(Hable(c.rgb), c.a);
}

#pass SimpleReinhard
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    fragColor = Out(SimpleReinhard(c.rgb), c.a);
}

#pass OptimizedHejiDawson
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    fragColor = Out(OptimizedHejiDawson(c.rgb), c.a);
}

#pass Photographic
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    fragColor = Out(Photographic(c.rgb), c.a);
}

#pass Unused9
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass Unused10
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    fragColor = texture(_MainTex, v_uv);
}

#pass ACES
#cull off
#zwrite off
#ztest always
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    fragColor = Out(Aces(c.rgb), c.a);
}

#pass ACESGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(Aces(graded), c.a);
}

#pass OptimizedHejiDawsonGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(OptimizedHejiDawson(graded), c.a);
}

#pass PhotographicGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(Photographic(graded), c.a);
}

#pass HableGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(Hable(graded), c.a);
}

#pass UserCurveCubicGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(UserCurve(graded * _ExposureAdjustment, true), c.a);
}

#pass UserCurveSampledGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(UserCurve(graded * _ExposureAdjustment, false), c.a);
}

#pass SimpleReinhardGraded
#cull off
#zwrite off
#ztest always
#keywords _ _COLOR_GRADING_HSV _COLOR_GRADING_L _COLOR_GRADING_HSVL
#keywords _ _COLOR_GRADING_V_CURVE_SIMPLE _COLOR_GRADING_V_CURVE
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = Source();
    vec3 graded = Grade(c.rgb, KeywordForm());
    fragColor = Out(SimpleReinhard(graded), c.a);
}
