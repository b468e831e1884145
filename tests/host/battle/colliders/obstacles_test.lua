local t = require "testing"
local Engine = CS.Engine
local V = Engine.Vector3
local Obstacle = CS.ObstacleCollider

--- An obstacle whose animator enters "broken" on "tg" and "idle" on "rc", far from everything.
local function obstacle(name, x)
    local object = Engine.SceneObject(name)
    object.transform.position = V(x, 0, 0)
    local controller = Engine.AnimatorController()
    controller:AddState("idle", nil)
    controller:AddState("broken", nil)
    controller:AddTransition("", "broken", "tg")
    controller:AddTransition("", "idle", "rc")
    object:AddComponent(Engine.Animator).runtimeAnimatorController = controller
    return object:AddComponent(Obstacle)
end

local function state(o)
    return o.gameObject:GetComponent(Engine.Animator):GetCurrentAnimatorStateInfo(0):IsName("broken") and "broken"
        or "idle"
end

local function effects(o)
    local count = 0
    for index = 0, o.transform.childCount - 1 do
        if o.transform:GetChild(index).gameObject.name:find("spark", 1, true) then count = count + 1 end
    end
    return count
end

t.case("fighters that run in are counted once the tags are set; a dead one breaks the obstacle at once", function()
    local wall = obstacle("wall", 0)
    t.equal({wall.gameObject.tag, wall.CCollider.enabled}, {"ctCarpet", true})
    local heard = {}
    local runner = Engine.SceneObject("runner")
    runner.transform.position = V(50, 0, 0)
    local table = {OnObstacle = function(self, o) heard[#heard + 1] = {self, o} end}
    CS.FightCollider.AddCollider(runner, table, "PlayerObj", true)
    local bare = Engine.SceneObject("bare")
    bare.transform.position = V(50, 0, 0)
    bare:AddComponent(Engine.SphereCollider).isTrigger = true
    bare.tag = "PlayerObj"
    runner.transform.position = V(0.3, 0, 0)
    bare.transform.position = V(-0.3, 0, 0)
    t.frames(3)
    t.equal(#heard, 0, "no tag damages obstacles before InitTags")

    Obstacle.InitTags()
    t.equal(Obstacle.CanDSTags:Contains("FightObj2"), true)
    for _, o in ipairs {runner, bare} do o.transform.position = V(50, 0, 0) end
    t.frames(3)
    runner.transform.position = V(0.3, 0, 0)
    bare.transform.position = V(-0.3, 0, 0)
    t.frames(3)
    t.equal(#heard, 1, "only the fighter with a table is heard")
    t.equal({heard[1][1] == table, heard[1][2] == wall}, {true, true})
    Obstacle.OnWeaponHit(wall.gameObject, 4)
    t.frames(1)
    t.equal(state(wall), "idle", "five hits are withstood")
    Obstacle.OnWeaponHit(wall.gameObject, 1)
    t.frames(1)
    t.equal({state(wall), wall.CCollider.enabled}, {"broken", false})

    -- A dead fighter's collider is solid, so an obstacle authored as a trigger hears it.
    local other = obstacle("other", 10)
    other.CCollider.isTrigger = true
    local dead = Engine.SceneObject("dead")
    dead.transform.position = V(10.3, 0, 0)
    CS.FightCollider.AddCollider(dead, table, "PlayerObj", true):OnRoleDeath()
    t.frames(3)
    t.equal({state(other), #heard}, {"broken", 1})
    for _, o in ipairs {wall.gameObject, other.gameObject, runner, bare, dead} do Engine.Object.Destroy(o) end
    t.frames(1)
end)

t.case("a broken obstacle loses its effect, hides, and is restored; an earlier live effect is not leaked", function()
    local template = Engine.SceneObject("spark")
    template:SetActive(false)
    local wall = obstacle("wall", 20)
    wall.effGo, wall.Duration, wall.EffDura = template, 1, 0.5
    wall:BreakImme()
    t.equal(effects(wall), 1)
    t.frames(20)
    t.equal(effects(wall), 1)
    t.frames(10)
    t.equal({effects(wall), wall.gameObject.activeSelf}, {0, true}, "gone after half a second")
    t.frames(30)
    t.equal(wall.gameObject.activeSelf, false, "hidden after a second")
    wall:RecCollider()
    t.frames(1)
    t.equal({wall.gameObject.activeSelf, wall.CCollider.enabled, state(wall)}, {true, true, "idle"})

    -- The effect outlives the countdown: hidden with its obstacle, not destroyed, and replaced at the next break.
    wall.EffDura = 5
    wall:BreakImme()
    t.frames(60)
    t.equal({wall.gameObject.activeSelf, effects(wall)}, {false, 1})
    wall:RecCollider()
    wall:BreakImme()
    t.frames(1)
    t.equal(effects(wall), 1)

    local manager = CS.ObstacleMnger.GenerateObject("ObstacleMnger"):GetComponent(CS.ObstacleMnger)
    manager:AddCollider(wall)
    manager:RecCollider()
    t.equal(state(wall), "broken", "the trigger waits for the next update")
    t.frames(1)
    t.equal({state(wall), wall.CCollider.enabled}, {"idle", true})
    wall:BreakImme()
    manager:RecCollider()
    t.frames(1)
    t.equal(state(wall), "broken", "the list was emptied")
    Engine.Object.Destroy(wall.gameObject)
    Engine.Object.Destroy(template)
end)

t.case("an obstacle without animators counts nothing and never breaks", function()
    local rock = Engine.SceneObject("rock"):AddComponent(Obstacle)
    rock:BreakImme()
    Obstacle.OnWeaponHit(rock.gameObject, 10)
    t.equal(rock.CCollider.enabled, true)
    rock:OnCamEnter()
    Engine.Object.Destroy(rock.gameObject)
end)

t.run()
