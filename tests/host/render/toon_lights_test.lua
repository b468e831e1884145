-- options: --headless --screen 32x32
-- content: ../../../sample
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Primitives, Shader, ScreenCapture = Engine.SceneObject, Engine.Primitives, Engine.Shader,
    Engine.ScreenCapture
local CartoonLight, CartoonGroupLight = CS.Morvane.CartoonLight, CS.Morvane.CartoonGroupLight

local keep, clear = t.keeper()

--- A character root with one cube renderer below it, whose material starts with sentinel numbers.
local function character(name)
    local root = keep(SceneObject(name))
    local body = Primitives.Create(Engine.PrimitiveType.Cube)
    body.name = name .. "_body"
    body.transform:SetParent(root.transform, false)
    local renderer = body:GetComponent(Engine.MeshRenderer)
    local material = renderer.material
    material:SetFloat("_LightDirPropIndex", -7)
    material:SetFloat("_LightDirGroupIndex", -7)
    return {renderer = renderer, rootTransform = root.transform, sharedTempMaterial = false}, material
end

local function v4(v) return {v.x, v.y, v.z, v.w} end

local function numbers(material)
    return {material:GetFloat("_LightDirPropIndex"), material:GetFloat("_LightDirGroupIndex")}
end

--- A light on a new object, enabled when `on`.
local function light(kind, name, on, setup)
    local object = keep(SceneObject(name))
    object:SetActive(false)
    local component = object:AddComponent(kind)
    if setup then setup(component) end
    object:SetActive(on ~= false)
    return component
end

t.case("the registry takes a record once a slot, and the current light writes the numbers", function()
    local a, first = character("a")
    local b, second = character("b")
    t.equal({CartoonLight.RegisterRenderer(0, a), CartoonLight.RegisterRenderer(0, a),
             CartoonLight.RegisterRenderer(0, {renderer = a.renderer, rootTransform = a.rootTransform,
                                               sharedTempMaterial = true}),
             CartoonLight.RegisterRenderer(5, a), CartoonLight.RegisterRenderer(-1, a)},
            {true, false, false, false, false}, "an equal record, even with another flag, is there already")
    t.equal(numbers(first), {-7, -7}, "no light, nothing written")
    t.equal({CartoonLight.RegisterRenderer(1, b), CartoonLight.RegisterRenderer(3, b)}, {true, true})

    local lightA = light(CartoonLight, "A")
    t.equal({CartoonLight.ins, CartoonLight.insList.Count}, {lightA, 1})
    t.equal({numbers(first), numbers(second), Shader.GetGlobalFloat("_LightDirPropCount")}, {{0, 0}, {3, 0}, 5},
            "enabling writes every record; a renderer in two slots keeps the one written last")

    local lightB = light(CartoonGroupLight, "B", true, function(l) l.locationTrans = b.rootTransform end)
    t.equal({CartoonLight.ins, numbers(second), numbers(first)}, {lightB, {3, 1}, {0, 0}},
            "the renderers of the location read the current group")
    lightB.enabled = false
    t.equal({CartoonLight.ins, numbers(second)}, {lightA, {3, 0}}, "A again, with its own location")

    local c, third = character("c")
    t.equal({CartoonLight.RegisterRenderer(2, c), numbers(third)}, {true, {2, 0}}, "written at once")
    t.equal(CartoonLight.UnregisterRenderer(2, c), true)
    t.equal({CartoonLight.UnregisterRenderer(2, c), numbers(third)}, {false, {2, 0}}, "left as they are")

    local published = Shader.GetGlobalVectorArray("_LightDirArray")
    lightA.enabled = false
    t.equal({CartoonLight.ins, #Shader.GetGlobalVectorArray("_LightDirArray")}, {nil, 10})
    t.equal(Shader.GetGlobalVectorArray("_LightDirArray")[0], published[0], "the last array stays")

    -- A destroyed renderer is warned about and skipped; a destroyed light is never made current.
    Engine.Object.DestroyImmediate(c.renderer.gameObject)
    CartoonLight.RegisterRenderer(4, c)
    local logged = t.log(function() light(CartoonLight, "D") end)
    t.contains(logged, "light设置时 renderer 为null")
    for slot = 0, 4 do
        for _, record in ipairs({a, b, c}) do CartoonLight.UnregisterRenderer(slot, record) end
    end
    clear()
    t.equal(CartoonLight.ins, nil)
end)

t.case("the published directions turn with the slots' rotations and the light", function()
    local plain = light(CartoonLight, "plain", true, function(l)
        l.rotation1 = {x = 0, y = 90, z = 0}
        l.rotation2 = {x = 90, y = 0, z = 0}
    end)
    t.frames(1)
    local array = Shader.GetGlobalVectorArray("_LightDirArray")
    t.near({v4(array[0]), v4(array[1]), v4(array[5]), v4(array[6])},
           {{-1, 0, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}}, 1e-5,
           "a plain light publishes the same directions twice")
    plain.transform.eulerAngles = {x = 0, y = 180, z = 0}
    t.frames(1)
    t.near(v4(Shader.GetGlobalVectorArray("_LightDirArray")[0]), {1, 0, 0, 0}, 1e-5, "and turns with it")
    t.equal({plain:GetRotation(7), plain:GetColor(-1)}, {Engine.Vector3(0, 0, 0), Engine.Color(0, 0, 0, 0)})
    plain:SetRenderers()
    t.equal({plain.dataList.Count, plain.defaultDataList.Count}, {5, 5})
    t.near(v4(plain.dataList[1].direction), {0, 1, 0, 0}, 1e-5, "the per-material path's directions")
    clear()
end)

t.case("a group light picks its group by the camera's yaw against the location's", function()
    local location, eye = keep(SceneObject("location")), keep(SceneObject("camera"))
    local group = light(CartoonGroupLight, "group", false)
    group.angles = {-30, 400}
    group:ReValidAngles()
    t.equal({group.angles[0], group.angles[1]}, {40, 330}, "into 0 to 360, then sorted")
    group.angles = {720, -360, 1e10, math.huge, 0 / 0, 360}
    group:ReValidAngles()
    local valid = {}
    for i = 0, 5 do valid[i + 1] = group.angles[i] end
    t.near(valid, {0, 0, 0, 280, 360, 360}, 1e-3, "huge and endless angles end, a multiple of 360 gives 360")
    t.equal({group:WrapAngle(math.huge), group:WrapAngle(-math.huge), group:WrapAngle(0 / 0), group:WrapAngle(-90),
             group:WrapAngle(720)}, {0, 0, 0, 270, 0})
    t.near(group:WrapAngle(1e10), 1e10 % 360, 1e-2)

    group.angles = {30, 150, 270}
    group.rotations1 = {{x = 0, y = 0, z = 0}, {x = 0, y = 90, z = 0}, {x = 0, y = 180, z = 0}}
    group.rotations2 = {{x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}}
    group.easeDuration = 0.1
    group.gameObject:SetActive(true)
    t.equal(group.curIndex, -1, "no location: no group, and the rotations stay")
    group.cameraTrans = eye.transform
    local probe = keep(SceneObject("probe"))
    group.locationTrans = probe.transform
    for _, case in ipairs({{10, 2}, {30, 0}, {200, 1}, {300, 2}}) do
        probe.transform.eulerAngles = {x = 0, y = case[1], z = 0}
        t.equal(group:CalculateCurIndex(), case[2], "delta " .. case[1])
    end
    location.transform.eulerAngles = {x = 0, y = 200, z = 0}
    group.locationTrans = location.transform
    t.equal({group.curIndex, group.rotation1}, {1, Engine.Vector3(0, 90, 0)}, "set at once when the location is set")

    t.frames(1)
    location.transform.eulerAngles = {x = 0, y = 300, z = 0}
    t.frames(1)
    t.equal({group.curIndex, group.rotationTweeners[0] ~= nil}, {2, true}, "a change of group tweens")
    t.wait(function() return group.rotationTweeners[0] == nil end, "the tween completes")
    t.frames(1)
    t.near(Engine.Quaternion.Angle(Engine.Quaternion.Euler(group.rotation1), Engine.Quaternion.Euler(0, 180, 0)), 0,
           0.05)
    local array = Shader.GetGlobalVectorArray("_LightDirArray")
    t.near({v4(array[0]), v4(array[5])}, {{0, 0, -1, 0}, {0, 0, 1, 0}}, 1e-3,
           "the default half from group 0, the current half from the tween")

    group.rotation1 = {x = 0, y = 45, z = 0}
    group:UpdateGroupLight(false, true)
    t.equal(group.rotation1, Engine.Vector3(0, 180, 0), "forced, the group is applied again at once")
    t.equal(CartoonGroupLight.ins, group)
    clear()
end)

t.case("a toon character is lit by its group's light and changes with the current light", function()
    local toon = require("packed").Load("Assets/NetRes/Shaders/Characters/ToonLit.shader", Shader)

    local eye = keep(SceneObject("eye"))
    eye.transform.position = {x = 0, y = 0, z = -4}
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    local root = keep(SceneObject("hero"))
    local body = Primitives.Create(Engine.PrimitiveType.Sphere)
    body.transform:SetParent(root.transform, false)
    body.transform.localScale = {x = 3, y = 3, z = 3}
    local renderer = body:GetComponent(Engine.MeshRenderer)
    renderer.sharedMaterial = keep(Engine.Material(toon))
    CartoonLight.RegisterRenderer(0, {renderer = renderer, rootTransform = root.transform})

    local function sides()
        return {ScreenCapture.GetPixel(6, 16).r, ScreenCapture.GetPixel(26, 16).r}
    end
    -- From the left: the left of the sphere is lit, the right shaded.
    local left = light(CartoonLight, "from the left", true, function(l) l.rotation1 = {x = 0, y = 90, z = 0} end)
    t.frames(2)
    local lit = sides()
    t.equal(lit[1] > lit[2] + 0.2, true, "lit from the left: " .. lit[1] .. ", " .. lit[2])
    ScreenCapture.CaptureScreenshot("toon_left.png")

    -- The group light lights its location's renderers by the current group, here the second (the location is turned
    -- half round from the camera): from the right, where group 0 would light from the left.
    root.transform.eulerAngles = {x = 0, y = 180, z = 0}
    local group = light(CartoonGroupLight, "group", true, function(l)
        l.angles = {0, 180}
        l.rotations1 = {{x = 0, y = 90, z = 0}, {x = 0, y = -90, z = 0}}
        l.cameraTrans = eye.transform
        l.locationTrans = root.transform
    end)
    t.frames(2)
    t.equal(group.curIndex, 1)
    local flipped = sides()
    t.equal(flipped[2] > flipped[1] + 0.2, true, "lit from the right: " .. flipped[1] .. ", " .. flipped[2])
    ScreenCapture.CaptureScreenshot("toon_right.png")
    group.enabled = false
    t.frames(1)
    t.near(sides(), lit, 0.02, "back to the first light")
    CartoonLight.UnregisterRenderer(0, {renderer = renderer, rootTransform = root.transform})
    clear()
end)

t.run()
