local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

package.path = debug.getinfo(1, "S").source:match("^@(.*/)") .. "../land/?.lua;" .. package.path
local tiles = require "tiles"

--- A map whose templates are its first children; the detailed one has a renderer.
local function cloudMap(name)
    local object = Engine.SceneObject(name)
    object:SetActive(false)
    local detailed = Engine.SceneObject("cloud")
    detailed.transform:SetParent(object.transform, false)
    detailed:AddComponent(Engine.MeshRenderer).sharedMaterial = tiles.material()
    local simple = Engine.SceneObject("cloudSimple")
    simple.transform:SetParent(object.transform, false)
    Engine.SceneObject("round").transform:SetParent(object.transform, false)
    local map = object:AddComponent(CS.CloudMap)
    map.cloudPrefab, map.cloudPrefabSimple = detailed, simple
    object:SetActive(true)
    return map
end

local function places(list)
    local found = {}
    for index = 0, #list - 1 do
        local p = list[index].transform.position
        found[#found + 1] = ("%g,%g,%g"):format(p.x, p.y, p.z)
    end
    table.sort(found)
    return found
end

local function grid(side, y, skipInner)
    local expected = {}
    for x = -side, side, 200 do
        for z = -side, side, 200 do
            if not (skipInner and math.abs(x) <= 200 and math.abs(z) <= 200) then
                expected[#expected + 1] = ("%g,%g,%g"):format(x, y, z)
            end
        end
    end
    table.sort(expected)
    return expected
end

t.case("the field lies around the followed object's tile and shifts a whole tile when it crosses", function()
    local map = cloudMap("clouds")
    t.equal(CS.CloudMap.Instance, map)
    t.equal(map.runtimeMaterial, map.cloudPrefab:GetComponent(Engine.MeshRenderer).sharedMaterial)
    t.equal({#map.clouds, #map.cloudSimples, map.clouds[0] == map.cloudPrefab}, {9, 40, true})
    t.equal(places(map.clouds), grid(200, -15))
    t.equal(places(map.cloudSimples), grid(600, -16, true))
    t.equal(map.clouds[4].transform.position, V(0, -15, 0), "the centre tile")

    local plane = Engine.SceneObject("plane")
    map.MoveTrans = plane.transform
    plane.transform.position = V(99.9, 40, 0)
    t.frames(1)
    t.equal(map.centerPos, V(0, -15, 0))
    t.equal(map.roundTrans.position, V(99.9, 40, 0))
    plane.transform.position = V(100, 40, 0)
    t.frames(1)
    t.equal(map.centerPos, V(200, -15, 0))
    t.equal(map.clouds[4].transform.position, V(200, -15, 0))
    t.equal(map.cloudSimples[0].transform.position, V(800, -16, 600))
    plane.transform.position = V(600, 40, 0)
    t.frames(1)
    t.equal(map.centerPos, V(200, -15, 0), "beyond the detailed tiles the field stays")

    local second = cloudMap("more clouds")
    t.equal(CS.CloudMap.Instance, map, "the first stays the instance")
    Engine.Object.Destroy(map.gameObject)
    t.frames(1)
    t.equal(CS.CloudMap.Instance, nil)
    Engine.Object.Destroy(second.gameObject)
    Engine.Object.Destroy(plane)

    local bare = Engine.SceneObject("bare")
    t.contains(t.log(function() bare:AddComponent(CS.CloudMap) end), "空战云子级获取失败")
    t.equal(bare:GetComponent(CS.CloudMap).runtimeMaterial, nil)
    Engine.Object.Destroy(bare)
end)

t.case("cloud materials scroll by time and by the camera's motion", function()
    local camera = Engine.SceneObject("camera")
    camera.tag = "MainCamera"
    camera:AddComponent(Engine.Camera)
    camera.transform.position = V(4, 30, 2)
    local sky = Engine.SceneObject("sky")
    local material = tiles.material()
    material:SetTextureScale("_MainTex", {x = 2, y = 1})
    sky:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    local handle = sky:AddComponent(CS.MeshCloudHandle)
    handle.OffsetMaxMin = 1
    handle.MeshCloudPosOffset = V(0, -5, 0)
    t.frames(2)
    t.near(material:GetVector("_UVOffset"), {x = -4, y = 0, z = -1, w = 0}, 1e-5, "the whole way from the origin")
    t.equal(sky.transform.position, V(4, -5, 2))
    camera.transform.position = V(6, 30, 6)
    t.frames(1)
    t.near(material:GetVector("_UVOffset"), {x = -6, y = 0, z = -3, w = 0}, 1e-5, "z goes half as far")

    local mover = Engine.SceneObject("mover")
    mover:AddComponent(Engine.MeshRenderer).sharedMaterial = tiles.material()
    local scroll = mover:AddComponent(CS.CloudAutoMove)
    scroll.Speed = {x = 1, y = 0.5}
    t.frames(2)
    local own = mover:GetComponent(Engine.MeshRenderer).sharedMaterial
    local before = own:GetTextureOffset("_NoiseMoveMap")
    t.frames(10)
    t.near(own:GetTextureOffset("_NoiseMoveMap"), {x = before.x + 0.2, y = before.y + 0.1}, 1e-4)
    for _, o in ipairs {camera, sky, mover} do Engine.Object.Destroy(o) end
end)

t.run()
