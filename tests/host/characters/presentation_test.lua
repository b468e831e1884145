local t = require "testing"
local Engine = CS.Engine

local keep, clear = t.keeper()

local function sameTurn(a, b, what) t.near(Engine.Quaternion.Angle(a, b), 0, 1e-2, what) end

local function child(parent, name)
    local object = Engine.SceneObject(name)
    object.transform:SetParent(parent.transform, false)
    return object
end

t.case("the see-through switch takes the renderers by name ending and fades their own material copies", function()
    local root = keep(Engine.SceneObject("mecha"))
    local names = {"body_mecha_diy", "mecha_body", "gun_mainweapon", "arm_upgrade"}
    local renderers = {}
    for i, name in ipairs(names) do
        local renderer = child(root, name):AddComponent(Engine.SkinnedMeshRenderer)
        renderer.sharedMaterial = Engine.Material(Engine.Shader.Find("Morvane/Lit"))
        renderers[i] = renderer
    end
    child(root, "hidden_mecha"):SetActive(false)
    local mecha = root:AddComponent(CS.TransparentMecha)
    t.equal(#mecha.mechaSkinRenders, 3)
    t.equal(mecha.mechaSkinRenders[0].name, "body_mecha_diy")
    t.equal(mecha.mechaSkinRenders[1].name, "gun_mainweapon")
    t.frames(1)
    local material = renderers[1].sharedMaterial
    t.equal(material:GetFloat("_Surface"), 1)
    t.equal(material:GetFloat("_Alpha"), 1)
    t.equal(material.renderQueue >= 3000, true, "transparent queue")
    mecha:ChangeAlphaValue("_Alpha", 0.25)
    t.equal(material:GetFloat("_Alpha"), 0.25)
    t.equal(renderers[2].sharedMaterial:GetFloat("_Alpha"), 0, "a name that only begins with the word")
    clear()
end)

t.case("the turn toward a target covers a tenth of the remaining angle a frame at damp 5 and 50 frames a second", function()
    local object = keep(Engine.SceneObject("head"))
    local target = keep(Engine.SceneObject("spot"))
    target.transform.position = {x = 10, y = 7, z = 0}
    local look = object:AddComponent(CS.LookRotationTarget)
    look:SetLook(target.transform)
    t.frames(1)
    t.near(object.transform.eulerAngles.y, 9, 1e-3)
    t.near(object.transform.eulerAngles.x, 0, 1e-3, "the target's height is ignored")
    t.frames(1)
    t.near(object.transform.eulerAngles.y, 9 + 8.1, 1e-3)
    look:SetLook(nil)
    t.frames(1)
    t.near(object.transform.eulerAngles.y, 17.1, 1e-3)
    clear()
end)

t.case("the twist fix glues each arm's twist bones to its forearm, and skips an arm whose bones are missing", function()
    local root = keep(Engine.SceneObject("role"))
    local function arm(side, withHand)
        local forearm = child(root, "Bip001 " .. side .. " Forearm")
        local twist = child(root, "Bip001 " .. side .. " ForeTwist")
        local twist1 = child(twist, "Bip001 " .. side .. " ForeTwist1")
        twist1.transform.localEulerAngles = {x = 0, y = 0, z = 30}
        if withHand then child(forearm, "Bip001 " .. side .. " hand") end
        return forearm, twist, twist1
    end
    local rForearm, rTwist = arm("R", false)
    local lForearm, lTwist, lTwist1 = arm("L", true)
    local sync = root:AddComponent(CS.RoleAnimationRotationSync)
    t.frames(1)
    t.equal(sync._syncDataList[0].targetAssist, nil, "no assist without the hand")
    local assist = sync._syncDataList[1].targetAssist
    sameTurn(assist.rotation, lTwist1.transform.rotation)
    for _, forearm in ipairs({rForearm, lForearm}) do
        forearm.transform.position = {x = 1, y = 2, z = 3}
        forearm.transform.eulerAngles = {x = 0, y = 90, z = 0}
    end
    t.frames(1)
    t.near(lTwist.transform.position, {x = 1, y = 2, z = 3}, 1e-4)
    sameTurn(lTwist.transform.rotation, lForearm.transform.rotation)
    local expected = Engine.Quaternion.Lerp(lForearm.transform.rotation, assist.rotation, 2 / 3)
    sameTurn(lTwist1.transform.rotation, expected)
    t.near(rTwist.transform.position, {x = 0, y = 0, z = 0}, 1e-4, "the arm without a hand stays")
    Engine.Object.Destroy(root)
    t.frames(1)
    t.equal(assist.alive, false)
end)

--- An animator in state "wait", which carries `behaviour` and goes on to "done" at the trigger "next".
local function waiting(behaviour)
    local controller = Engine.AnimatorController()
    controller:AddState("wait", nil)
    controller:AddState("done", nil)
    controller:AddState("other", nil)
    controller:AddTransition("wait", "done", "next")
    controller:AddTransition("wait", "done", "alt")
    controller:AddStateBehaviour("wait", behaviour)
    local animator = keep(Engine.SceneObject("actor")):AddComponent(Engine.Animator)
    animator.runtimeAnimatorController = controller
    return animator, animator:GetCurrentStateBehaviours(0)[0]
end

t.case("delayed triggers fire after their state has lasted the delay, and not after it was left", function()
    local delay = CS.AnimDelay()
    delay.delayMaxTime, delay.nextTriggerName = 0.2, "next"
    local animator, copy = waiting(delay)
    t.frames(9)
    t.equal(animator:GetCurrentAnimatorStateInfo(0):IsName("wait"), true)
    t.frames(3)
    t.equal(animator:GetCurrentAnimatorStateInfo(0):IsName("done"), true, "0.2 s later")
    t.near({copy.delayTicks, copy.delayTime, delay.delayTime}, {0, 0.2, 0}, 1e-6, "the animator's copy counts")

    local silent = CS.AnimDelay()
    silent.delayMaxTime = 0.1
    local quiet, counter = waiting(silent)
    t.frames(20)
    t.equal(quiet:GetCurrentAnimatorStateInfo(0):IsName("wait"), true, "no trigger name, no trigger")
    t.near(counter.delayTicks, 0.4, 0.03, "but it counts")

    local random = CS.RandomAnimDelay()
    random.triggerNames = {"next", "alt"}
    local picky, chooser = waiting(random)
    t.frames(1)
    local chosen = chooser.triggerName
    t.equal((chosen == "next" or chosen == "alt") and chooser.triggerTime >= 30 and chooser.triggerTime <= 40, true)
    local frames = 1
    while picky:GetCurrentAnimatorStateInfo(0):IsName("wait") and frames < 2100 do
        t.frames(1)
        frames = frames + 1
    end
    t.near(frames * 0.02, chooser.triggerTime, 0.05, "fired at the drawn delay")
    t.equal(chooser.triggerName, "", "leaving the state forgets the name")

    local early, left = waiting(CS.RandomAnimDelay())
    t.frames(1)
    left.triggerName = "next"
    early:Play("other")
    t.frames(2)
    t.equal({left.triggerName, left.delayTicks, early:GetTrigger(Engine.Animator.StringToHash("next"))}, {"", 0, false})
    clear()
end)

t.run()
