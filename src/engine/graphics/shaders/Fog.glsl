// The scene's fog, for passes that draw surfaces. x: 0 off, 1 linear, 2 exponential, 3 exponential squared; y the
// density per metre; z and w the linear start and end distances.
uniform vec4 morvane_FogParams;
// Linear.
uniform vec4 morvane_FogColor;

// How much of the surface's own colour is left at `world`, by the fixed-function fog factors of the OpenGL ES 1.1
// specification (section 3.8, "Fog"), over the distance from the camera.
float FogFactor(vec3 world) {
    int mode = int(morvane_FogParams.x + 0.5);
    if (mode == 0)
        return 1.0;
    float distance = length(world - _WorldSpaceCameraPos);
    if (mode == 1)
        return clamp((morvane_FogParams.w - distance) / max(morvane_FogParams.w - morvane_FogParams.z, 1e-5), 0.0, 1.0);
    float density = morvane_FogParams.y * distance;
    return clamp(exp(mode == 2 ? -density : -density * density), 0.0, 1.0);
}

vec3 MixFog(vec3 color, vec3 world) {
    return mix(morvane_FogColor.rgb, color, FogFactor(world));
}
