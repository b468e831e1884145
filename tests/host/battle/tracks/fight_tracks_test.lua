local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

local function object(name, position)
    local o = Engine.SceneObject(name)
    if position then o.transform.position = position end
    return o
end

t.case("fight shots fly straight, arc and home in", function()
    local fight = CS.FightTrack.Init()
    t.equal(CS.FightTrack.Init(), fight)
    local line = fight:AddLine(object("line"), nil, 5, 1, V(0, 0, 0), V(0, 0, 2))
    local target = object("target", V(10, 0, 0))
    local arc = fight:AddCurve(object("arc"), nil, 2, V(0, 0, 0), target.transform, 4)
    local aim = fight:AddAim(object("aim"), nil, 5, V(0, 0, 0), object("near", V(0, 0, 0.9)).transform, V(0, 0, 1))
    aim:SetSpeed(10, 1)
    fight:OnUpdate(0)
    fight:OnUpdate(0.1)
    t.near(line.transform.position, {x = 0, y = 0, z = 1})
    t.equal(aim.transform.position, V(0, 0, 0.9))
    fight:OnUpdate(0.9)
    t.near(arc.transform.position, {x = 5, y = 4, z = 0}, 1e-3)
    -- Ended shots bomb for 3 s; the homing one is released at the next step.
    t.equal({line.m_onBomb, arc.m_onBomb, aim.m_onBomb}, {true, false, true})

    local drifter = fight:AddAim(object("drifter"), nil, 0.5, V(0, 0, 0), target.transform, V(0, 0, 1))
    drifter:SetSpeed(1, 0)
    drifter:SetTarDeath()
    fight:OnUpdate(0.2)
    fight:OnUpdate(0.2)
    t.near(drifter.transform.position, {x = 0, y = 0, z = 0.4})
end)

--- A volley template with `count` slot spheres under "units", 1 m apart along x, and "units" 5 m ahead.
local function template(count, flyType)
    local root = object("volley")
    local units = object("units")
    units.transform:SetParent(root.transform, false)
    units.transform.localPosition = V(0, 0, 5)
    for index = 1, count do
        local slot = object("slot" .. index)
        slot.transform:SetParent(units.transform, false)
        slot.transform.localPosition = V(index - 1, 0, 0)
        slot:AddComponent(Engine.SphereCollider)
    end
    local group = root:AddComponent(CS.ColliderGroup)
    group.m_flyType = flyType
    return root, group
end

t.case("a volley lasts at least a second, and its balls fly their slot's path in its space", function()
    local manager = CS.TrackManager.Init(false, false)
    t.equal(manager:AddCldGroup(object("bare"), {}, 1, 1, 1, V(0, 0, 1)), nil)

    local root, group = template(6, 0)
    local ended = 0
    local volley = manager:AddCldGroup(root, {OnEnd = function() ended = ended + 1 end}, 20, 0.5, 0.3, V(1, 0, 0))
    t.equal({volley:GetBallCount(), volley.m_duration}, {6, 1})
    t.equal(root.transform:Find("units").gameObject.activeSelf, false)
    local ball = object("ball")
    volley:AddBall(2, ball, {}, "FightObj")
    volley:AddBall(7, object("spare"), {}, "FightObj")
    t.raises("counted from 1", function() volley:AddBall(0, object("wrong"), {}, "FightObj") end)
    local unit = ball:GetComponent(CS.ColliderUnit)
    t.equal({unit.m_idx, ball.tag}, {2, "FightObj"})
    t.near(ball:GetComponent(Engine.SphereCollider).radius, 0.3, 1e-6)
    manager:OnUpdate(0.5)
    t.near(ball.transform.localPosition, {x = 1, y = 0, z = 10})
    t.near(ball.transform.position, {x = 10, y = 0, z = -1}, 1e-3)
    manager:OnUpdate(0.6)
    t.near(ball.transform.localPosition, {x = 1, y = 0, z = 20})
    t.equal(ended, 1)

    local spread = CS.TrackManager.Init(false, false)
    local root2 = template(2, 2)
    local volley2 = spread:AddCldGroup(root2, {}, 6, 1, 0.5, V(0, 0, 1))
    local ball2 = object("ball2")
    volley2:AddBall(1, ball2, {}, "FightObj")
    t.equal(ball2:GetComponent(CS.ColliderUnit).posList.Count, 5)
end)

t.case("a ball's hit reaches the volley's action for the tag, with the ball", function()
    local manager = CS.TrackManager.Init(false, false)
    local root = template(1, 0)
    local volley = manager:AddCldGroup(root, {}, 0, 5, 0.5, V(0, 0, 1))
    local ball = object("ball")
    volley:AddBall(1, ball, {}, "FightObj")
    local owner, hits = {}, {}
    volley:AddAction("PlayerObj", 9, owner, function(self, other, unit, idx) hits[#hits + 1] = {self, other, unit, idx} end)
    local fighter = object("fighter", V(50, 0, 0))
    local collider = CS.FightCollider.AddCollider(fighter, {}, "PlayerObj", true)
    fighter.transform.position = ball.transform.position
    t.frames(3)
    t.equal(#hits, 1)
    t.equal({hits[1][1] == owner, hits[1][2] == collider, hits[1][3] == ball:GetComponent(CS.ColliderUnit), hits[1][4]},
            {true, true, true, 9})
    volley:ClearTrigger()
    fighter.transform.position = V(50, 0, 0)
    t.frames(2)
    fighter.transform.position = ball.transform.position
    t.frames(2)
    t.equal(#hits, 1)
end)

t.run()
