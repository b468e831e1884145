local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "?.lua;" .. package.path
local tile = require("tiles").tile

t.case("the older map follows its camera tile by tile, and its objects ease onto it", function()
    local object = Engine.SceneObject("map")
    object:SetActive(false)
    local map = object:AddComponent(CS.LandMap)
    map.landPrefab, map.landPrefabSimple = tile("detailed"), tile("simple")
    map.roundPrefab = Engine.SceneObject("round")
    map.roundPrefab.transform.position = V(0, 4, 0)
    local camera = Engine.SceneObject("camera"):AddComponent(Engine.Camera)
    map.mainCamera = camera
    object:SetActive(true)
    t.frames(1)
    t.equal(CS.LandMap.Ins, map)
    t.equal({map.lands.Length, map.landSimpes.Length, map.rounds.Length}, {9, 12, 4})
    for slot = 0, 8 do t.equal(map.lands[slot].index, slot) end
    t.equal(map.lands[5].transform.position, V(100, 0, 0))
    t.equal(CS.LandMap.GetHeight(V(10, 0, 0)), 8)
    t.equal(CS.LandMap.GetHeight(V(120, 0, -20)), 8)

    -- On the shared edge the camera is in the right-hand tile, which becomes the centre.
    local right = map.lands[5]
    camera.transform.position = V(50, 3, 0)
    t.frames(1)
    t.equal({CS.LandMap.CenterPos, map.lands[4] == right}, {V(100, 0, 0), true})
    t.equal(map.rounds[0].transform.position, V(50, 4, 300))
    t.near(Engine.Shader.GetGlobalVector("_CenterParam"), {x = 100, y = 100, z = 0, w = 8}, 0)

    local rider = Engine.SceneObject("rider")
    rider.transform.position = V(110, 8.5, 0)
    local follower = rider:AddComponent(CS.LandObj)
    follower.speed = 0
    t.frames(1)
    t.near(rider.transform.position.y, 8.25, 1e-4)
    Engine.Object.Destroy(object)
end)

t.run()
