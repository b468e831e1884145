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

t.run()
