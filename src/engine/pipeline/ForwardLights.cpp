/*
 * Turns the scene's lights, ambient colours and fog into shader globals for one camera. `Setup`
 * settles on the main light first, because the loop over the additional lights must leave it out.
 * That loop fills four parallel arrays in which one index stands for one light, so each light
 * pushes exactly one entry to each. Ambient and fog follow, and the main light is returned to the
 * caller.
 */
#include "engine/pipeline/ForwardLights.h"

#include <cmath>

#include "engine/graphics/RenderSettings.h"
#include "engine/math/Mathf.h"
#include "engine/pipeline/RendererPasses.h"
#include "engine/scene/SceneObject.h"

Light* ForwardLights::Setup() {
    static const int position = Shader::PropertyToID("_MainLightPosition");
    static const int color = Shader::PropertyToID("_MainLightColor");
    Light* main = RenderSettings::sun && RenderSettings::sun->isActiveAndEnabled() &&
                          RenderSettings::sun->type == LightType::Directional
                      ? RenderSettings::sun.get()
                      : nullptr;
    if (!main) {
        // Starting below zero lets a directional light of intensity 0 be chosen when there is no
        // brighter one. Among equally bright lights the first in the list stays.
        float brightest = -1.0f;
        for (Light* light : Light::All()) {
            if (light->IsAlive() && light->type == LightType::Directional && light->intensity > brightest) {
                brightest = light->intensity;
                main = light;
            }
        }
    }
    if (main) {
        // Negated, since a light shines along its forward axis and this vector points back toward
        // it. The 0 in w marks a direction rather than a position.
        const Vector3 toward = -main->transform().forward();
        Shader::SetGlobalVector(position, {toward.x, toward.y, toward.z, 0.0f});
        const Color linear = main->color.linear() * main->intensity;
        Shader::SetGlobalVector(color, {linear.r, linear.g, linear.b, 1.0f});
    } else {
        // Written even without a light, so that the values of an earlier camera do not linger: a
        // valid upward direction and a black colour.
        Shader::SetGlobalVector(position, {0, 1, 0, 0});
        Shader::SetGlobalVector(color, {0, 0, 0, 0});
    }
    const float ambient = RenderSettings::ambientIntensity;
    auto linear = [&](Color value) {
        const Color converted = value.linear() * ambient;
        return Vector4(converted.r, converted.g, converted.b, 1.0f);
    };
    const bool flat = RenderSettings::ambientMode == AmbientMode::Flat;
    static const int count = Shader::PropertyToID("morvane_AdditionalLightsCount");
    static const int positions = Shader::PropertyToID("morvane_AdditionalLightsPosition");
    static const int colors = Shader::PropertyToID("morvane_AdditionalLightsColor");
    static const int attenuations = Shader::PropertyToID("morvane_AdditionalLightsAttenuation");
    static const int directions = Shader::PropertyToID("morvane_AdditionalLightsSpotDir");
    constexpr size_t MaxAdditional = AdditionalLightsShadowCasterPass::MaxAdditionalLights;
    std::vector<Vector4>& lightPositions = m_positions;
    std::vector<Vector4>& lightColors = m_colors;
    std::vector<Vector4>& lightFades = m_fades;
    std::vector<Vector4>& lightDirections = m_directions;
    lightPositions.clear();
    lightColors.clear();
    lightFades.clear();
    lightDirections.clear();
    for (Light* light : Light::All()) {
        // Once the arrays are full the remaining lights are dropped in list order, with no regard
        // to brightness or distance.
        if (light == main || !light->IsAlive() || lightPositions.size() >= MaxAdditional)
            continue;
        const Vector3 forward = light->transform().forward();
        const Vector3 at = light->transform().position();
        const bool directional = light->type == LightType::Directional;
        lightPositions.push_back(directional ? Vector4(-forward.x, -forward.y, -forward.z, 0.0f)
                                             : Vector4(at.x, at.y, at.z, 1.0f));
        const Color linearColor = light->color.linear() * light->intensity;
        lightColors.push_back({linearColor.r, linearColor.g, linearColor.b, 1.0f});
        // The lower bound keeps the inverse square finite for a range of 0. A range of 10 gives
        // 0.01.
        const float range = std::max(light->range, 1e-3f);
        // With z = 0 and w = 1, the ramp z * cosine + w is 1 at every angle, so a light that is
        // not a spot has no cone.
        Vector4 fade(1.0f / (range * range), 0.0f, 0.0f, 1.0f);
        if (light->type == LightType::Spot) {
            const float outer = std::cos(light->spotAngle * 0.5f * Mathf::Deg2Rad);
            // Limiting the inner angle to the outer one keeps inner - outer from going negative.
            // Half angles are used because the settings hold the full cone.
            const float inner = std::cos(std::min(light->innerSpotAngle, light->spotAngle) * 0.5f * Mathf::Deg2Rad);
            // The ramp is 0 at the outer edge and 1 at the inner. For angles of 60 and 40 degrees,
            // the cosines are 0.866 and 0.940, so z is about 13.6 and w about -11.8. Equal angles
            // would divide by zero; the bound gives a steep scale of 1000 instead.
            const float scale = 1.0f / std::max(inner - outer, 1e-3f);
            fade.z = scale;
            fade.w = -outer * scale;
        }
        lightFades.push_back(fade);
        lightDirections.push_back({-forward.x, -forward.y, -forward.z, 0.0f});
    }
    Shader::SetGlobalInt(count, static_cast<int>(lightPositions.size()));
    Shader::SetGlobalVectorArray(positions, lightPositions);
    Shader::SetGlobalVectorArray(colors, lightColors);
    Shader::SetGlobalVectorArray(attenuations, lightFades);
    Shader::SetGlobalVectorArray(directions, lightDirections);
    static const int sky = Shader::PropertyToID("morvane_AmbientSky");
    static const int equator = Shader::PropertyToID("morvane_AmbientEquator");
    static const int ground = Shader::PropertyToID("morvane_AmbientGround");
    Shader::SetGlobalVector(sky, linear(RenderSettings::ambientLight));
    // In flat mode all three ambient colours are the same.
    Shader::SetGlobalVector(equator, linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientEquatorColor));
    Shader::SetGlobalVector(ground, linear(flat ? RenderSettings::ambientLight : RenderSettings::ambientGroundColor));
    SetupFog();
    return main;
}

void ForwardLights::SetupFog() {
    static const int params = Shader::PropertyToID("morvane_FogParams");
    static const int color = Shader::PropertyToID("morvane_FogColor");
    // Stays 0 when fog is off or its mode is none of those below; the other parameters are written
    // all the same.
    float mode = 0.0f;
    if (RenderSettings::fog) {
        switch (RenderSettings::fogMode) {
        case FogMode::Linear:
            mode = 1.0f;
            break;
        case FogMode::Exponential:
            mode = 2.0f;
            break;
        case FogMode::ExponentialSquared:
            mode = 3.0f;
            break;
        default:
            break;
        }
    }
    Shader::SetGlobalVector(
        params, {mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance});
    const Color linear = RenderSettings::fogColor.linear();
    Shader::SetGlobalVector(color, {linear.r, linear.g, linear.b, 1.0f});
}
