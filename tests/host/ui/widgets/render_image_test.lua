-- options: --headless --screen 320x180
local t = require "testing"
local Engine = CS.Engine

t.case("a scene object shows in a loader while it renders, and only there", function()
    local cameraObject = Engine.SceneObject("viewer")
    local camera = cameraObject:AddComponent(Engine.Camera)
    camera.clearFlags = 2
    camera.backgroundColor = {r = 0, g = 0, b = 1, a = 1}
    local model = Engine.SceneObject("model")
    local child = Engine.SceneObject("part")
    child.transform:SetParent(model.transform)
    local loader = CS.Toolkit.Loader.Create()
    loader:SetSize(64, 32)
    local image = CS.RenderImage(loader, camera, model.transform)
    t.equal({model.layer, child.layer, camera.cullingMask}, {10, 10, 1})
    image:StartRenderTexture()
    t.equal(loader.texture.width, 64)
    t.equal(camera.enabled, false)
    t.frames(2)
    t.equal({model.layer, child.layer}, {10, 10})
    image:EndRenderTexture()
    t.equal(loader.texture, nil)
    t.equal(camera.targetTexture, nil)
end)

--- A picture of one colour, `width` by 40, at (`x`, 20) of the root.
local function picture(colour, x, width)
    local texture = Engine.Texture2D(4, 4)
    for y = 0, 3 do for i = 0, 3 do texture:SetPixel(i, y, colour) end end
    texture:Apply()
    local image = CS.Toolkit.Image()
    image.texture = CS.Toolkit.TextureRegion(texture)
    image:SetXY(x, 20)
    image:SetSize(width, 40)
    return image
end

t.case("a background draws the part of an image under the loader behind the object, tinted by a second", function()
    local cameraObject = Engine.SceneObject("viewer")
    local camera = cameraObject:AddComponent(Engine.Camera)
    camera.clearFlags = 2
    camera.backgroundColor = {r = 0, g = 0, b = 1, a = 1}
    local model = Engine.SceneObject("model")
    local loader = CS.Toolkit.Loader.Create()
    loader:SetXY(100, 20)
    loader:SetSize(80, 40)
    CS.Toolkit.Root.inst:AddChild(loader)
    local image = CS.RenderImage(loader, camera, model.transform)
    -- The red picture reaches from left of the loader to its middle; the second tints it yellow.
    local red = picture({r = 1, g = 0, b = 0, a = 1}, 60, 80)
    local tint = picture({r = 1, g = 1, b = 0, a = 1}, 0, 320)
    image:SetBackGroundWithGobject(red, tint)
    image:StartRenderTexture()
    t.frames(2)
    local function at(x)
        local point = loader:LocalToGlobal({x = x, y = 20})
        local pixel = Engine.ScreenCapture.GetPixel(math.floor(point.x), math.floor(Engine.Screen.height - point.y))
        return {pixel.r, pixel.g, pixel.b}
    end
    t.near(at(20), {1, 0, 0}, 0.05, "the picture under the loader")
    t.near(at(60), {0, 0, 1}, 0.05, "the camera's own background beside it")
    t.equal(model.layer, 10)
    -- Without a first image the quad fills the loader, white times the second.
    image:SetBackground(nil, tint)
    t.frames(2)
    t.near(at(60), {1, 1, 0}, 0.05, "the tint across the whole loader")
    image:EndRenderTexture()
    loader:Dispose()
    Engine.Object.Destroy(cameraObject)
end)

t.run()
