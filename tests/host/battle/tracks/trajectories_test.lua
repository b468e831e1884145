local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function object(name, position)
    local o = Engine.SceneObject(name)
    if position then o.transform.position = position end
    return o
end

t.case("an air raid climbs toward a point beyond its target and ends just past the top", function()
    local manager = CS.TrackManager.Init(false, false)
    local start, target = object("start", V(0, 0, 0)), object("target", V(10, 0, 0))
    local ball = object("raid")
    object("wing").transform:SetParent(ball.transform, false)
    local calls = {OnEnd = 0, Release = 0}
    local shot = {OnEnd = function() calls.OnEnd = calls.OnEnd + 1 end,
                  Release = function() calls.Release = calls.Release + 1 end}
    manager:FlyingTrackForTable(ball, {name = "raid", trackType = 5, capCoe = 1, post = 1.5, angleRange = 0},
                                start.transform, target.transform, 2, shot, false)
    local raid = ball:GetComponent(CS.TrackFlying)
    t.near(raid.m_high, 35, 1e-4)
    t.equal(raid.m_endTrans.parent, target.transform)
    local steps = 0
    while calls.OnEnd == 0 and steps < 100 do
        manager:OnUpdate(0.1)
        steps = steps + 1
    end
    t.equal(steps, 11)
    manager:OnUpdate(0.1)
    t.equal(calls.Release, 1)
    t.frames(1)
    t.equal(start.alive, false)

    t.raises("child", function()
        manager:FlyingTrackForTable(object("bare"), {name = "raid"}, object("s").transform, target.transform, 2,
                                    shot, false)
    end)
end)

t.case("a diving shot without an ocean is dropped without a callback", function()
    local manager = CS.TrackManager.Init(false, false)
    if CS.NativeOcean.Instance then return end
    local ball = object("diver", V(1, 1, 1))
    local called = false
    local shot = {OnEnd = function() called = true end, Release = function() called = true end}
    manager:DivingTrackForTable(ball, {name = "dive"}, object("s").transform, object("e", V(9, 0, 0)).transform, 1,
                                shot, false)
    for _ = 1, 5 do manager:OnUpdate(0.5) end
    t.equal({called, ball.transform.position}, {false, V(1, 1, 1)})
    local inAir = object("air")
    CS.TrackManager.Init(true, false):DivingTrackForTable(inAir, {name = "dive"}, nil, nil, 1, shot, false)
    t.equal(inAir:GetComponent(CS.TrackDiving), nil)
end)

t.case("an array arc fans its extra shots, delays them, and hands their balls back", function()
    local manager = CS.TrackManager.Init(false, false)
    local holder = object("holder")
    local target = object("target", V(0, 0, 20))
    target.transform:SetParent(holder.transform, true)
    local popped, returned, ended = {}, {}, 0
    local shot = {
        PopBallObj = function()
            popped[#popped + 1] = object("extra" .. #popped)
            return popped[#popped]
        end,
        ReleaseSubBall = function(self, ball)
            returned[#returned + 1] = ball
            return true
        end,
        OnEnd = function() ended = ended + 1 end,
    }
    manager:UpCurveForTable(object("main"), {name = "array", emitType = 3, count = 3, spit = 30, delay = 0.2,
                                             ghigh = 3, capCoe = 1}, object("start").transform, target.transform, 1,
                            shot, false)
    t.equal(#popped, 2)
    local first, second = popped[1]:GetComponent(CS.TrackCurveSub), popped[2]:GetComponent(CS.TrackCurveSub)
    t.equal({first.m_RotCoe, second.m_RotCoe, popped[1].activeSelf}, {-30, 30, false})
    t.near(first.m_time, -0.2, 1e-6)
    t.near(second.m_time, -0.4, 1e-6)
    t.equal(first.m_endGo.transform.parent, holder.transform)
    local copy = first.m_endGo
    t.equal(copy == target, false)
    manager:OnUpdate(0.25)
    t.equal({popped[1].activeSelf, popped[2].activeSelf}, {true, false})
    for _ = 1, 30 do manager:OnUpdate(0.25) end
    t.equal({ended, #returned}, {3, 2})
    t.frames(1)
    t.equal({popped[1].alive, copy.alive, target.alive}, {true, false, true})
end)

t.case("a diving shot runs along the ocean's surface", function()
    local shader = Engine.Shader.FromSource(table.concat({
        "#shader Test/Plain", "#pass", "#vertex", "void main() { gl_Position = vec4(0.0); }",
        "#fragment", "out lowp vec4 color;", "void main() { color = vec4(1.0); }"}, "\n"))
    local data = CS.OceanData()
    data.baked = true
    local frame = Engine.Texture2D(2, 2)
    for x = 0, 1 do
        for y = 0, 1 do frame:SetPixel(x, y, Engine.Color(0, 0.4, 0, 1)) end
    end
    frame:Apply()
    data.frames = {frame}
    local ocean = object("sea"):AddComponent(CS.NativeOcean)
    ocean.oceanData = data
    ocean.material, ocean.simpleMaterial = Engine.Material(shader), Engine.Material(shader)
    ocean.defaultFoamRampMap = Engine.Texture2D(1, 1)
    t.frames(1)

    local manager = CS.TrackManager.Init(false, false)
    local ball = object("diver")
    manager:DivingTrackForTable(ball, {name = "dive"}, object("s", V(0, 3, 0)).transform,
                                object("e", V(10, 0, 0)).transform, 1, {}, false)
    manager:OnUpdate(0.5)
    local position = ball.transform.position
    t.near(position.x, 5, 1e-4)
    t.near(position.y, ocean:GetSurfaceYOffset(position.x, position.z), 1e-6)
    t.near(position.y, 0.4, 0.003)
    Engine.Object.Destroy(ocean.gameObject)
end)

t.run()
