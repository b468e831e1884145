local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

--- A straight path through `count` points a metre apart, with a main-line event point at each percent given.
local function straightPath(count, percents)
    local object = Engine.SceneObject("path")
    local path = object:AddComponent(Engine.SplinePath)
    path.interpolation = Engine.SplineInterpolation.Linear
    for index = 0, count - 1 do
        local point = path:AddPoint(V(index, 0, 0))
        point.speed = 4
        point.distance = 5
    end
    for number, percent in ipairs(percents or {}) do
        local marker = path:AddEventPoint(CS.PathEventPoint, percent)
        local event = object:AddComponent(CS.CamMLComEvt)
        event.m_desc = tostring(number)
        marker.evtList:Add(event)
    end
    return object, path
end

t.case("every control point gets a share that grows along the path, and the last one gets 1", function()
    local _, path = straightPath(151)
    path:InitPoints()
    local previous = -1
    for index = 0, 150 do
        local share = path.points[index].pathPercentage
        t.near(share, index / 150, 0.011, "point " .. index)
        t.equal(share >= previous, true, "point " .. index .. " after the one before")
        previous = share
    end
    t.equal(path.points[150].pathPercentage, 1)
    t.near(path.points[150].lifetime, 150 / 4, 1e-3)
end)

for _, rate in ipairs {20, 30, 144} do
    t.case("at " .. rate .. " frames a second every event arrives once, in order, the last at the very end",
        function()
            local object = straightPath(4, {0.9, 0.1, 0.5, 1.0})
            local pivot, roles = Engine.SceneObject("pivot"), Engine.SceneObject("roles")
            local camera = Engine.SceneObject("camera")
            camera:AddComponent(Engine.Camera)
            camera.transform:SetParent(pivot.transform)
            local rig = object:AddComponent(CS.PathRigAnim)
            rig:InitAnimator(pivot.transform, camera.transform, roles.transform, 1)
            local arrived = {}
            local owner = {}
            rig:SetCallBack(owner, function(self, index, event)
                t.equal(self, owner)
                t.equal(index, 1)
                arrived[#arrived + 1] = event.m_desc
            end, function() end)
            rig:Play()
            local ticks = 0
            while rig.isPlaying and ticks < 10000 do
                rig:OnUpdate(1 / rate)
                ticks = ticks + 1
            end
            t.equal(arrived, {"2", "3", "1", "4"})
            t.near(pivot.transform.position.x, 3, 0.05)
        end)
end

t.run()
