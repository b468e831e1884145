local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

--- A straight path of `count` points a metre apart along x from `x`, with a monster event at each percent given
--- (a number, or {percent, class, code}); its events carry their order as their description.
local function monsterPath(name, x, count, speed, events)
    local object = Engine.SceneObject(name)
    local path = object:AddComponent(Engine.SplinePath)
    path.interpolation = Engine.SplineInterpolation.Linear
    for index = 0, count - 1 do
        path:AddPoint(V(x + index, 0, 0)).speed = speed
    end
    local made = {}
    for number, entry in ipairs(events or {}) do
        if type(entry) == "number" then entry = {entry, CS.MstComEvt, 1001} end
        local marker = path:AddEventPoint(CS.PathEventPoint, entry[1])
        marker.type = 10
        local event = object:AddComponent(entry[2])
        event.m_type = entry[3]
        if entry[2] == CS.MstComEvt then event.m_desc = name .. number end
        marker.evtList:Add(event)
        made[#made + 1] = event
    end
    return object:AddComponent(CS.ObjPathAnim), path, made
end

local function group(anim, log, ended)
    local owner = {}
    anim:LoadEventRes(function() end, owner)
    anim:SetCallBack(function(self, idx, event)
        t.equal(self, owner)
        local code = event:GetEvtType()
        log[#log + 1] = idx .. ":" .. (code == 1200 and code or event.m_desc)
        if code == 1200 then
            self.movers[idx]:PlayNext()
        end
    end, function(self, idx) ended[#ended + 1] = idx end)
    owner.movers = {}
    return owner
end

for _, rate in ipairs {20, 30, 144} do
    t.case("at " .. rate .. " frames a second a monster walks a chain of paths and reports each event once, in order",
        function()
            local b = monsterPath("b", 10, 4, 6, {0.5, 1.0})
            local a, _, links = monsterPath("a", 0, 5, 6, {0.25, {0.75, CS.MstNextPath, 1200}, 0.75, 0.9999, 1.0})
            links[2].m_next = b.gameObject:GetComponent(Engine.SplinePath)
            local after = a.gameObject:AddComponent(CS.MstComEvt)
            after.m_desc = "a2+"
            a.gameObject:GetComponent(Engine.SplinePath).eventPoints[1].evtList:Add(after)
            local camera, roles = Engine.SceneObject("camera"), Engine.SceneObject("roles")
            a:InitAnimator(camera.transform, roles.transform)
            t.equal(a.nextPath, b)
            local log, ended = {}, {}
            local owner = group(a, log, ended)
            local monster = Engine.SceneObject("monster")
            owner.movers[7] = a:AddMove(monster.transform, 7)
            local ticks = 0
            while #ended == 0 and ticks < 10000 do
                a:OnUpdate(1 / rate)
                ticks = ticks + 1
            end
            t.equal(log, {"7:a1", "7:1200", "7:a2+", "7:b1", "7:b2"},
                "what follows the switch on its own point still arrives; the old path's later points do not")
            t.equal(ended, {7})
            t.near(monster.transform.position.x, 13, 0.05)
        end)
end

t.case("the last tick short of the end still hands over the events at the end", function()
    local a = monsterPath("a", 0, 2, 1, {1.0})
    a:InitAnimator(nil, nil)
    local log, ended = {}, {}
    group(a, log, ended)
    local move = a:AddMove(Engine.SceneObject("m").transform, 1)
    a:OnUpdate(0.99995)
    t.equal({#log, #ended}, {0, 0})
    a:OnUpdate(1)
    t.equal({log, ended}, {{"1:a1"}, {1}})
    t.equal(move.m_finish, true)
end)

t.case("a speed below 1 moves at 1, and each facing mode turns the object as it says", function()
    local a, path = monsterPath("a", 0, 3, 0.5)
    path.points[1]._rotation = V(0, 90, 0)
    local camera, roles = Engine.SceneObject("camera"), Engine.SceneObject("roles")
    camera.transform.eulerAngles = V(0, 45, 0)
    roles.transform.position = V(1, 0, 5)
    a:InitAnimator(camera.transform, roles.transform)
    local object = Engine.SceneObject("m")
    local move = a:AddMove(object.transform, 1)
    a:OnUpdate(0.2)
    t.near(move._percentage, 0.2 / 2, 1e-5, "the path time is its length at speed 1")
    t.near(Engine.Vector3.Angle(object.transform.forward, V(1, 0, 0)), 0, 0.1, "mode 10 faces the way")

    local cases = {
        {0, function()
            local yaw = math.rad(90 * move.m_stepCurPer)
            return V(math.sin(yaw), 0, math.cos(yaw))
        end},
        {11, function() return V(-1, 0, 0) end},
        {20, function() return camera.transform.forward end},
        {21, function() return -camera.transform.forward end},
        {30, function() return roles.transform.forward end},
        {40, function() return (roles.transform.position - object.transform.position).normalized end},
        {41, function() return (object.transform.position - roles.transform.position).normalized end},
    }
    for _, case in ipairs(cases) do
        a.forwardType = case[1]
        move:SetPos()
        a:OnUpdate(0.2)
        t.near(Engine.Vector3.Angle(object.transform.forward, case[2]()), 0, 0.5, "mode " .. case[1])
    end
    a.forwardType = 99
    local still = Engine.SceneObject("still")
    still.transform.eulerAngles = V(0, 200, 0)
    a:AddMove(still.transform, 2)
    a:OnUpdate(0.2)
    t.near(still.transform.eulerAngles.y, 200, 1e-3, "mode 99 leaves the facing alone")
    move:SetPos()
    a:OnUpdate(0.2)
    t.near(Engine.Vector3.Angle(object.transform.forward, cases[#cases][2]()), 0, 0.5,
        "an object that had a facing keeps it on a path of mode 99")

    a.forwardType = 40
    move:SetPos()
    move.logicPause = true
    roles.transform.position = V(0, 0, -5)
    local before = move._percentage
    a:OnUpdate(0.2)
    t.equal(move._percentage, before, "a paused object stays")
    t.near(Engine.Vector3.Angle(object.transform.forward, V(0, 0, -1)), 0, 0.5, "but faces the player")
end)

t.case("a chain A to B to A sets each path up once, and a path chained to itself restarts the object", function()
    local a, pathA, aLinks = monsterPath("a", 0, 3, 4, {{0.5, CS.MstNextPath, 1200}})
    local b, pathB, bLinks = monsterPath("b", 10, 3, 4, {{0.5, CS.MstNextPath, 1200}})
    aLinks[1].m_next, bLinks[1].m_next = pathB, pathA
    a:InitAnimator(nil, nil)
    t.equal({a.nextPath, b.nextPath}, {b, a})
    local loads = 0
    a:LoadEventRes(function() loads = loads + 1 end, {})
    t.equal(loads, 0, "no event of these needs loading")
    a:SetCallBack(function() end, function() end)
    t.equal({a.m_hasCbk, b.m_hasCbk}, {true, true})

    local self, _, links = monsterPath("self", 20, 3, 4, {{0.5, CS.MstNextPath, 1200}})
    links[1].m_next = self.gameObject:GetComponent(Engine.SplinePath)
    self:InitAnimator(nil, nil)
    t.equal(self.nextPath, self)
    local log, ended = {}, {}
    local owner = group(self, log, ended)
    local object = Engine.SceneObject("m")
    owner.movers[3] = self:AddMove(object.transform, 3)
    self:OnUpdate(0.3)
    t.equal(log, {"3:1200"})
    t.equal(owner.movers[3].m_isNext, true)
    t.near(object.transform.position.x, 20, 1e-4, "back at the start")
end)

t.case("a destroyed object, an error in an event and a restart leave the path going", function()
    local a = monsterPath("a", 0, 3, 10, {0.2, 0.6})
    a:InitAnimator(nil, nil)
    local seen, ended = {}, {}
    local movers = {}
    a:LoadEventRes(function() end, {})
    a:SetCallBack(function(_, idx, event)
        seen[#seen + 1] = idx .. ":" .. event.m_desc
        if idx == 1 then error("the script failed") end
        if idx == 2 and event.m_desc == "a1" then movers[2]:SetPos() end
    end, function(_, idx) ended[#ended + 1] = idx end)
    local first, second, third = Engine.SceneObject("1"), Engine.SceneObject("2"), Engine.SceneObject("3")
    movers[1] = a:AddMove(first.transform, 1)
    movers[2] = a:AddMove(second.transform, 2)
    movers[3] = a:AddMove(third.transform, 3)
    Engine.Object.Destroy(third)
    t.log(function()
        for _ = 1, 40 do a:OnUpdate(0.05) end
    end)
    table.sort(ended)
    t.equal(ended, {1, 2, 3}, "each finishes, the destroyed one too")
    t.equal(#seen >= 6, true)
end)

t.run()
