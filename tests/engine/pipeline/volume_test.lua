local t = require "testing"
local Engine = CS.Engine

t.case("a volume's depth of field keeps each value within its range", function()
    local object = Engine.SceneObject("volume")
    local volume = object:AddComponent(Engine.Volume)
    volume.profile = Engine.VolumeProfile()
    local dof = volume.profile:Add(Engine.DepthOfField)
    t.equal(volume.profile:Get(Engine.DepthOfField), dof)
    t.equal(volume.profile:Get(Engine.VolumeComponent), dof)
    for _, case in ipairs {
        {"focusDistance", 0, 0.1}, {"focusDistance", 7, 7}, {"focalLength", 400, 300}, {"focalLength", 0, 1},
        {"aperture", 0.5, 1}, {"aperture", 40, 32}, {"bladeCount", 2, 3}, {"bladeCount", 12, 9},
        {"bladeCurvature", -1, 0}, {"bladeCurvature", 0.5, 0.5}, {"bladeRotation", 200, 180},
        {"bladeRotation", -190, -180},
    } do
        dof[case[1]] = case[2]
        t.near(dof[case[1]], case[3], 1e-5, case[1] .. " = " .. case[2])
    end
    dof.aperture = 0 / 0
    t.equal(dof.aperture, 32, "NaN changes nothing")
    t.raises("volume component", function() volume.profile:Add(Engine.SceneObject) end)
end)

t.run()
