-- options: --headless --screen 16x16
local t = require "testing"
local Engine = CS.Engine

t.case("a projector warns once for each of its layers that the settings do not declare", function()
    local warning = 'the layer "%s" is not declared in the setting "layers"'
    local function place()
        local holder = Engine.SceneObject("shadow")
        holder:AddComponent(Engine.Projector)
        holder:AddComponent(CS.ShadowProjector)
        Engine.Object.DestroyImmediate(holder)
    end
    local first = t.log(place)
    for _, layer in ipairs({"ShadowCaster", "OutlineObjects", "ShadowHide"}) do
        t.contains(first, warning:format(layer))
    end
    t.equal(t.log(place), "")
end)

t.run()
