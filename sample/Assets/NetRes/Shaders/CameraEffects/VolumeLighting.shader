// Light scattered in the air: each view ray is marched from the camera toward the scene in steps of `_StepSize`
// metres, at most `_MaxStep` of them and no farther than `_MaxDistance`, and each step adds the main light where its
// shadow map sees the point, `_LightIntensity` a metre.
#shader CameraEffects/VolumeLighting
#property _MainTex texture white
#include "CameraEffects.glsl"
#include "Lighting.glsl"
#ifdef FRAGMENT
uniform int _MaxStep;
uniform float _MaxDistance;
uniform float _StepSize;
uniform float _LightIntensity;
#endif

#pass RayMarch
#cull off
#zwrite off
#ztest always
#keywords _ _MAIN_LIGHT_SHADOWS
#vertex
// The full-screen stage of CameraEffects.glsl.
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float depth = texture(_CameraDepthTexture, v_uv).r;
    vec3 end = WorldPositionOf(v_uv, depth >= 1.0 || depth <= 0.0 ? 1.0 : depth);
    vec3 ray = end - _CameraEffectsPosition;
    float reach = min(sqrt(dot(ray, ray)), _MaxDistance);
    vec3 direction = normalize(ray);
    float step = max(_StepSize, 1e-3);
    int steps = int(min(float(_MaxStep), ceil(reach / step)));
    float lit = 0.0;
    for (int i = 0; i < steps; ++i) {
        vec3 at = _CameraEffectsPosition + direction * (step * (float(i) + 0.5));
#ifdef _MAIN_LIGHT_SHADOWS
        lit += MainLightShadow(at, vec3(0.0)) * step;
#else
        lit += step;
#endif
    }
    fragColor = vec4(c.rgb + _MainLightColor.rgb * lit * _LightIntensity, c.a);
}
