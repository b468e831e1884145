local t = require "testing"
local Engine = CS.Engine

t.case("the grass kernels and the grass shader are built in", function()
    for path, kernel in pairs {["Grass/Instantiation"] = "Instantiate", ["Grass/Update"] = "Update",
                               ["Grass/OffsetTransforms"] = "OffsetTransforms", ["Grass/Culling"] = "Cull"} do
        local shader = Engine.Resources.Load(path)
        t.equal(shader ~= nil and shader:HasKernel(kernel), true, path)
    end
    local grass = Engine.Shader.Find("Morvane/Grass")
    t.equal({grass.passCount, grass.renderQueue}, {2, 2450})
end)

t.case("the default noise textures are the built-in ones", function()
    local settings = Engine.TerrainSettings()
    settings:LoadDefaultTextures()
    for _, case in ipairs {{"healthyDryNoiseTexture", "Grass/HealthyDryNoise"}, {"windWaveNoiseTexture", "Grass/WindWaveNoise"}} do
        local texture = settings[case[1]]
        t.equal(texture ~= nil and texture == Engine.Resources.Load(case[2], Engine.Texture2D), true, case[1])
        t.equal({texture.width, texture.height}, {64, 64}, case[1])
    end
end)

t.run()
