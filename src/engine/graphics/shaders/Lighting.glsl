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
// x strength, y depth bias and z normal bias in the world, w 1 for soft shadows.
uniform vec4 _MainLightShadowParams;
#endif

#ifdef _ADDITIONAL_LIGHT_SHADOWS
// The square tiles of one map, row by row from the bottom left: one for a spot light, six for a point light.
#define MORVANE_MAX_SHADOW_TILES 24
uniform highp sampler2D _AdditionalLightsShadowmapTexture;
uniform mat4 morvane_AdditionalLightsWorldToShadow[MORVANE_MAX_SHADOW_TILES];
// By additional light: x strength, y depth bias and z normal bias per unit of distance from the light, w the first
// tile or -1.
uniform vec4 morvane_AdditionalLightsShadowParams[MORVANE_MAX_LIGHTS];
// By additional light: x 1 for a point light, whose tiles are the sides +x, -x, +y, -y, +z and -z; y 1 for soft
// shadows.
uniform vec4 morvane_AdditionalLightsShadowKind[MORVANE_MAX_LIGHTS];
// x tiles to a row, y a tile's size in texels.
uniform vec4 morvane_AdditionalLightsShadowAtlas;
#endif

#if defined(_MAIN_LIGHT_SHADOWS) || defined(_ADDITIONAL_LIGHT_SHADOWS)
// How much of the square of `size` texels at `origin` in `map` is lit at `coord`: x and y across the square from 0
// to 1, z the depth. Hard shadows compare the one texel there; soft ones weigh the four by four texels around it with
// a tent 1.5 texels wide each way, so that the edge fades across about three texels. Nothing is read outside the
// square.
float SampleShadow(highp sampler2D map, vec3 coord, ivec2 origin, int size, bool soft) {
    ivec2 last = origin + ivec2(size - 1);
    vec2 texel = vec2(origin) + coord.xy * float(size);
    if (!soft)
        return coord.z <= texelFetch(map, clamp(ivec2(floor(texel)), origin, last), 0).r ? 1.0 : 0.0;
    vec2 base = floor(texel - 0.5);
    vec2 f = texel - 0.5 - base;
    vec4 wx = max(vec4(0.0), 1.5 - abs(vec4(-1.0, 0.0, 1.0, 2.0) - f.x));
    vec4 wy = max(vec4(0.0), 1.5 - abs(vec4(-1.0, 0.0, 1.0, 2.0) - f.y));
    float lit = 0.0;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            ivec2 at = clamp(ivec2(base) + ivec2(i - 1, j - 1), origin, last);
            lit += wx[i] * wy[j] * (coord.z <= texelFetch(map, at, 0).r ? 1.0 : 0.0);
        }
    }
    return lit / (dot(wx, vec4(1.0)) * dot(wy, vec4(1.0)));
}
#endif

// `toLight` is the unit direction from the surface to the light, `distance` how far the light is.
float AdditionalLightShadow(int light, vec3 world, vec3 normal, vec3 toLight, float distance) {
#ifdef _ADDITIONAL_LIGHT_SHADOWS
    vec4 params = morvane_AdditionalLightsShadowParams[light];
    if (params.w < 0.0)
        return 1.0;
    vec4 kind = morvane_AdditionalLightsShadowKind[light];
    // Moved toward the light and off the surface, by texels of the map at this distance.
    vec3 biased = world + toLight * (params.y * distance) + normal * (params.z * distance);
    int tile = int(params.w + 0.5);
    if (kind.x > 0.5) {
        // The side of the cube that the light sees the surface through.
        vec3 away = biased - (world + toLight * distance);
        vec3 size = abs(away);
        if (size.x >= size.y && size.x >= size.z)
            tile += away.x >= 0.0 ? 0 : 1;
        else if (size.y >= size.z)
            tile += away.y >= 0.0 ? 2 : 3;
        else
            tile += away.z >= 0.0 ? 4 : 5;
    }
    vec4 coord = morvane_AdditionalLightsWorldToShadow[tile] * vec4(biased, 1.0);
    if (coord.w <= 0.0)
        return 1.0;
    coord.xyz /= coord.w;
    if (coord.z >= 1.0)
        return 1.0;
    // A spot light's cone ends at its tile's edge; a cube's sides meet there.
    if (kind.x < 0.5 && (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0))
        return 1.0;
    int row = int(morvane_AdditionalLightsShadowAtlas.x + 0.5);
    int size = int(morvane_AdditionalLightsShadowAtlas.y + 0.5);
    ivec2 origin = ivec2(tile % row, tile / row) * size;
    float lit = SampleShadow(_AdditionalLightsShadowmapTexture, clamp(coord.xyz, 0.0, 1.0), origin, size,
                             kind.y > 0.5);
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
    vec3 biased = world + normalize(_MainLightPosition.xyz) * _MainLightShadowParams.y + normal * _MainLightShadowParams.z;
    vec4 coord = _MainLightWorldToShadow * vec4(biased, 1.0);
    coord.xyz /= coord.w;
    if (coord.x <= 0.0 || coord.x >= 1.0 || coord.y <= 0.0 || coord.y >= 1.0 || coord.z >= 1.0)
        return 1.0;
    int size = textureSize(_MainLightShadowmapTexture, 0).x;
    float lit = SampleShadow(_MainLightShadowmapTexture, coord.xyz, ivec2(0), size, _MainLightShadowParams.w > 0.5);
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
        float shadow =
            position.w > 0.5 ? AdditionalLightShadow(i, world, normal, direction, sqrt(distanceSquared)) : 1.0;
        sum += morvane_AdditionalLightsColor[i].rgb * fade * cone * cone * max(dot(normal, direction), 0.0) * shadow;
    }
    return sum;
}
