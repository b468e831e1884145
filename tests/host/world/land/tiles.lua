--- The land tests' tiles, on a material of a shader that draws nothing of interest: the tests read its properties only.
local Engine = CS.Engine

local tiles = {}

local plainShader = Engine.Shader.FromSource(table.concat({
    "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
    "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))

function tiles.material()
    return Engine.Material(plainShader)
end

--- A tile whose height map is 8 m high where its local x is above 0, and flat elsewhere; and its material.
function tiles.tile(name)
    local object = Engine.SceneObject(name)
    local map = Engine.Texture2D(100, 100)
    for x = 0, 99 do
        for y = 0, 99 do map:SetPixel(x, y, Engine.Color(x < 50 and 1 or 0, 0, 0, 1)) end
    end
    map:Apply()
    local material = tiles.material()
    material:SetTexture("_HeightMap", map)
    material:SetFloat("_HeightRange", 8)
    object:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    object:AddComponent(CS.Land)
    return object, material
end

return tiles
