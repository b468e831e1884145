-- A battle that the staging tests fight on a sea or on grassy land: every kind of track flies from the enemy to the
-- player, hits reach the scripts through the colliders, and the camera rides a chain of two paths.
local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
local stage = {}

local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local world = here .. "../../../../sample/Resources/World/"

function stage.shader(name)
    local file = assert(io.open(world .. name .. ".shader"))
    local source = file:read("a")
    file:close()
    return Engine.Shader.FromSource(source, name .. ".shader")
end

function stage.object(name, position, parent)
    local o = Engine.SceneObject(name)
    if parent then o.transform:SetParent(parent, false) end
    if position then o.transform.position = position end
    return o
end

--- A ball that the player's collider hears of.
local function ball(name, color)
    local o = Engine.Primitives.Create(Engine.PrimitiveType.Sphere)
    o.name = name
    o.transform.localScale = V(1.5, 1.5, 1.5)
    o:GetComponent(Engine.MeshRenderer).material.color = color
    CS.FightCollider.AddCollider(o, {name = name}, "FightObj2", false)
    return o
end

function stage.scene()
    CS.NativeEnvTime.GenerateEnvEngine(false)
    local sun = stage.object("sun"):AddComponent(Engine.Light)
    sun.type = Engine.LightType.Directional
    sun.transform.eulerAngles = V(40, 30, 0)
    sun.intensity = 1.3
    local pivot = stage.object("pivot")
    local camera = stage.object("Main Camera", nil, pivot.transform)
    camera.tag = "MainCamera"
    local lens = camera:AddComponent(Engine.Camera)
    lens.farClipPlane = 3000
    return {pivot = pivot, camera = camera, roles = stage.object("roles")}
end

--- Two paths that pass the battle from the side, the first chaining to the second at its end.
local function paths(rig)
    local function path(name, from, to, percents)
        local object = stage.object(name)
        local spline = object:AddComponent(Engine.SplinePath)
        spline.interpolation = Engine.SplineInterpolation.Linear
        for index = 0, 3 do
            local point = spline:AddPoint(V.Lerp(from, to, index / 3))
            point.speed = 12
            point.distance = 30
            point._rotation = V(20, 90, 0)
        end
        local events = {}
        for _, entry in ipairs(percents) do
            local marker = spline:AddEventPoint(CS.PathEventPoint, entry[1])
            local event = object:AddComponent(entry[2])
            marker.evtList:Add(event)
            events[#events + 1] = event
        end
        return object:AddComponent(CS.PathRigAnim), spline, events
    end
    local second, secondSpline, secondEvents = path("second", V(-10, 8, 30), V(-10, 8, 60),
                                                     {{0.3, CS.CamMLComEvt}, {1.0, CS.CamPathFinishEvt}})
    local first, _, firstEvents = path("first", V(-10, 8, -10), V(-10, 8, 30),
                                       {{0.2, CS.CamMLComEvt}, {0.6, CS.CamMLComEvt}, {1.0, CS.NextPathEvt}})
    firstEvents[3].m_type = 600
    firstEvents[3].m_next = secondSpline
    first:InitAnimator(rig.pivot.transform, rig.camera.transform, rig.roles.transform, 1)
    local expected = {firstEvents[1], firstEvents[2], firstEvents[3], secondEvents[1], secondEvents[2]}
    return first, expected
end

--- Fights for `seconds` with the camera path ticked at `rate` ticks a second; gives what the scripts heard.
function stage.fight(rig, kinds, rate, seconds, onFrame)
    local heard = {ended = {}, released = {}, hits = {}, volleyHits = 0, events = {}}
    local function block(name, position, color)
        local o = Engine.Primitives.Create(Engine.PrimitiveType.Cube)
        o.name = name
        o.transform.position = position
        o.transform.localScale = V(3, 3, 3)
        o:GetComponent(Engine.MeshRenderer).material.color = color
        return o
    end
    -- The height of the ground under a point.
    local ground = kinds.ground or function() return 0 end
    local player = block("player", V(0, ground(0, 0) + 1.5, 0), Engine.Color(0.2, 0.5, 1, 1))
    local playerCollider = CS.FightCollider.AddCollider(player, {name = "player"}, "PlayerObj", true)
    playerCollider:AddAction("FightObj2", 1, heard, function(self, other, idx)
        self.hits[other.lua.name] = (self.hits[other.lua.name] or 0) + 1
    end)
    local enemy = block("enemy", V(0, ground(0, 60) + 2, 60), Engine.Color(0.9, 0.3, 0.3, 1))
    -- The enemy's own block is no target.
    Engine.Object.Destroy(enemy:GetComponent(Engine.BoxCollider))

    local manager = CS.TrackManager.Init(false, kinds.land)
    for value = 0, 100, 7 do manager:AddRandom(value) end
    local fight = CS.FightTrack.Init()
    local function shot(name)
        return {
            name = name,
            OnEnd = function() heard.ended[name] = (heard.ended[name] or 0) + 1 end,
            Release = function() heard.released[name] = (heard.released[name] or 0) + 1 end,
        }
    end
    local red, gold = Engine.Color(1, 0.2, 0.1, 1), Engine.Color(1, 0.8, 0.2, 1)
    local from, to = enemy.transform, player.transform
    manager:LineTrackForTable(ball("line", red), {name = "line"}, from, to, 3, shot("line"), false)
    manager:UpCurveForTable(ball("curve", red), {name = "curve", high = 0.2, ghigh = 4, capCoe = 1, angleRange = 60},
                            from, to, 3, shot("curve"), false)
    manager:CurveForTable(ball("upCurve", red), {name = "upCurve", high = 0.3, ghigh = 2, capCoe = 1,
                                                 angleRange = 120, angleRadom = 10}, from, to, 3, shot("upCurve"), false)
    local raid = ball("raid", gold)
    stage.object("wing", nil, raid.transform)
    manager:FlyingTrackForTable(raid, {name = "raid", trackType = 5, capCoe = 1, post = 0.2, angleRange = 20},
                                stage.object("raidStart", V(20, ground(20, 60) + 5, 60)).transform, to, 4, shot("raid"), false)
    if not kinds.land then
        manager:DivingTrackForTable(ball("dive", gold), {name = "dive"}, from, to, 3, shot("dive"), false)
    end
    local aim = fight:AddAim(ball("aim", gold), shot("aim"), 6, enemy.transform.position, to, V(1, 0, -1))
    aim:SetSpeed(20, 2)
    fight:AddCurve(ball("arc", gold), shot("arc"), 3, enemy.transform.position, to, 6)
    fight:AddLine(ball("bolt", gold), shot("bolt"), 20, 3, enemy.transform.position, V(0, 0, -1))

    local volley = stage.object("volley", V(0, player.transform.position.y, 58))
    local units = stage.object("units", nil, volley.transform)
    for index = 1, 3 do
        local slot = stage.object("slot" .. index, nil, units.transform)
        slot.transform.localPosition = V(index * 2 - 4, 0, 0)
        slot:AddComponent(Engine.SphereCollider)
    end
    volley:AddComponent(CS.ColliderGroup).m_flyType = 0
    local group = manager:AddCldGroup(volley, shot("volley"), 20, 3, 0.6, V(0, 0, -1))
    group:AddAction("PlayerObj", 4, heard, function(self) self.volleyHits = self.volleyHits + 1 end)
    for index = 1, 3 do
        local o = Engine.Primitives.Create(Engine.PrimitiveType.Sphere)
        o.transform.position = volley.transform.position
        group:AddBall(index, o, {}, "FightObj")
    end

    local path, expected = paths(rig)
    local current = path
    path:SetCallBack(heard, function(self, index, event)
        self.events[#self.events + 1] = event
        if event:GetEvtType() == 600 then current = current:PlayNext() end
    end, function() end)
    path:Play()

    local elapsed = 0
    while elapsed < seconds do
        local dt = Engine.Time.deltaTime
        manager:OnUpdate(dt)
        fight:OnUpdate(dt)
        for _ = 1, math.max(1, math.floor(dt * rate + 0.5)) do current:OnUpdate(1 / rate) end
        if onFrame then onFrame(elapsed) end
        elapsed = elapsed + dt
        coroutine.yield()
    end
    heard.expectedEvents = expected
    return heard
end

--- That every shot ended and was released once, the hits came through the colliders, and the path events in order.
function stage.check(heard, kinds)
    local shots = {"line", "curve", "upCurve", "raid", "aim", "arc", "bolt", "volley"}
    if not kinds.land then shots[#shots + 1] = "dive" end
    for _, name in ipairs(shots) do
        t.equal({heard.ended[name], heard.released[name]}, {1, 1}, name)
    end
    for _, name in ipairs {"line", "curve", "upCurve", "aim", "arc", "bolt"} do
        t.equal((heard.hits[name] or 0) >= 1, true, "a hit by " .. name)
    end
    t.equal(heard.volleyHits >= 1, true, "a hit by the volley")
    t.equal(#heard.events, #heard.expectedEvents)
    for index, event in ipairs(heard.expectedEvents) do
        t.equal(heard.events[index] == event, true, "path event " .. index)
    end
end

return stage
