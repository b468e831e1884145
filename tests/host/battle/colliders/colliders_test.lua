local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3

--- With a rigid body, as a fighter has, so that the physics keeps reporting its overlaps.
local function fighter(name, tag, position)
    local o = Engine.SceneObject(name)
    o.transform.position = position
    return o, CS.FightCollider.AddCollider(o, {name = name}, tag, true)
end

t.case("a collider resolves the object's own shape before it adds a sphere", function()
    local boxed = Engine.SceneObject("boxed")
    local box = boxed:AddComponent(Engine.BoxCollider)
    t.equal(boxed:AddComponent(CS.FightCollider).CCollider, box)
    local bare = Engine.SceneObject("bare"):AddComponent(CS.FightCollider)
    t.equal(bare.CCollider, bare.gameObject:GetComponent(Engine.SphereCollider))

    local dead = Engine.SceneObject("dead"):AddComponent(CS.FightCollider)
    dead:OnRoleDeath()
    local body = dead.gameObject:GetComponent(Engine.Rigidbody)
    t.equal({body.useGravity, body.isKinematic, dead.gameObject.tag, dead.CCollider.isTrigger},
            {false, true, "Finish", false})
    for _, o in ipairs {boxed, bare.gameObject, dead.gameObject} do Engine.Object.Destroy(o) end
    t.frames(1)
end)

t.case("an entering fighter with a registered tag is reported once; a stay only when asked", function()
    local _, shooter = fighter("shooter", "FightObj", V(0, 0, 0))
    local _, target = fighter("target", "PlayerObj", V(100, 0, 0))
    local calls = {}
    local owner = {}
    shooter:AddAction("PlayerObj", 1, owner, function(self, other, idx) calls[#calls + 1] = {self, other, idx} end)
    shooter:AddAction("PlayerObj", 7, owner, function(self, other, idx) calls[#calls + 1] = {self, other, idx} end)
    target.gameObject.transform.position = V(0.2, 0, 0)
    t.frames(5)
    t.equal(#calls, 1)
    t.equal({calls[1][1] == owner, calls[1][2] == target, calls[1][3]}, {true, true, 7})
    shooter.m_stay = true
    t.frames(3)
    t.equal(#calls, 2)
    t.equal(shooter.m_stay, false)

    -- The first overlap that a step reports answers the request, whatever its tag.
    local bystanderObject = fighter("bystander", "FightObj2", V(-0.2, 0, 0))
    t.frames(2)
    shooter.m_stay = true
    t.frames(3)
    t.equal({#calls, shooter.m_stay}, {3, false})
    CS.FightCollider.DisableFightCollider(bystanderObject)
    t.frames(1)
    t.equal(CS.FightCollider.GetCollider(bystanderObject), nil)
    shooter:ClearTrigger()
    target.gameObject.transform.position = V(100, 0, 0)
    t.frames(3)
    target.gameObject.transform.position = V(0.2, 0, 0)
    t.frames(3)
    t.equal(#calls, 3)
end)

t.case("followers and hit points", function()
    local target = Engine.SceneObject("target")
    target.transform.position = V(3, 7, -2)
    local follower = CS.FollowTransZ.Follow(target.transform)
    t.equal(follower.position, V(3, 0, -2))

    local range = Engine.SceneObject("range")
    range:SetActive(false)
    for _, name in ipairs {"hit_1", "hit_2", "marker", "hit_ 3"} do
        Engine.SceneObject(name).transform:SetParent(range.transform)
    end
    local cannon = range:AddComponent(CS.CannonRange)
    range:SetActive(true)
    t.equal(cannon.count, 3)
    t.equal({cannon:GetHit(false, 3).gameObject.name, cannon:GetHit(false, 9) == range.transform}, {"hit_ 3", true})
    local drawn = {}
    for _ = 1, 3 do drawn[cannon:GetRadomHit(true).gameObject.name] = true end
    t.equal(drawn, {hit_1 = true, hit_2 = true, ["hit_ 3"] = true})
end)

t.case("a collider on an animated body turns with its root bone and follows its renderer", function()
    local body = Engine.SceneObject("body")
    body.transform.position = V(2, 0, 0)
    local hips = Engine.SceneObject("hips")
    hips.transform:SetParent(body.transform, false)
    hips.transform.localPosition = V(0, 1, 0)
    local renderer = body:AddComponent(Engine.SkinnedMeshRenderer)
    renderer.bones = {hips.transform}
    renderer.rootBone = hips.transform
    local turn = Engine.AnimationClip()
    turn.wrapMode = Engine.WrapMode.Loop
    turn:SetCurve("hips", Engine.Transform, "localEulerAngles.y", Engine.AnimationCurve.Linear(0, 0, 1, 90))
    local controller = Engine.AnimatorController()
    controller:AddState("turn", turn)
    body:AddComponent(Engine.Animator).runtimeAnimatorController = controller

    local o, collider = fighter("shield", "PlayerObj", V(0, 5, 0))
    o.transform.localScale = V(3, 3, 3)
    collider:InitRenderer(renderer)
    t.equal({o.transform.parent, o.transform.localScale}, {hips.transform, V(1, 1, 1)})
    t.equal(o.transform.position, V(2, 0, 0), "moved to the renderer")
    t.equal(o:GetComponent(Engine.Rigidbody).freezeRotation, true)
    t.frames(25)
    t.near(o.transform.eulerAngles.y, hips.transform.eulerAngles.y, 1e-3)
    t.near(o.transform.eulerAngles.y, 45, 2, "turned by the clip")
    body.transform.position = V(-4, 0, 1)
    t.frames(1)
    t.equal(o.transform.position, V(-4, 0, 1), "follows the renderer's object")
end)

t.run()
