#shader World/Land
// A 100 m land tile: its mesh spans -50 to 50 m, and the red channel of "_HeightMap" times "_HeightRange" raises
// it. Pixel (0, 0) lies at the tile's (+50, +50) corner and the map runs toward -x and -z, so the ground repeats
// every 100 m when the map repeats.
#property _BaseColor color 0.55 0.6 0.35 1
#property _BaseMap texture white
#property _HeightMap texture black
#property _HeightRange float 10
#queue Geometry
#tag RenderType Opaque
#include "Core.glsl"

uniform sampler2D _HeightMap;
uniform float _HeightRange;

// The centre of the pixel that the land's height query reads, which truncates toward zero.
vec2 HeightUv(vec2 local) {
    vec2 texels = vec2(textureSize(_HeightMap, 0));
    return (trunc((50.0 - local) * texels / 100.0) + 0.5) / texels;
}

float HeightAt(vec2 local) {
    return textureLod(_HeightMap, HeightUv(local), 0.0).r * _HeightRange;
}

#pass Forward
#tag LightMode Forward
#vertex
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec2 a_uv;
uniform vec4 _BaseMap_ST;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec2 local = a_position.xz;
    // One texel either way, in metres.
    float step = 100.0 / float(textureSize(_HeightMap, 0).x);
    float alongX = HeightAt(local + vec2(step, 0.0)) - HeightAt(local - vec2(step, 0.0));
    float alongZ = HeightAt(local + vec2(0.0, step)) - HeightAt(local - vec2(0.0, step));
    vec3 position = vec3(a_position.x, a_position.y + HeightAt(local), a_position.z);
    v_normal = ObjectToWorldNormal(normalize(vec3(-alongX, 2.0 * step, -alongZ)));
    v_uv = a_uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    gl_Position = WorldToClip(ObjectToWorldPosition(position));
}
#fragment
#include "Lighting.glsl"
uniform vec4 _BaseColor;
uniform sampler2D _BaseMap;
in vec3 v_normal;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec3 normal = normalize(v_normal);
    vec4 albedo = texture(_BaseMap, v_uv) * _BaseColor;
    fragColor = vec4(albedo.rgb * (Ambient(normal) + MainLight(normal)), 1.0);
}
