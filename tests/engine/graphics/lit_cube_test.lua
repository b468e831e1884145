-- options: --headless --screen 96x64
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Camera, Light, Primitives = Engine.SceneObject, Engine.Camera, Engine.Light, Engine.Primitives
local ScreenCapture, GraphicsDevice = Engine.ScreenCapture, Engine.GraphicsDevice

local function brightness(color) return (color.r + color.g + color.b) / 3 end

t.case("a lit cube shows its lit and its shaded faces against the background", function()
    t.equal(GraphicsDevice.isAvailable, true)

    local eye = SceneObject("eye")
    eye.transform.position = {x = 0, y = 0, z = -4}
    local camera = eye:AddComponent(Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0.5, a = 1}
    local sun = SceneObject("sun")
    sun.transform.eulerAngles = {x = 0, y = 60, z = 0}
    local light = sun:AddComponent(Light)
    light.type = Engine.LightType.Directional
    Engine.RenderSettings.ambientLight = {r = 0.1, g = 0.1, b = 0.1, a = 1}

    local cube = Primitives.Create(Engine.PrimitiveType.Cube)
    cube.transform.eulerAngles = {x = 0, y = 45, z = 0}
    local material = cube:GetComponent(Engine.MeshRenderer).material
    material.color = {r = 1, g = 0.5, b = 0.25, a = 1}
    t.frames(2)

    local background = ScreenCapture.GetPixel(2, 2)
    t.near(background, {r = 0, g = 0, b = 0.5, a = 1}, 0.01, "the clear colour")
    -- The cube's left face turns toward a light that shines to the right, the right face away from it.
    local left, right = ScreenCapture.GetPixel(40, 32), ScreenCapture.GetPixel(56, 32)
    t.equal(brightness(left) > brightness(right) + 0.15, true, "lit " .. tostring(left) .. ", shaded " .. tostring(right))
    t.equal(left.r > left.g and left.g > left.b, true, "the material's colour: " .. tostring(left))
    t.equal(brightness(right) > 0.02, true, "the ambient light reaches the shaded face")

    local shot = ScreenCapture.CaptureScreenshotAsTexture()
    t.equal({shot.width, shot.height}, {96, 64})
    t.near(shot:GetPixel(40, 32), {r = left.r, g = left.g, b = left.b, a = 1}, 1e-6)

    ScreenCapture.CaptureScreenshot("cube.png")
    local file = assert(io.open(Engine.Application.persistentDataPath .. "/cube.png", "rb"))
    local saved = Engine.Texture2D(1, 1)
    t.equal(saved:LoadImage(file:read("a")), true)
    file:close()
    t.near(saved:GetPixel(40, 32), {r = left.r, g = left.g, b = left.b, a = 1}, 1e-6, "the saved screenshot")
    Engine.Object.DestroyImmediate(saved)

    -- What the frame made for itself goes with the objects; what stays is shared (programs, built-in meshes).
    local settled = GraphicsDevice.liveObjects
    local own = cube:GetComponent(Engine.MeshFilter).mesh
    local pattern = Engine.Texture2D(8, 8)
    material.mainTexture = pattern
    local target = Engine.RenderTexture(32, 32, 24)
    local second = SceneObject("second eye")
    second.transform.position = {x = 0, y = 0, z = -4}
    second:AddComponent(Camera).targetTexture = target
    t.frames(2)
    t.equal(GraphicsDevice.liveObjects > settled, true, "the mesh, texture and target are on the device")
    for _, object in ipairs({second, target, pattern, own}) do Engine.Object.DestroyImmediate(object) end
    t.frames(1)
    t.equal(GraphicsDevice.liveObjects, settled)

    Engine.Object.DestroyImmediate(cube)
    t.frames(1)
    t.near(ScreenCapture.GetPixel(48, 32), {r = 0, g = 0, b = 0.5, a = 1}, 0.01, "nothing left where the cube was")
    Engine.Object.DestroyImmediate(eye)
    Engine.Object.DestroyImmediate(sun)
end)

t.case("a point light lights what lies in its range", function()
    local eye = SceneObject("eye")
    eye.transform.position = {x = 0, y = 4, z = -6}
    eye.transform.eulerAngles = {x = 35, y = 0, z = 0}
    local camera = eye:AddComponent(Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    local ground = Primitives.Create(Engine.PrimitiveType.Plane)
    local bulb = SceneObject("bulb")
    bulb.transform.position = {x = 3, y = 0.5, z = 0}
    local point = bulb:AddComponent(Light)
    point.type = Engine.LightType.Point
    point.range = 2
    local function at(world)
        local p = camera:WorldToScreenPoint(world)
        return ScreenCapture.GetPixel(math.floor(p.x), math.floor(p.y))
    end
    t.frames(2)
    local near, far = at({x = 3, y = 0, z = 0}), at({x = -3, y = 0, z = 0})
    t.equal(brightness(near) > brightness(far) + 0.2, true, "near " .. tostring(near) .. ", far " .. tostring(far))
    point.enabled = false
    t.frames(1)
    t.near(at({x = 3, y = 0, z = 0}), {r = far.r, g = far.g, b = far.b, a = 1}, 0.02, "dark once it is off")
    for _, object in ipairs({eye, ground, bulb}) do Engine.Object.DestroyImmediate(object) end
end)

t.case("a cube casts its shadow on the ground, away from the light", function()
    local eye = SceneObject("eye")
    eye.transform.position = {x = 0, y = 10, z = 0}
    eye.transform.eulerAngles = {x = 90, y = 0, z = 0}
    local camera = eye:AddComponent(Camera)
    local sun = SceneObject("sun")
    sun.transform.eulerAngles = {x = 50, y = 90, z = 0}
    local light = sun:AddComponent(Light)
    light.type = Engine.LightType.Directional
    light.shadows = Engine.LightShadows.Soft
    local ground = Primitives.Create(Engine.PrimitiveType.Plane)
    local cube = Primitives.Create(Engine.PrimitiveType.Cube)
    cube.transform.position = {x = 0, y = 1.5, z = 0}
    local function at(world)
        local p = camera:WorldToScreenPoint(world)
        return ScreenCapture.GetPixel(math.floor(p.x), math.floor(p.y))
    end
    t.frames(2)
    -- The light shines toward +x and down at 50 degrees: the cube, 1 to 2 above the ground, shades x from 0.34 to 2.2.
    local shade, sunny, top = at({x = 1.3, y = 0, z = 0}), at({x = -2, y = 0, z = 0}), at({x = 0, y = 2, z = 0})
    t.equal(brightness(sunny) > brightness(shade) + 0.3, true, "in the shadow " .. tostring(shade) .. ", in the sun " ..
            tostring(sunny))
    t.near(top, {r = sunny.r, g = sunny.g, b = sunny.b, a = 1}, 0.05, "the cube's top is not in its own shadow")
    ScreenCapture.CaptureScreenshot("shadow.png")
    light.shadows = Engine.LightShadows.None
    t.frames(1)
    t.near(at({x = 1.3, y = 0, z = 0}), {r = sunny.r, g = sunny.g, b = sunny.b, a = 1}, 0.02, "no shadow without one")
    for _, object in ipairs({eye, sun, ground, cube}) do Engine.Object.DestroyImmediate(object) end
end)

t.case("a spot light's shadow falls on the ground behind the cube and nowhere else", function()
    local eye = SceneObject("eye")
    eye.transform.position = {x = 0, y = 10, z = 0}
    eye.transform.eulerAngles = {x = 90, y = 0, z = 0}
    local camera = eye:AddComponent(Camera)
    Engine.RenderSettings.ambientLight = {r = 0.05, g = 0.05, b = 0.05, a = 1}
    local lamp = SceneObject("lamp")
    lamp.transform.position = {x = -3, y = 4, z = 0}
    lamp.transform:LookAt({x = 1.5, y = 0, z = 0})
    local spot = lamp:AddComponent(Light)
    spot.type = Engine.LightType.Spot
    spot.spotAngle = 100
    spot.innerSpotAngle = 90
    spot.range = 15
    spot.intensity = 3
    local ground = Primitives.Create(Engine.PrimitiveType.Plane)
    local cube = Primitives.Create(Engine.PrimitiveType.Cube)
    cube.transform.position = {x = 0, y = 1.5, z = 0}
    local function at(x, z)
        local p = camera:WorldToScreenPoint({x = x, y = 0, z = z})
        return brightness(ScreenCapture.GetPixel(math.floor(p.x), math.floor(p.y)))
    end
    -- From the lamp, the cube (1 to 2 above the ground) hides the ground from x 0.4 to 4 along z = 0.
    local points = {{2.5, 0}, {1.2, 0}, {-1.5, 0}, {2.5, 2.5}, {-2, -2}, {4.5, 0}}
    local function sample()
        local values = {}
        for i, point in ipairs(points) do values[i] = at(point[1], point[2]) end
        return values
    end
    t.frames(2)
    local open = sample()
    spot.shadows = Engine.LightShadows.Hard
    t.frames(2)
    local shaded = sample()
    ScreenCapture.CaptureScreenshot("spot_shadow.png")
    for i = 1, 2 do
        t.equal(open[i] > 0.2 and shaded[i] < 0.1, true,
                "in the shadow at x " .. points[i][1] .. ": " .. open[i] .. " without, " .. shaded[i] .. " with")
    end
    for i = 3, #points do
        t.equal(math.abs(open[i] - shaded[i]) < 0.02 and open[i] > 0.1, true,
                "lit at " .. points[i][1] .. ", " .. points[i][2] .. ": " .. open[i] .. ", " .. shaded[i])
    end
    spot.shadowStrength = 0.5
    t.frames(1)
    local half = at(2.5, 0)
    t.equal(half > shaded[1] + 0.05 and half < open[1] - 0.05, true, "half as strong: " .. half)
    for _, object in ipairs({eye, lamp, ground, cube}) do Engine.Object.DestroyImmediate(object) end
end)

t.run()
