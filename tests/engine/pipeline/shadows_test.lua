-- options: --headless --screen 256x256
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Camera, Light, Primitives, Object = Engine.SceneObject, Engine.Camera, Engine.Light,
    Engine.Primitives, Engine.Object
local ScreenCapture, LightType, LightShadows = Engine.ScreenCapture, Engine.LightType, Engine.LightShadows

Engine.RenderSettings.ambientLight = {r = 0.05, g = 0.05, b = 0.05, a = 1}

local keep, clear = t.keeper()

local function add(a, b, s) return {x = a.x + b.x * s, y = a.y + b.y * s, z = a.z + b.z * s} end
local function brightness(color) return (color.r + color.g + color.b) / 3 end

local function box(position, size)
    local object = keep(Primitives.Create(Engine.PrimitiveType.Cube))
    object.transform.position = position
    object.transform.localScale = size
    return object
end

local function ground(size, x) return box({x = x or 10, y = -0.05, z = 0}, {x = size or 60, y = 0.1, z = size or 60}) end

local function lamp(kind, position, range)
    local object = keep(SceneObject("lamp"))
    object.transform.position = position
    local light = object:AddComponent(Light)
    light.type = kind
    light.range = range or 10
    light.spotAngle = 120
    light.innerSpotAngle = 110
    light.shadows = LightShadows.Hard
    return light
end

local function eye(position, target)
    local object = keep(SceneObject("eye"))
    object.transform.position = position
    object.transform:LookAt(target)
    local camera = object:AddComponent(Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    return camera
end

--- A camera straight above `at`, looking down on a square `size` wide.
local function above(at, size)
    local camera = eye({x = at.x, y = 5, z = at.z}, {x = at.x, y = 0, z = at.z})
    camera.transform.eulerAngles = {x = 90, y = 0, z = 0}
    camera.orthographic = true
    camera.orthographicSize = size / 2
    return camera
end

local function seen(camera, world)
    local p = camera:WorldToScreenPoint(world)
    return brightness(ScreenCapture.GetPixel(math.floor(p.x), math.floor(p.y)))
end

t.case("a point light's shadow falls away from it through every side of its cube", function()
    clear()
    local bulb = lamp(LightType.Point, {x = 0, y = 0, z = 0})
    local receiver = box({x = 0, y = 0, z = 0}, {x = 5, y = 5, z = 0.05})
    local caster = box({x = 0, y = 0, z = 0}, {x = 0.4, y = 0.4, z = 0.4})
    local camera = eye({x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 1})
    local third = 1 / math.sqrt(3)
    -- Along each direction: a receiver facing the light 3 away, a caster half way and off to one side, whose shadow
    -- falls 1.2 to that side; the mirrored spot on the other side is as far from the light and in the open.
    local directions = {
        {{x = 1, y = 0, z = 0}, {x = 0, y = 0, z = 1}}, {{x = -1, y = 0, z = 0}, {x = 0, y = 1, z = 0}},
        {{x = 0, y = 1, z = 0}, {x = 1, y = 0, z = 0}}, {{x = 0, y = -1, z = 0}, {x = 0, y = 0, z = 1}},
        {{x = 0, y = 0, z = 1}, {x = 0, y = 1, z = 0}}, {{x = 0, y = 0, z = -1}, {x = 1, y = 0, z = 0}},
        -- where three sides meet
        {{x = third, y = -third, z = third}, {x = 1 / math.sqrt(2), y = 0, z = -1 / math.sqrt(2)}},
    }
    for _, case in ipairs(directions) do
        local along, side = case[1], case[2]
        local centre = add({x = 0, y = 0, z = 0}, along, 3)
        receiver.transform.position = centre
        receiver.transform:LookAt({x = 0, y = 0, z = 0}, side)
        caster.transform.position = add(add({x = 0, y = 0, z = 0}, along, 1.5), side, 0.6)
        camera.transform.position = add({x = 0, y = 0, z = 0}, side, -1.5)
        camera.transform:LookAt(centre)
        local inside, outside = add(centre, side, 1.2), add(centre, side, -1.2)
        bulb.shadows = LightShadows.None
        t.frames(1)
        local openInside, openOutside = seen(camera, inside), seen(camera, outside)
        bulb.shadows = LightShadows.Hard
        t.frames(1)
        local shaded, lit = seen(camera, inside), seen(camera, outside)
        local name = ("toward %.2f %.2f %.2f: "):format(along.x, along.y, along.z)
        t.equal(openOutside > 0.1 and math.abs(openInside - openOutside) < 0.03, true,
                name .. "lit alike without shadows: " .. openInside .. ", " .. openOutside)
        t.equal(shaded < lit - 0.1 and math.abs(lit - openOutside) < 0.02, true,
                name .. "in the shadow " .. shaded .. ", outside it " .. lit)
    end
    clear()
end)

--- The brightness along the middle row of the screen, and how many of its pixels lie well between its darkest and
--- its brightest.
local function edge()
    local row, low, high = {}, math.huge, -math.huge
    for x = 0, 255 do
        row[#row + 1] = brightness(ScreenCapture.GetPixel(x, 128))
        low, high = math.min(low, row[#row]), math.max(high, row[#row])
    end
    local between = 0
    for _, value in ipairs(row) do
        if value > low + 0.2 * (high - low) and value < high - 0.2 * (high - low) then between = between + 1 end
    end
    return between, high - low
end

t.case("a soft shadow's edge fades across a band where a hard one steps", function()
    clear()
    -- Each light shines down past the edge of a slab 1 above the ground, at x 1; the camera looks down at the edge
    -- of the slab's shadow.
    local cases = {
        {LightType.Directional, {x = 60, y = 90, z = 0}, 1 + math.tan(math.rad(30))},
        {LightType.Spot, {x = 90, y = 0, z = 0}, 1.5},
        {LightType.Point, {x = 90, y = 0, z = 0}, 1.5},
    }
    for _, case in ipairs(cases) do
        local kind, angles, shadowEdge = case[1], case[2], case[3]
        ground()
        box({x = 0, y = 1, z = 0}, {x = 2, y = 0.02, z = 2})
        local light = lamp(kind, {x = 0, y = 3, z = 0})
        light.transform.eulerAngles = angles
        above({x = shadowEdge, y = 0, z = 0}, 0.2)
        local results = {}
        for _, shadows in ipairs({LightShadows.Hard, LightShadows.Soft}) do
            light.shadows = shadows
            t.frames(1)
            local between, contrast = edge()
            results[#results + 1] = between
            t.equal(contrast > 0.2, true, ("light type %d: the edge is in view (%.3f)"):format(kind, contrast))
        end
        t.equal(results[1] == 0 and results[2] >= 3, true,
                ("light type %d: %d pixels between with hard shadows, %d with soft ones"):format(kind, results[1],
                                                                                               results[2]))
        clear()
    end
end)

--- The screen's brightness, pixel by pixel.
local function picture()
    local shot = ScreenCapture.CaptureScreenshotAsTexture()
    local values = {}
    for y = 0, shot.height - 1 do
        for x = 0, shot.width - 1 do values[#values + 1] = brightness(shot:GetPixel(x, y)) end
    end
    Object.DestroyImmediate(shot)
    return values
end

--- The share of the pixels darker in `shaded` than in `open` by more than 0.05.
local function darkened(shaded, open)
    local dark = 0
    for i, value in ipairs(shaded) do
        if value < open[i] - 0.05 then dark = dark + 1 end
    end
    return dark / #shaded
end

t.case("the light's biases trade shadow acne for light leaking under a caster", function()
    clear()
    local cases = {
        {LightType.Directional, {x = 50, y = 30, z = 0}},
        {LightType.Point, {x = 0, y = 0, z = 0}},
    }
    for _, case in ipairs(cases) do
        -- The main light's map is fitted to what the camera sees: a small ground keeps its texels small.
        ground(10, 0)
        local light = lamp(case[1], {x = -2, y = 2, z = 0})
        light.transform.eulerAngles = case[2]
        local camera = above({x = 1, y = 0, z = 0}, 1)
        light.shadows = LightShadows.None
        t.frames(1)
        local unshadowed = picture()
        for _, shadows in ipairs({LightShadows.Hard, LightShadows.Soft}) do
            light.shadows = shadows
            -- Open ground, lit at a slant: without bias it shades itself in speckles.
            light.shadowBias, light.shadowNormalBias = 0, 0
            t.frames(1)
            local acne = darkened(picture(), unshadowed)
            light.shadowBias, light.shadowNormalBias = 1, 1
            t.frames(1)
            local clean = darkened(picture(), unshadowed)
            local name = ("light type %d, shadows %d: "):format(case[1], shadows)
            t.equal(acne > 0.1 and clean == 0, true, name .. "speckled " .. acne .. " without bias, " .. clean .. " with")
            -- A slab 0.05 above the ground shades it, until the depth bias reaches past the gap.
            local slab = box({x = 1, y = 0.06, z = 0}, {x = 1, y = 0.02, z = 1})
            local under = {x = 1, y = 0, z = 0}
            slab:GetComponent(Engine.MeshRenderer).shadowCastingMode = Engine.ShadowCastingMode.ShadowsOnly
            light.shadowBias = 1
            t.frames(1)
            local shaded = seen(camera, under)
            light.shadowBias = 40
            t.frames(1)
            local leaked = seen(camera, under)
            slab:SetActive(false)
            t.frames(1)
            local open = seen(camera, under)
            t.equal(shaded < open - 0.1 and math.abs(leaked - open) < 0.02, true,
                    name .. "under the slab " .. shaded .. ", with a large bias " .. leaked .. ", open " .. open)
            light.shadowBias = 1
            Object.DestroyImmediate(slab)
        end
        clear()
    end
end)

t.case("the four shadowed lights nearest to the camera cast shadows", function()
    clear()
    ground()
    local spots = {}
    for i = 0, 4 do
        local x = i * 6
        lamp(LightType.Point, {x = x, y = 2, z = 0}, 4)
        box({x = x + 0.8, y = 1, z = 0}, {x = 0.5, y = 0.5, z = 0.5})
        -- From the light through the caster to the ground, and as far on the light's other side.
        spots[#spots + 1] = {{x = x + 1.6, y = 0, z = 0}, {x = x - 1.6, y = 0, z = 0}}
    end
    local function shaded(camera)
        local result = {}
        for i, spot in ipairs(spots) do result[i] = seen(camera, spot[1]) < seen(camera, spot[2]) - 0.1 end
        return result
    end
    local camera = eye({x = -10, y = 20, z = -16}, {x = 12, y = 0, z = 0})
    t.frames(1)
    t.equal(shaded(camera), {true, true, true, true, false}, "seen from the first light's end")
    camera.transform.position = {x = 34, y = 20, z = -16}
    camera.transform:LookAt({x = 12, y = 0, z = 0})
    t.frames(1)
    t.equal(shaded(camera), {false, true, true, true, true}, "seen from the last light's end")
    clear()
end)

t.run()
