local t = require "testing"
local E = CS.Engine
local V = E.Vector3

local function xyz(x, y, z) return {x = x, y = y, z = z} end

t.case("a centre follows the mean of its live transforms and ages in capped steps", function()
    local center = CS.BridgeObjsCenter.CreateCenter("fx", 12, 3, 2)
    t.equal(center.gameObject.name, "Center_fx_123")
    t.equal(center.m_ball.name, "ball_1")
    t.equal(center.m_ball.transform.parent, center.transform)
    local a, b, c = E.SceneObject("a"), E.SceneObject("b"), E.SceneObject("c")
    b.transform.position = V(4, 0, 0)
    c.transform.position = V(100, 0, 0)
    center:AddOnce(a.transform)
    center:AddOnce(b.transform)
    center:AddOnce(c.transform)
    E.Object.DestroyImmediate(c)
    t.frames(1)
    t.near(center.transform.position, xyz(2, 2, 0))
    t.near(center.deltaTime, 0.02)

    E.Object.DestroyImmediate(a)
    E.Object.DestroyImmediate(b)
    t.frames(1)
    t.near(center.pos, xyz(2, 0, 0))
    t.equal(center.liveTime > 0.03, true)
    center:AddRefrence(a)
    center:RemoveRefrence(a)
    t.equal({center.m_noTar, center.m_time}, {true, 0})
    t.frames(160)
    t.equal(center.alive, false)
end)

t.case("a lone centre lives twenty seconds", function()
    local center = CS.BridgeObjsCenter.CreateCenter("solo", 1, 2, 0)
    local target = E.SceneObject("target")
    target.transform.position = V(1, 2, 3)
    center:AddOnce(target.transform)
    t.frames(1)
    t.near(center.transform.position, xyz(1, 2, 3))
    center.liveTime = 19.99
    t.frames(2)
    t.equal(center.alive, false)
    E.Object.Destroy(target)
end)

t.case("timed destruction and anchoring", function()
    local o = E.SceneObject("short")
    o:AddComponent(CS.AutoDestroy).time = 0
    t.frames(2)
    t.equal(o.alive, false)

    local anchor = E.SceneObject("anchor")
    anchor.transform.position = V(0, 5, 0)
    local far, edge = E.SceneObject("far"), E.SceneObject("edge")
    far.transform.position = V(20, 5, 0)
    edge.transform.position = V(16, 5, 0)
    far:AddComponent(CS.AnchorObject).anchor = anchor.transform
    edge:AddComponent(CS.AnchorObject).anchor = anchor.transform
    t.frames(1)
    t.near(far.transform.position, xyz(0, 0, 0))
    t.near(edge.transform.position, xyz(16, 5, 0))
    E.Object.Destroy(anchor)
    E.Object.Destroy(far)
    E.Object.Destroy(edge)
end)

t.case("objects that keep turning, facing and level", function()
    local turner = E.SceneObject("turner")
    turner.transform.eulerAngles = V(10, 0, 0)
    turner:AddComponent(CS.Rotate)
    t.frames(5)
    t.near(turner.transform.eulerAngles, xyz(10, 10, 0), 1e-2)

    local facing, target = E.SceneObject("facing"), E.SceneObject("target")
    target.transform.position = V(0, 0, -5)
    CS.ObjKeepForward.AddKeep(facing, 1, 0, 0)
    t.near(facing.transform.forward, xyz(1, 0, 0))
    CS.ObjKeepForward.AddKeepTar(facing, target.transform)
    t.near(facing.transform.forward, xyz(0, 0, -1))
    target.transform.position = V(5, 0, 0)
    t.frames(1)
    t.near(facing.transform.forward, xyz(1, 0, 0))
    CS.ObjKeepForward.RemoveKeep(facing)
    t.equal(facing:GetComponent(CS.ObjKeepForward), nil)

    local parent, level = E.SceneObject("parent"), E.SceneObject("level")
    level.transform:SetParent(parent.transform, false)
    level:AddComponent(CS.ObjKeepHorizontal)
    parent.transform.eulerAngles = V(30, 90, 20)
    t.frames(1)
    local forward = parent.transform.forward
    t.near(level.transform.forward, xyz(forward.x, forward.y, forward.z))
    t.near(level.transform.right.y, 0, 1e-4)
    E.Object.Destroy(parent)

    local up = E.SceneObject("up")
    up:AddComponent(CS.ObjKeepUp).keepAngle = V(0, 45, 0)
    t.frames(1)
    t.near(up.transform.eulerAngles, xyz(0, 45, 0), 1e-3)
    for _, o in ipairs {turner, facing, target, up} do E.Object.Destroy(o) end
end)

t.case("the collision logger names both objects", function()
    local zone = E.SceneObject("zone")
    zone:AddComponent(E.BoxCollider).isTrigger = true
    zone:AddComponent(CS.CollisionTest)
    local mover = E.SceneObject("mover")
    mover:AddComponent(E.BoxCollider)
    mover.transform.position = V(10, 0, 0)
    t.frames(2)
    local log = t.log(function()
        mover.transform.position = V(0, 0, 0)
        t.frames(3)
    end)
    t.contains(log, "zone OnTriggerEnter mover")
    E.Object.Destroy(zone)
    E.Object.Destroy(mover)
end)

t.case("id triggers report their id to both sides of real contacts", function()
    local hud = E.SceneObject("hud")
    hud:AddComponent(CS.Engine.BoxCollider)
    local trigger = hud:AddComponent(CS.HudTrigger)
    trigger.hudId = "h1"
    local seen = {}
    trigger.onTriggerEnter = function(id) seen[#seen + 1] = "enter " .. id end
    trigger.onTriggerExit = function(id) seen[#seen + 1] = "exit " .. id end
    t.equal(hud:GetComponent(CS.Engine.BoxCollider).isTrigger, true)

    local mover = E.SceneObject("mover")
    mover:AddComponent(CS.Engine.BoxCollider)
    mover.transform.position = V(10, 0, 0)
    t.frames(2)
    mover.transform.position = V(0, 0, 0)
    t.frames(3)
    mover.transform.position = V(10, 0, 0)
    t.frames(3)
    t.equal(seen, {"enter h1", "exit h1"})

    t.equal(CS.ChatTrigger.GetChat(nil), nil)
    t.equal(CS.ChatTrigger.GetChat(hud), nil)
    local chat = hud:AddComponent(CS.ChatTrigger)
    t.equal(CS.ChatTrigger.GetChat(hud), chat)
    E.Object.Destroy(hud)
    E.Object.Destroy(mover)
end)

t.run()
