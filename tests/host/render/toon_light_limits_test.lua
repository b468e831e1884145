local t = require "testing"
local Engine = CS.Engine
local SceneObject, Shader = Engine.SceneObject, Engine.Shader
local CartoonLight, CartoonGroupLight = CS.Morvane.CartoonLight, CS.Morvane.CartoonGroupLight

local keep, clear = t.keeper()

t.case("a huge slot count from a script sizes no registry, array or loop beyond what they can hold", function()
    -- Set before the registry exists: it is made at its first use, with the count of that moment.
    CartoonLight.maxPropCount = 2147483647
    local root = keep(SceneObject("root"))
    local record = {renderer = nil, rootTransform = root.transform}
    t.equal({CartoonLight.RegisterRenderer(1023, record), CartoonLight.RegisterRenderer(1024, record)}, {true, false},
            "the registry holds at most 1024 slots")
    CartoonLight.UnregisterRenderer(1023, record)

    local object = keep(SceneObject("group"))
    object:SetActive(false)
    local group = object:AddComponent(CartoonGroupLight)
    group.angles = {0}
    group.rotations1 = {{x = 0, y = 90, z = 0}}
    group.locationTrans = root.transform
    group.cameraTrans = keep(SceneObject("eye")).transform
    object:SetActive(true)
    t.equal({group.rotationTweeners.Count, group.curIndex, group.rotation1}, {1024, 0, Engine.Vector3(0, 90, 0)})
    group:UpdateGroupLight(true, true)
    group:SetRenderers()
    t.frames(2)
    t.equal({group.defaultDataList.Count, #Shader.GetGlobalVectorArray("_LightDirArray")}, {1024, 2048})
    Engine.Object.Destroy(object)
    t.frames(1)
    CartoonLight.maxPropCount = 5
    clear()
end)

t.run()
