-- The sample's art: every model is put together here from simple shapes, and every texture is painted here, so the
-- game needs no modelling tool. Colours are sRGB.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = {}

local materials = {}

--- A lit material of one colour, shared by every part of that colour.
function Art.Material(r, g, b)
    local key = ("%.3f %.3f %.3f"):format(r, g, b)
    if not materials[key] then
        local material = Engine.Material(Engine.Shader.Find("Morvane/Lit"))
        material.color = Engine.Color(r, g, b, 1)
        materials[key] = material
    end
    return materials[key]
end

--- A shape under `parent` at a local position, with a scale and a colour.
function Art.Part(kind, parent, position, scale, color, euler)
    local part = Engine.Primitives.Create(Engine.PrimitiveType[kind])
    part.transform:SetParent(parent.transform, false)
    part.transform.localPosition = position
    part.transform.localScale = scale
    if euler then part.transform.localEulerAngles = euler end
    part:GetComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(color[1], color[2], color[3])
    return part
end

function Art.Object(name, parent, position)
    local object = Engine.SceneObject(name)
    if parent then object.transform:SetParent(parent.transform, false) end
    if position then object.transform.localPosition = position end
    return object
end

--- A warship about 12 m long whose bow points along +z: hull, deck, bridge, funnel and two turrets.
function Art.Ship(name, parent, hullColor, deckColor)
    local ship = Art.Object(name, parent)
    local P = function(...) return Art.Part(...) end
    P("Cube", ship, V(0, 0.4, 0), V(3, 1.4, 11), hullColor)
    P("Cube", ship, V(0, 0.4, 6), V(2, 1.4, 2), hullColor, V(0, 45, 0))
    P("Cube", ship, V(0, 1.15, 0), V(2.6, 0.2, 10.5), deckColor)
    P("Cube", ship, V(0, 2, -1.5), V(1.8, 1.6, 2.8), {0.82, 0.84, 0.86})
    P("Cube", ship, V(0, 3, -1.8), V(1.2, 0.6, 1.6), {0.3, 0.34, 0.4})
    P("Cylinder", ship, V(0, 3.2, -3.6), V(0.8, 1.2, 0.8), {0.25, 0.25, 0.28})
    for _, z in ipairs {2.6, -5.2} do
        local turret = P("Cylinder", ship, V(0, 1.5, z), V(1.4, 0.3, 1.4), {0.45, 0.48, 0.52})
        P("Cube", ship, V(0, 1.6, z + (z > 0 and 1.2 or -1.2)), V(0.25, 0.25, 1.8), {0.3, 0.32, 0.36})
    end
    return ship
end

--- A tree of `height` metres: a trunk and two crowns.
function Art.Tree(parent, position, height)
    local tree = Art.Object("tree", parent, position)
    Art.Part("Cylinder", tree, V(0, height * 0.25, 0), V(0.35, height * 0.25, 0.35), {0.42, 0.3, 0.18})
    Art.Part("Sphere", tree, V(0, height * 0.6, 0), V(height * 0.5, height * 0.45, height * 0.5), {0.2, 0.48, 0.2})
    Art.Part("Sphere", tree, V(0, height * 0.85, 0), V(height * 0.32, height * 0.3, height * 0.32), {0.28, 0.58, 0.24})
    return tree
end

--- A figure of 1.7 m: body, head and two legs that `Stride` swings.
function Art.Figure(name, parent, color)
    local figure = Art.Object(name, parent)
    Art.Part("Capsule", figure, V(0, 1.1, 0), V(0.45, 0.38, 0.3), color)
    Art.Part("Sphere", figure, V(0, 1.6, 0), V(0.3, 0.3, 0.3), {0.96, 0.8, 0.66})
    local legs = {}
    for index, x in ipairs {-0.12, 0.12} do
        local hip = Art.Object("hip" .. index, figure, V(x, 0.8, 0))
        Art.Part("Cube", hip, V(0, -0.4, 0), V(0.14, 0.8, 0.16), {0.2, 0.22, 0.3})
        legs[index] = hip
    end
    figure.name = name
    return figure, legs
end

--- Swings the legs of a figure that has walked `distance` metres.
function Art.Stride(legs, distance)
    local swing = math.sin(distance * 3.2) * 28
    legs[1].transform.localEulerAngles = V(swing, 0, 0)
    legs[2].transform.localEulerAngles = V(-swing, 0, 0)
end

--- A texture of `size` pixels a side, painted by `paint(u, v)`, which gives r, g, b and a.
function Art.Texture(size, paint)
    local texture = Engine.Texture2D(size, size)
    for x = 0, size - 1 do
        for y = 0, size - 1 do
            texture:SetPixel(x, y, Engine.Color(paint(x / size, y / size)))
        end
    end
    texture:Apply()
    return texture
end

--- A grid of `cells` by `cells` quads, `size` metres a side, centred on its object and facing up: flat, or raised
--- by `height(x, z)`, which gets the number of the vertex along each side.
function Art.Grid(size, cells, height)
    local vertices, uv, normals, triangles = {}, {}, {}, {}
    for z = 0, cells do
        for x = 0, cells do
            vertices[#vertices + 1] = V((x / cells - 0.5) * size, height and height(x, z) or 0, (z / cells - 0.5) * size)
            uv[#uv + 1] = Engine.Vector2(x / cells, z / cells)
            normals[#normals + 1] = V(0, 1, 0)
        end
    end
    for z = 0, cells - 1 do
        for x = 0, cells - 1 do
            local a = z * (cells + 1) + x
            for _, index in ipairs {a, a + cells + 1, a + 1, a + 1, a + cells + 1, a + cells + 2} do
                triangles[#triangles + 1] = index
            end
        end
    end
    local mesh = Engine.Mesh()
    mesh.vertices = vertices
    mesh.normals = normals
    mesh.uv = uv
    mesh.triangles = triangles
    if height then mesh:RecalculateNormals() end
    return mesh
end

--- A shader of the sample's content, from its bundle.
function Art.Shader(name)
    return CS.Tessik.Assets.Load("Assets/NetRes/Shaders/Scene/" .. name .. ".shader", Engine.Shader, false).asset
end

--- Every object under `root`, itself first.
function Art.Each(root, visit)
    visit(root)
    local transform = root.transform
    for index = 0, transform.childCount - 1 do Art.Each(transform:GetChild(index).gameObject, visit) end
end

--- The mesh renderers under `root`, and with `skinned` the skinned ones too, as a list.
function Art.Renderers(root, skinned)
    local found = {}
    Art.Each(root, function(object)
        local renderer = object:GetComponent(Engine.MeshRenderer)
            or (skinned and object:GetComponent(Engine.SkinnedMeshRenderer))
        if renderer then found[#found + 1] = renderer end
    end)
    return found
end

--- Gives every shape under `root` a rim drawn by the outline pass: a copy of its mesh with `material`.
function Art.Outline(root, material)
    for _, renderer in ipairs(Art.Renderers(root)) do
        local rim = Art.Object("rim", renderer.gameObject)
        rim:AddComponent(Engine.MeshFilter).sharedMesh = renderer.gameObject:GetComponent(Engine.MeshFilter).sharedMesh
        rim:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    end
end

return Art
