local t = require "testing"
local LayerMask = CS.Engine.LayerMask

t.case("every layer that a track, the home base, the water effects or the shadows use has a number", function()
    for _, name in ipairs {"Center", "Reflect", "WaterFX", "ShadowCaster", "OutlineObjects", "ShadowHide"} do
        t.equal(LayerMask.NameToLayer(name) >= 8, true, name)
    end
    t.equal(LayerMask.LayerToName(11), "Ground", "the ground that curves snap to")
    local log = t.log(function()
        local layers = CS.Morvane.Citadel.CitadelConstData.LayerTypeMask
        t.equal({layers[0], layers[1]}, {LayerMask.NameToLayer("Center"), LayerMask.NameToLayer("Reflect")})
    end)
    t.equal(log, "")
end)

t.run()
