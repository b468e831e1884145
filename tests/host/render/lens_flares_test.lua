-- options: --headless --screen 64x64
-- content: ../../../sample
local t = require "testing"
local Engine = CS.Engine
local SceneObject, ScreenCapture, Vector3 = Engine.SceneObject, Engine.ScreenCapture, Engine.Vector3
local FlareAtlas, FlareTexture, Flare, FlareSource, FlareBatch = CS.FlareAtlas, CS.FlareTexture, CS.Flare,
    CS.FlareSource, CS.FlareBatch

local keep, clear = t.keeper()

local packed = require "packed"
local function load(path, type) return packed.Load("Assets/NetRes/Shaders/Effects/" .. path, type) end

--- An atlas of a 64 x 64 glow on the left half and three 32 x 32 images on the right.
local function atlas(texture)
    local made = keep(FlareAtlas())
    made.Atlas = texture or keep(Engine.Texture2D(128, 64))
    for _, rectangle in ipairs({{0.5, 1, 0, 0}, {0.25, 0.5, 0.5, 0}, {0.25, 0.5, 0.5, 0.5}, {0.25, 0.5, 0.75, 0}}) do
        local entry = FlareTexture()
        entry.Atlas = made
        entry.ScaleOffset = Engine.Vector4(table.unpack(rectangle))
        made.SubTextures:Add(entry)
    end
    return made
end

local function element(on, index, distance, scale, color)
    local flare = Flare()
    flare.Atlas, flare.Index, flare.Distance = on, index, distance or 0
    flare.ScaleRange = {x = scale or 1, y = scale or 1}
    flare.Color = color or {r = 1, g = 1, b = 1, a = 1}
    return flare
end

--- A camera at the origin looking along z with a batch in its frame, scaled so that flare space fills the view.
local function rig(material)
    local eye = keep(SceneObject("eye"))
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    local holder = SceneObject("flares")
    holder:SetActive(false)
    holder.transform:SetParent(eye.transform, false)
    local reach = 3 * math.tan(math.rad(camera.fieldOfView / 2))
    holder.transform.localScale = {x = reach, y = reach, z = 1}
    local batch = holder:AddComponent(FlareBatch)
    batch.m_Materail = material
    return camera, batch, holder
end

--- A source whose light lies along `toward` from the camera.
local function source(camera, toward, flares, setup)
    local object = keep(SceneObject("sun"))
    object:SetActive(false)
    object.transform.rotation = Engine.Quaternion.LookRotation(Vector3.zero - toward)
    local made = object:AddComponent(FlareSource)
    made.m_LightTransform = object.transform
    made.MainCamera = camera
    made.SpreadMaximum = 0
    for _, flare in ipairs(flares) do made.Flares:Add(flare) end
    if setup then setup(made) end
    object:SetActive(true)
    return made
end

t.case("an atlas whose entries point back at it is freed with its entries", function()
    local before = t.settle()
    do
        local made = FlareAtlas()
        for _ = 1, 3 do
            local entry = FlareTexture()
            entry.Atlas = made
            made.SubTextures:Add(entry)
        end
        t.equal(made.SubTextures[0].Atlas, made)
    end
    t.equal(t.settle(), before)
end)

t.case("a batch lays its visible sources' elements in flare space, from their atlas rectangles", function()
    local camera, batch, holder = rig(nil)
    local on = atlas()
    local sun = source(camera, Vector3(0, 0, 1), {element(on, 1, 10, 2, {r = 1, g = 0.5, b = 0.25, a = 0.5}),
                                                   element(on, 9), element(on, 0)},
                       function(s)
                           s.Center = {x = 0.5, y = 0}
                           s.SpreadAmount = 1
                           s.ScaleCurve = Engine.AnimationCurve.Linear(0, 1, 1, 1)
                       end)
    sun.Flares[2].IsActive = false
    batch.m_SourceList:Add(sun)
    holder:SetActive(true)
    t.frames(2)
    -- The light is at the screen centre: p = (0, 0), d = p - Center = (-0.5, 0); distance 10 puts the first element
    -- on Center. Its 32 x 32 texels at 100 a unit, doubled, make a quad 0.64 wide.
    local mesh = holder:GetComponent(Engine.MeshFilter).sharedMesh
    t.equal({#mesh.vertices, #mesh.triangles}, {8, 12},
            "an inactive element keeps its place, one without a texture is empty")
    t.near({mesh.vertices[0].x, mesh.vertices[0].y, mesh.vertices[0].z, mesh.vertices[2].x},
           {0.5 - 0.32, -0.32, 3, 0.5 + 0.32}, 1e-4)
    t.near({mesh.vertices[4].z, mesh.vertices[6].x}, {3 - 0.01, 0}, 1e-4, "a size of 0 at its place, 0.01 nearer")
    t.near({mesh.uv[0].x, mesh.uv[0].y, mesh.uv[2].x, mesh.uv[2].y}, {0.5, 0, 0.75, 0.5}, 1e-6)
    t.equal({mesh.triangles[0], mesh.triangles[1], mesh.triangles[2], mesh.triangles[5]}, {0, 1, 2, 3})
    t.near({mesh.colors[0].r, mesh.colors[0].a}, {1, 0.5}, 1e-6, "an unauthored fade of 0 s is at once complete")
    batch.totalStrength = 0
    t.frames(1)
    t.equal(mesh.colors[0], Engine.Color(0, 0, 0, 0), "no strength: transparent black")
    batch.totalStrength = 1

    -- Behind the camera, with the view test, it fades along its curve and then makes nothing.
    sun.checkVisibleCamera = true
    sun.FadeDuration = 0.1
    sun.transform.rotation = Engine.Quaternion.LookRotation(Vector3(0, 0, 1))
    t.frames(2)
    t.equal(sun.AlphaBase > 0 and sun.AlphaBase < 1 and sun.IsVisible, true, "fading: " .. sun.AlphaBase)
    t.frames(6)
    t.equal({sun.IsVisible, sun.AlphaBase, #mesh.vertices}, {false, 0, 0})
    -- A source destroyed while listed is skipped.
    Engine.Object.DestroyImmediate(sun.gameObject)
    t.frames(1)
    t.equal({batch.m_SourceList.Count, #mesh.vertices}, {1, 0})
    clear()
    holder = nil
end)

t.case("a fade that turns back midway goes on from its alpha", function()
    local camera = rig(nil)
    local sun = source(camera, Vector3(0, 0, 1), {}, function(s)
        s.FadeDuration = 1
        s.FadeCurve = Engine.AnimationCurve.Linear(0, 0, 1, 1)
    end)
    sun:UpdateSource(0.5)
    t.near(sun.AlphaBase, 0.5, 1e-6, "half faded in")
    t.equal(sun.IsVisible, true)
    sun.checkVisibleCamera = true
    sun.transform.rotation = Engine.Quaternion.LookRotation(Vector3(0, 0, 1))
    sun:UpdateSource(0.1)
    t.near(sun.AlphaBase, 0.4, 1e-5, "out from 0.5, not from 1")
    sun.FadeDuration = 0
    sun:UpdateSource(0)
    t.equal({sun.AlphaBase, sun.IsVisible}, {0, false}, "a fade of 0 s ends at once, with no NaN")
    clear()
end)

t.case("a lens flare fades as an object hides its light, and as the light leaves the screen", function()
    local material = keep(Engine.Material(load("LensFlare.shader", Engine.Shader)))
    local texture = load("FlareAtlas.png", Engine.Texture2D)
    material.mainTexture = texture
    local camera, batch, holder = rig(material)
    local on = atlas(texture)
    -- A glow on the light, and a ghost mirrored across the centre.
    local half = {r = 0.5, g = 0.5, b = 0.5, a = 1}
    local sun = source(camera, Vector3(0, 0, 1), {element(on, 0, 0, 1, half), element(on, 2, 4, 1)}, function(s)
        s.FadeDuration = 0.2
        s.FadeCurve = Engine.AnimationCurve.Linear(0, 0, 1, 1)
        s.raycastMask = 1
        s.checkVisibleCamera = true
        s.SpreadAmount = 5
        s.PixelPerUnit = 80
    end)
    batch.m_SourceList:Add(sun)
    holder:SetActive(true)
    local function glow() return ScreenCapture.GetPixel(32, 32).r end
    t.frames(16)
    local full = glow()
    t.equal(full > 0.3 and sun.AlphaBase == 1, true, "the glow at the centre: " .. full)
    ScreenCapture.CaptureScreenshot("flare_open.png")

    local wall = keep(SceneObject("wall"))
    wall.transform.position = {x = 0, y = 0, z = 20}
    wall:AddComponent(Engine.BoxCollider)
    t.frames(4)
    local fading = glow()
    t.equal(fading < full - 0.05 and fading > 0.01, true, "half hidden: " .. fading)
    t.frames(10)
    t.equal({glow() < 0.01, sun.IsVisible}, {true, false}, "hidden by the wall")
    Engine.Object.DestroyImmediate(wall)
    t.frames(14)
    t.near(glow(), full, 0.02, "back once the wall is gone")

    -- Toward the right edge and past it: the ghost, mirrored onto the left, fades when the light leaves the view.
    local ghostAt = function() return ScreenCapture.GetPixel(8, 32).r end
    local edge = math.rad(camera.fieldOfView / 2) * camera.aspect
    sun.transform.rotation = Engine.Quaternion.LookRotation(Vector3.zero - Vector3(math.tan(edge * 0.8), 0, 1))
    t.frames(3)
    local seen = ghostAt()
    ScreenCapture.CaptureScreenshot("flare_edge.png")
    sun.transform.rotation = Engine.Quaternion.LookRotation(Vector3.zero - Vector3(math.tan(edge * 1.3), 0, 1))
    t.frames(14)
    t.equal(seen > 0.05 and sun.IsVisible == false, true, "the ghost was " .. seen .. " and went")
    t.equal(ghostAt() < 0.01, true)
    clear()
end)

t.run()
