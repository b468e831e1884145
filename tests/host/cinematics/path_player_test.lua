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

--- A path with a player on it, and events of the given classes at the given percents.
local function pathWithEvents(name, x, events)
    local object = Engine.SceneObject(name)
    local path = object:AddComponent(Engine.SplinePath)
    path.interpolation = Engine.SplineInterpolation.Linear
    for index = 0, 3 do
        local point = path:AddPoint(V(x + index, 0, 0))
        point.speed = 4
        point.distance = 5
    end
    local made = {}
    for _, entry in ipairs(events) do
        local marker = path:AddEventPoint(CS.PathEventPoint, entry[1])
        local event = object:AddComponent(entry[2])
        marker.evtList:Add(event)
        made[#made + 1] = event
    end
    return object:AddComponent(CS.PathRigAnim), path, made
end

t.case("a chain of paths hands over its preload events and then every event of each path in turn", function()
    local second, secondPath, secondEvents = pathWithEvents("second", 10, {
        {0.5, CS.CamMLComEvt}, {0.7, CS.ColliderBornEvt}, {1.0, CS.CamMLComEvt}})
    local first, _, firstEvents = pathWithEvents("first", 0, {
        {0.5, CS.CamMLComEvt}, {0.6, CS.MonsterBornEvt}, {1.0, CS.NextPathEvt}})
    firstEvents[3].m_type = 600
    firstEvents[3].m_next = secondPath
    local pivot, roles, camera = Engine.SceneObject("pivot"), Engine.SceneObject("roles"), Engine.SceneObject("camera")
    camera:AddComponent(Engine.Camera)
    first:InitAnimator(pivot.transform, camera.transform, roles.transform, 1)
    t.equal(first.nextPath, second)
    t.equal(first:GetEventCount(), 2)

    local loaded = {}
    first:LoadEventRes(function(self, index, event) loaded[#loaded + 1] = {index, event} end, {})
    t.equal({#loaded, loaded[1][1], loaded[1][2] == firstEvents[2], loaded[2][1], loaded[2][2] == secondEvents[2]},
            {2, 1, true, 100001, true})

    local current = first
    local arrived = {}
    first:SetCallBack({}, function(self, index, event)
        arrived[#arrived + 1] = event
        if event:GetEvtType() == 600 then current = current:PlayNext() end
    end, function() end)
    first:Play()
    for _ = 1, 400 do current:OnUpdate(1 / 30) end
    t.equal(#arrived, 6)
    local expected = {firstEvents[1], firstEvents[2], firstEvents[3], secondEvents[1], secondEvents[2], secondEvents[3]}
    for index, event in ipairs(expected) do t.equal(arrived[index] == event, true, "event " .. index) end
    t.equal(current, second)
end)

t.case("a destroyed player raises at Play", function()
    local object = straightPath(3)
    local rig = object:AddComponent(CS.PathRigAnim)
    Engine.Object.DestroyImmediate(object)
    t.raises("has been destroyed", function() rig:Play() end)
end)

t.run()
