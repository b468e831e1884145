-- options: --screen 2400x1080
local t = require "testing"

t.case("an object's width follows the screen's aspect ratio", function()
    local o = CS.Engine.SceneObject("wide")
    o.transform.localScale = CS.Engine.Vector3(1, 2, 3)
    local sync = o:AddComponent(CS.ObjectWidthSync)
    t.frames(1)
    t.near(o.transform.localScale, {x = 1.25, y = 2, z = 3})
    sync:SetScale(2)
    t.near(o.transform.localScale.x, 2.5)
    sync:OnScreenChanged(1280, 720)
    t.near(o.transform.localScale.x, 2)
    CS.Engine.Object.Destroy(o)
end)

t.case("the screen's shape", function()
    t.near(CS.EngineUtil.GetAspectRatio(), 2400 / 1080)
    t.equal(CS.EngineUtil.IsPadResolution(), false)
    CS.ScreenUtil.Init()
    t.equal({CS.ScreenUtil.originWidth, CS.ScreenUtil.originHeight}, {2400, 1080})
end)

t.run()
