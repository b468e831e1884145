local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

--- A formation root with the slots named, which need not be all four.
local function squad(name, slots)
    local root = Engine.SceneObject(name)
    for _, slot in ipairs(slots) do Engine.SceneObject(slot).transform:SetParent(root.transform, false) end
    return root
end

t.case("slots are found by name; missing ones and numbers out of range fall back as documented", function()
    local root = squad("squad", {"R1", "R2", "R4", "R5"})
    root.transform.localPosition = V(1, 2, 3)
    local parent = Engine.SceneObject("parent")
    parent.transform.position = V(10, 0, 10)
    local formation = CS.GroupFormation.GetFormation(root, parent.transform)
    t.equal({root.transform.parent == parent.transform, root.transform.localPosition}, {true, V(0, 0, 0)})
    t.equal({formation.roles[2], formation:GetTrans(3), formation:GetTrans(4).gameObject.name}, {nil, nil, "R4"})
    t.equal({formation:GetTrans(0) == root.transform, formation:GetTrans(5) == root.transform}, {true, true})

    root.transform.localEulerAngles = V(0, 30, 0)
    local controller = formation:NewRole(5, parent.transform)
    t.equal(controller.gameObject.name, "Role5")
    t.near(controller.transform.localEulerAngles, {x = 0, y = 30, z = 0}, 1e-3)
    t.near({controller.slopeLimit, controller.stepOffset, controller.minMoveDistance}, {0, 0.01, 0.005}, 1e-6)

    formation.m_rad[1] = {x = 4, y = 4}
    formation.m_rad[2] = {x = 5, y = 2}
    formation.m_rad[3] = {x = 2, y = 5}
    t.equal({formation:GetSpeed(2), formation:GetSpeed(3), formation:GetSpeed(0), formation:GetSpeed(5)}, {4, 5, 3, 3})
    for _ = 1, 20 do
        local speed = formation:GetSpeed(4)
        t.equal(speed >= 2 and speed <= 5, true)
    end
    formation.m_poss[0] = V(1, 0, 0)
    formation.m_upOffset[0] = V(0, 2, 0)
    t.equal({formation:GetPos(0), formation:GetPos(4), formation:GetPos(-1)}, {V(1, 2, 0), V(0, 0, 0), V(0, 0, 0)})
    t.raises("slot 9", formation.SetOffset, formation, 9, 1)
    Engine.Object.Destroy(parent)
end)

t.case("flying slots hover between their turning heights, and a slot without a range stays put", function()
    local root = squad("flyers", {"R1", "R2", "R3"})
    local formation = root:AddComponent(CS.GroupFormation)
    formation.m_fly = true
    formation.m_h[0] = V(1, 1, 2)
    formation.m_upFst[0] = true
    formation.m_poss[1] = V(3, 0.5, 0)
    formation:Init()
    local hover, still = formation:GetTrans(1), formation:GetTrans(2)
    hover.localPosition = V(0, 0.95, 0)
    formation:OnUpdate(0.05)
    t.near(hover.localPosition.y, 1.05, 1e-5)
    formation:OnUpdate(0.05)
    t.near(hover.localPosition.y, 0.95, 1e-5, "it turned above 1 and went back down")
    t.equal(still.localPosition, V(3, 0.5, 0))

    -- The hover band moves with the offset: the base height counts in the offset and again in the band.
    formation:SetOffset(1, 2)
    t.near(hover.localPosition.y, 2, 1e-5)
    formation:SetOffset(2, 1)
    t.near(still.localPosition, {x = 3, y = 1.5, z = 0}, 1e-5, "placed like a slot on the ground")
    for _ = 1, 40 do formation:OnUpdate(0.05) end
    t.equal(hover.localPosition.y >= 0.9 and hover.localPosition.y <= 3.1, true, tostring(hover.localPosition.y))
    Engine.Object.Destroy(root)
end)

t.case("placements bring the current slot onto its leader, keep a distance and turn, on the ground plane", function()
    local root = squad("line", {"R1", "R2"})
    local formation = root:AddComponent(CS.GroupFormation)
    formation.m_poss[0] = V(0, 0, 0)
    formation.m_poss[1] = V(2, 0, 0)
    formation:Init()
    formation:SetCurIdx(2)
    local leader = Engine.SceneObject("leader")
    leader.transform.position = V(10, 5, 10)
    local enemy = Engine.SceneObject("enemy")
    enemy.transform.position = V(10, 3, 9)

    formation:LerpFMT(leader.transform, 1)
    t.near(root.transform.position, {x = 8, y = 0, z = 10}, 1e-4, "slot 2 stands under the leader")
    formation:LerpNear(leader.transform, enemy.transform, 3, 1)
    t.near(root.transform.position, {x = 8, y = 0, z = 12}, 1e-4, "pushed 2 m further from the enemy")
    formation:LerpNear(leader.transform, enemy.transform, 3, 0.5)
    t.near(root.transform.position, {x = 8, y = 0, z = 12}, 1e-4)

    formation:LerpFreeFar(leader.transform, enemy.transform, 1)
    t.near(root.transform.forward, {x = 0, y = 0, z = -1}, 1e-4, "turned toward the enemy")
    t.near(formation:GetTrans(2).position, {x = 10, y = 0, z = 10}, 1e-4, "the current slot is on the leader")
    formation:LerpFreeNear(leader.transform, enemy.transform, 3, 1)
    t.near(root.transform.position, {x = 12, y = 0, z = 12}, 1e-4, "moved 2 m away from the enemy")

    formation:SetEnemyFmt(V(0, 0, 5), V(1, 0, 0))
    t.near(formation:GetTrans(1).position, {x = 0, y = 0, z = 5}, 1e-4)
    t.near(root.transform.forward, {x = 1, y = 0, z = 0}, 1e-4)
    formation:LerpEnemyFWD(formation, 1)
    formation:EnemyGlobalPos(leader.transform, 1)
    t.near(root.transform.position, {x = 10, y = 0, z = 10}, 1e-4)
    Engine.Object.Destroy(root)
end)

t.run()
