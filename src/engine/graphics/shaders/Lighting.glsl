// The main light, the additional lights and the ambient light, for lit passes.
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

vec3 Ambient(vec3 normal) {
    float up = normal.y;
    vec3 sky = mix(morvane_AmbientEquator.rgb, morvane_AmbientSky.rgb, clamp(up, 0.0, 1.0));
    return mix(sky, morvane_AmbientGround.rgb, clamp(-up, 0.0, 1.0));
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
        sum += morvane_AdditionalLightsColor[i].rgb * fade * cone * cone * max(dot(normal, direction), 0.0);
    }
    return sum;
}
