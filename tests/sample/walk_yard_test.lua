-- content: ../../sample
--- The sample's walking yard: the navigation mesh that the packer baked from its scene, walked round its blocks.
local t = require "testing"
local packed = require "packed"
local Engine = CS.Engine
local V = Engine.Vector3

local root = debug.getinfo(1, "S").source:match("^@(.*)/tests/sample/[^/]*$")
package.path = root .. "/sample/NetFiles/Lua/?.lua;" .. package.path

t.case("the figure walks round the wall's end and reaches each corner of its round", function()
    t.equal(packed.Load("Assets/NetRes/Walk/WalkYard.navmesh", Engine.NavMeshData).polygonCount > 0, true, "baked")
    local walker = require("Walker").new(Engine.SceneObject("yard"))
    local east, legs = -100, 0
    for _ = 1, 1000 do
        walker:Update(0.02)
        local at = walker:Position()
        if math.abs(at.z - 9) < 0.6 then east = math.max(east, at.x) end
        coroutine.yield()
    end
    -- The wall runs along z = 9 from x = 31 to 39.5: the way north goes round its end.
    t.equal(east > 39.5, true, "round the wall's end, at " .. east)
    t.equal(walker.leg >= 3, true, "corners reached: " .. walker.leg - 1)
    walker:Destroy()
    t.equal(Engine.NavMesh.SamplePosition(V(33, 0, 5), 1, Engine.NavMesh.AllAreas), false, "the mesh went with it")
end)

t.run()
