--- What the pixel tests share: the shader stanzas that place a mesh, a camera before the origin, and the screen read
--- back. A shader source is put together from the stanzas:
---
---     Shader.FromSource("#shader Test/Flat\n#include \"Core.glsl\"\n#pass\n#tag LightMode Forward\n" ..
---         pixels.place .. pixels.paint .. pixels.depthOnly, "flat.shader")
local Engine = CS.Engine

local pixels = {}

--- The vertex stage that places the mesh in the world and projects it.
pixels.place = [[
#vertex
layout(location = 0) in vec3 a_position;
void main() { gl_Position = WorldToClip(ObjectToWorldPosition(a_position)); }
]]

--- The same, handing the fragment stage `v_local`: where on a quad the fragment lies, from 0 to 1 on each axis.
pixels.placeLocal = [[
#vertex
layout(location = 0) in vec3 a_position;
out vec2 v_local;
void main() {
    v_local = a_position.xy + 0.5;
    gl_Position = WorldToClip(ObjectToWorldPosition(a_position));
}
]]

--- A fragment stage that paints the material's `_BaseColor`.
pixels.paint = [[
#fragment
uniform vec4 _BaseColor;
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
]]

--- A fragment stage that paints white.
pixels.white = [[
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
]]

--- A pass that writes only depth, for the cameras that ask for a depth texture.
pixels.depthOnly = [[
#pass
#tag LightMode DepthOnly
#cull off
#colormask off
]] .. pixels.place .. [[
#fragment
void main() {}
]]

--- A camera at z = -5 looking along z at a black background; `keep` is the case's keeper, which destroys it.
function pixels.camera(keep, name)
    local object = keep(Engine.SceneObject(name or "eye"))
    object.transform.position = {x = 0, y = 0, z = -5}
    local eye = object:AddComponent(Engine.Camera)
    eye.clearFlags = Engine.CameraClearFlags.SolidColor
    eye.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    return eye
end

--- One channel of the screen (`"r"` by default) as the rows `shot[y][x]`, both from 0.
function pixels.shot(channel)
    channel = channel or "r"
    local texture = Engine.ScreenCapture.CaptureScreenshotAsTexture()
    local rows = {}
    for y = 0, texture.height - 1 do
        local row = {}
        for x = 0, texture.width - 1 do row[x] = texture:GetPixel(x, y)[channel] end
        rows[y] = row
    end
    Engine.Object.DestroyImmediate(texture)
    return rows
end

return pixels
