local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function object(name, position)
    local o = Engine.SceneObject(name)
    if position then o.transform.position = position end
    return o
end

--- A shot table that counts its callbacks.
local function shot(extra)
    local calls = {OnEnd = 0, Release = 0}
    local table = {
        OnEnd = function(self) calls.OnEnd = calls.OnEnd + 1 end,
        Release = function(self) calls.Release = calls.Release + 1 end,
    }
    for key, value in pairs(extra or {}) do table[key] = value end
    return table, calls
end

t.case("the random source goes round its values and maps them into the range", function()
    local random = CS.TrackRandom()
    t.raises("no values", function() random:GetRandomInt(0, 10) end)
    for _, value in ipairs {0, 50, 100} do random:AddRandom(value) end
    local drawn = {}
    for _ = 1, 4 do drawn[#drawn + 1] = random:GetRandomInt(0, 10) end
    t.equal(drawn, {0, 4, 9, 0})
    t.equal(random:GetRandomFloat(2, 4), 3)
    random:Clear()
    random:AddRandom(1)
    t.equal(random:GetRandomInt(-20, 20), -20)
    random:Clear()
    random:AddRandom(7)
    t.equal(random:GetRandomInt(0, 100), 6)
end)

t.case("records read only their branch's keys, and write text that reads back the same", function()
    local raid = CS.TrackData()
    raid:OnTableParse {name = "raid", trackType = 5, post = 2}
    t.equal({raid.m_capCoe, raid.m_ghigh, raid.m_count, raid.m_postCoe}, {0, 3, 1, 2})

    for _, row in ipairs {{2, 0}, {1, 1}} do
        local array = CS.TrackData()
        array:OnTableParse {name = "array", emitType = 3, rotType = row[1], cvRotType = 0, count = 3, spit = 30}
        t.equal(array.m_cvRotType, row[2], "cvRotType with rotType " .. row[1])
    end

    local source = CS.TrackData()
    source:OnTableParse {name = "arc", trackType = 3, capCoe = 1.5, high = 0.25, ghigh = 4, highRadom = 10,
                         angleRange = 45, angleRadom = 5, emitType = 6, count = 4, cvRotType = 2, delay = 0.2,
                         rotType = 2, rotSpeed = 0.75, rotRadiu = 2, desc = ""}
    -- An unnamed record is written as a table followed by a comma.
    local text = CS.QxStringExtend.LuaDataToStr(source):gsub(",%s*$", "")
    local copy = CS.TrackData()
    copy:OnTableParse(assert(load("return " .. text))())
    t.equal({copy.m_fileName, copy.m_desc}, {"arc", ""})
    for _, field in ipairs {"m_trackType", "m_capCoe", "m_high", "m_ghigh", "m_highRadom",
                            "m_angleRange", "m_angleRadom", "m_emType", "m_count", "m_cvRotType", "m_delay",
                            "m_rotType", "m_rotSpeed", "m_rotRadiu"} do
        t.near(copy[field], source[field], 1e-6, field)
    end
end)

t.case("easing and angle helpers", function()
    local track = object("ball"):AddComponent(CS.TrackLine)
    t.near(track:GeScaleTan(0.5, 3), 0.5)
    t.near(track:GeScaleTan(0.25, 1), (1 + math.tan(-math.pi / 8)) / 2, 1e-5)
    t.equal(track:GetScalePow(0.5, 3), 0.00390625)
    t.equal({track:Clamp(200), track:Clamp(-190), track:Clamp(400)}, {-160, 170, 40})
    t.equal({track:CheckV3(V(0 / 0, 0, 0)), track:CheckV3(V(-math.huge, -math.huge, -math.huge)),
             track:CheckV3(V(math.huge, 1, 1))}, {false, false, true})
end)

t.case("a line track carries short steps, ends once and is released after its bomb phase", function()
    local manager = CS.TrackManager.Init(false, false)
    local ball, from, to = object("ball"), object("from", V(0, 0, 0)), object("to", V(10, 0, 0))
    local table, calls = shot()
    manager:LineTrackForTable(ball, {name = "line"}, from.transform, to.transform, 1, table, false)
    local track = ball:GetComponent(CS.TrackLine)
    manager:OnUpdate(0)
    for _, expected in ipairs {0, 0, 0.012} do
        manager:OnUpdate(0.004)
        t.near(track.m_time, expected, 1e-6)
    end
    manager:OnUpdate(0.5)
    t.near(ball.transform.position.x, 5.12, 1e-4)
    manager:OnUpdate(0.6)
    t.equal({calls.OnEnd, calls.Release, track.m_onBomb}, {1, 0, true})
    manager:OnUpdate(2.9)
    t.equal(calls.Release, 0)
    manager:OnUpdate(0.2)
    manager:OnUpdate(5)
    t.equal({calls.OnEnd, calls.Release}, {1, 1})
end)

t.case("a line of no duration ends without moving its ball to a point that is not finite", function()
    local manager = CS.TrackManager.Init(false, false)
    local ball, from, to = object("ball", V(1, 2, 3)), object("from", V(1, 2, 3)), object("to", V(5, 0, 0))
    local table, calls = shot()
    manager:LineTrackForTable(ball, {name = "instant"}, from.transform, to.transform, 0, table, false)
    manager:OnUpdate(0.02)
    t.equal(ball.transform.position, V(1, 2, 3))
    t.equal(calls.OnEnd, 1)
end)

t.case("a pause steps only the pause tracks, and a shot may fire its ball again from OnEnd", function()
    local manager = CS.TrackManager.Init(false, false)
    local from, to = object("from", V(0, 0, 0)), object("to", V(0, 0, 10))
    local paused, still = object("paused"), object("still")
    manager:LineTrackForTable(paused, {name = "line"}, from.transform, to.transform, 1, shot(), true)
    manager:LineTrackForTable(still, {name = "line"}, from.transform, to.transform, 1, shot(), false)
    manager:OnPauseUpdate(0.5)
    t.near(paused:GetComponent(CS.TrackLine).m_time, 0.5)
    t.equal(still:GetComponent(CS.TrackLine).m_time, 0)
    manager:OnPauseEnd()
    t.equal(paused:GetComponent(CS.TrackLine).m_onPauseDo, false)

    local again = object("again")
    local fired = 0
    local table
    table = shot {OnEnd = function(self)
        fired = fired + 1
        if fired == 1 then
            manager:LineTrackForTable(again, {name = "line"}, from.transform, to.transform, 1, table, false)
        end
    end}
    manager:LineTrackForTable(again, {name = "line"}, from.transform, to.transform, 0.1, table, false)
    manager:OnUpdate(0.2)
    manager:OnUpdate(0.2)
    t.equal(fired, 1)
    t.near(again:GetComponent(CS.TrackLine).m_time, 0.2)
end)

t.case("clearing the manager from a shot's callback is refused", function()
    local manager = CS.TrackManager.Init(false, false)
    local from, to = object("from"), object("to", V(1, 0, 0))
    local table = shot {OnEnd = function() manager:Release(true) end}
    manager:LineTrackForTable(object("ball"), {name = "line"}, from.transform, to.transform, 0.05, table, false)
    t.raises("may not be called", function() manager:OnUpdate(0.1) end)
end)

t.case("an arc is as high as its record says at half time, and the two curve creators swap kinds", function()
    local manager = CS.TrackManager.Init(false, false)
    local from, to = object("from", V(0, 0, 0)), object("to", V(20, 0, 0))
    local ball = object("ball")
    manager:UpCurveForTable(ball, {name = "arc", high = 0.5, ghigh = 0, angleRange = 0, capCoe = 1}, from.transform,
                            to.transform, 2, shot(), false)
    t.equal(ball:GetComponent(CS.TrackUpCurve), nil)
    manager:OnUpdate(1)
    local position = ball.transform.position
    t.near(position.x, 10, 1e-3)
    t.near(position.y, 10, 1e-3)

    local up = object("up")
    manager:CurveForTable(up, {name = "steep", angleRange = 120}, from.transform, to.transform, 2, shot(), false)
    t.equal(up:GetComponent(CS.TrackUpCurve) ~= nil, true, "a TrackUpCurve")
    t.equal(CS.TrackDataManager.Ins:GetTrack("steep").m_angleRange, 70)
end)

t.run()
