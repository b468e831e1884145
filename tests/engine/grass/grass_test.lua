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

t.run()
