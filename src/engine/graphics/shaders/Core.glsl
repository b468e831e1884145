// What the engine gives every pass. Matrices are column-major; colours arrive in linear space.
precision highp float;
precision highp int;

uniform mat4 morvane_ObjectToWorld;
uniform mat4 morvane_WorldToObject;
uniform mat4 morvane_MatrixV;
uniform mat4 morvane_MatrixP;
uniform mat4 morvane_MatrixVP;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _Time;

#ifdef INSTANCING_ON
uniform mat4 morvane_Instances[128];
#define MORVANE_OBJECT_TO_WORLD (morvane_Instances[gl_InstanceID])
#else
#define MORVANE_OBJECT_TO_WORLD morvane_ObjectToWorld
#endif

vec3 ObjectToWorldPosition(vec3 position) {
    return (MORVANE_OBJECT_TO_WORLD * vec4(position, 1.0)).xyz;
}

vec3 ObjectToWorldNormal(vec3 normal) {
    return normalize(mat3(MORVANE_OBJECT_TO_WORLD) * normal);
}

vec4 WorldToClip(vec3 position) {
    return morvane_MatrixVP * vec4(position, 1.0);
}
