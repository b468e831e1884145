// The main light with its shadow, the additional lights and the ambient light, for lit passes.
uniform vec4 _MainLightPosition;
uniform vec4 _MainLightColor;
uniform vec4 morvane_AmbientSky;
uniform vec4 morvane_AmbientEquator;
uniform vec4 morvane_AmbientGround;

// Additional lights: position (w 0 for a direction), colour, attenuation (x 1 / range², z and w the spot's
// cosine scale and offset), and the spot's direction.
#define MORVANE_MAX_LIGHTS 8
uniform int morvane_AdditionalLightsCount;
uniform vec4 morvane_AdditionalLightsPosition[MORVANE_MAX_LIGHTS];
uniform vec4 morvane_AdditionalLightsColor[MORVANE_MAX_LIGHTS];
uniform vec4 morvane_AdditionalLightsAttenuation[MORVANE_MAX_LIGHTS];
uniform vec4 morvane_AdditionalLightsSpotDir[MORVANE_MAX_LIGHTS];

#ifdef _MAIN_LIGHT_SHADOWS
uniform highp sampler2D _MainLightShadowmapTexture;
uniform mat4 _MainLightWorldToShadow;
// x strength, y depth bias, z normal bias, w 1 for soft shadows.
uniform vec4 _MainLightShadowParams;
#endif

#ifdef _ADDITIONAL_LIGHT_SHADOWS
// Four tiles of one map, two by two, for the spot lights that cast shadows.
uniform highp sampler2D _AdditionalLightsShadowmapTexture;
uniform mat4 morvane_AdditionalLightsWorldToShadow[4];
// By additional light: x strength, y depth bias, z normal bias per unit of distance, w the tile or -1.
uniform vec4 morvane_AdditionalLightsShadowParams[MORVANE_MAX_LIGHTS];
#endif

float AdditionalLightShadow(int light, vec3 world, vec3 normal, float distance) {
#ifdef _ADDITIONAL_LIGHT_SHADOWS
    vec4 params = morvane_AdditionalLightsShadowParams[light];
    if (params.w < 0.0)
        return 1.0;
    int tile = int(params.w + 0.5);
    vec4 coord = morvane_AdditionalLightsWorldToShadow[tile] * vec4(world + normal * (params.z * distance), 1.0);
    if (coord.w <= 0.0)
        return 1.0;
    coord.xyz /= coord.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0)
        return 1.0;
    vec2 uv = (coord.xy + vec2(float(tile & 1), float(tile >> 1))) * 0.5;
    float lit = coord.z - params.y <= texture(_AdditionalLightsShadowmapTexture, uv).r ? 1.0 : 0.0;
    return mix(1.0, lit, params.x);
#else
    return 1.0;
#endif
}

vec3 Ambient(vec3 normal) {
    float up = normal.y;
    vec3 sky = mix(morvane_AmbientEquator.rgb, morvane_AmbientSky.rgb, clamp(up, 0.0, 1.0));
    return mix(sky, morvane_AmbientGround.rgb, clamp(-up, 0.0, 1.0));
}

float MainLightShadow(vec3 world, vec3 normal) {
#ifdef _MAIN_LIGHT_SHADOWS
    vec4 coord = _MainLightWorldToShadow * vec4(world + normal * _MainLightShadowParams.z, 1.0);
    coord.xyz /= coord.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0)
        return 1.0;
    float depth = coord.z - _MainLightShadowParams.y;
    float lit = 0.0;
    if (_MainLightShadowParams.w > 0.5) {
        vec2 texel = 1.0 / vec2(textureSize(_MainLightShadowmapTexture, 0));
        for (int i = 0; i < 4; ++i) {
            vec2 offset = (vec2(float(i & 1), float(i >> 1)) - 0.5) * texel;
            lit += depth <= texture(_MainLightShadowmapTexture, coord.xy + offset).r ? 0.25 : 0.0;
        }
    } else {
        lit = depth <= texture(_MainLightShadowmapTexture, coord.xy).r ? 1.0 : 0.0;
    }
    return mix(1.0, lit, _MainLightShadowParams.x);
#else
    return 1.0;
#endif
}

vec3 MainLight(vec3 normal) {
    return _MainLightColor.rgb * max(dot(normal, normalize(_MainLightPosition.xyz)), 0.0);
}

vec3 AdditionalLights(vec3 world, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < MORVANE_MAX_LIGHTS; ++i) {
        if (i >= morvane_AdditionalLightsCount)
            break;
        vec4 position = morvane_AdditionalLightsPosition[i];
        vec3 toLight = position.xyz - world * position.w;
        float distanceSquared = max(dot(toLight, toLight), 1e-4);
        vec3 direction = toLight * inversesqrt(distanceSquared);
        vec4 attenuation = morvane_AdditionalLightsAttenuation[i];
        float fade = position.w > 0.5 ? clamp(1.0 - distanceSquared * attenuation.x, 0.0, 1.0) : 1.0;
        fade *= fade;
        float cone = clamp(dot(morvane_AdditionalLightsSpotDir[i].xyz, direction) * attenuation.z + attenuation.w,
                           0.0, 1.0);
        float shadow = position.w > 0.5 ? AdditionalLightShadow(i, world, normal, sqrt(distanceSquared)) : 1.0;
        sum += morvane_AdditionalLightsColor[i].rgb * fade * cone * cone * max(dot(normal, direction), 0.0) * shadow;
    }
    return sum;
}
