// The main light and the ambient light, for lit passes.
uniform vec4 _MainLightPosition;
uniform vec4 _MainLightColor;
uniform vec4 morvane_AmbientSky;
uniform vec4 morvane_AmbientEquator;
uniform vec4 morvane_AmbientGround;

vec3 Ambient(vec3 normal) {
    float up = normal.y;
    vec3 sky = mix(morvane_AmbientEquator.rgb, morvane_AmbientSky.rgb, clamp(up, 0.0, 1.0));
    return mix(sky, morvane_AmbientGround.rgb, clamp(-up, 0.0, 1.0));
}

vec3 MainLight(vec3 normal) {
    return _MainLightColor.rgb * max(dot(normal, normalize(_MainLightPosition.xyz)), 0.0);
}
