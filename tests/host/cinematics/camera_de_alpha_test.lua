-- options: --headless --screen 64x64
local t = require "testing"
local Engine = CS.Engine

t.case("the alpha cover keeps the colour of its camera's view and makes it opaque", function()
    local object = Engine.SceneObject("eye")
    local camera = object:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 1, g = 0, b = 0, a = 0}
    local target = Engine.RenderTexture(8, 8, 0)
    camera.targetTexture = target
    local read = Engine.Texture2D(8, 8)
    local function centre()
        t.frames(1)
        Engine.RenderTexture.active = target
        read:ReadPixels({x = 0, y = 0, width = 8, height = 8}, 0, 0)
        Engine.RenderTexture.active = nil
        return read:GetPixel(4, 4)
    end
    t.near(centre(), {r = 1, g = 0, b = 0, a = 0}, 0.01, "without the cover")
    local log = t.log(function()
        object:AddComponent(CS.CameraDeAlpha)
        t.near(centre(), {r = 1, g = 0, b = 0, a = 1}, 0.01, "with it")
    end)
    t.equal(log, "")
    camera.targetTexture = nil
    Engine.Object.Destroy(object)
end)

t.case("a shader of another form than \"Morvane/X\" is found in its embedded file, and only by its own name", function()
    t.equal(Engine.Shader.Find("Hidden/Alpha").passCount, 1)
    t.equal(Engine.Shader.Find("Blit"), nil)
end)

t.run()
