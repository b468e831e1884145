local t = require "testing"
local Engine = CS.Engine
local Curve = Engine.AnimationCurve

--- x runs from 0 to `length` over `length` seconds.
local function slide(name, length, wrapMode)
    local clip = Engine.AnimationClip()
    clip.name = name
    clip.wrapMode = wrapMode or Engine.WrapMode.Once
    clip:SetCurve("", Engine.Transform, "localPosition.x", Curve.Linear(0, 0, length, length))
    return clip
end

t.case("a clip moves its object and sends its events", function()
    local object = Engine.SceneObject("dancer")
    local clip = slide("slide", 0.2)
    clip:AddEvent({time = 0.1, functionName = "Step", stringParameter = "left"})
    t.near(clip.length, 0.2)
    clip:SampleAnimation(object, 0.05)
    t.near(object.transform.localPosition.x, 0.05)

    local player = object:AddComponent(Engine.Animation)
    player.clip = clip
    t.equal(player:Play(), true)
    local log = t.log(function() t.frames(6) end)
    t.contains(log, 'the clip event "Step" has no receiver on "dancer"')
    t.near(player.time, 0.12, 1e-4)
    t.frames(6)
    t.near(object.transform.localPosition.x, 0.2)
    t.equal(player.isPlaying, false)
    t.raises("cannot be animated", clip.SetCurve, clip, "", Engine.Transform, "localPosition.q", Curve.Linear(0, 0, 1, 1))
end)

t.case("an animator changes state on a trigger and when a clip has played", function()
    local controller = Engine.AnimatorController()
    controller:AddState("idle", slide("idle", 1, Engine.WrapMode.Loop))
    controller:AddState("attack", slide("attack", 0.1))
    controller:AddTransition("idle", "attack", "attack")
    controller:AddTransition("attack", "idle")
    local object = Engine.SceneObject("fighter")
    local animator = object:AddComponent(Engine.Animator)
    animator.runtimeAnimatorController = controller
    t.equal(animator:GetCurrentAnimatorStateInfo(0):IsName("idle"), true)

    animator:SetTrigger("attack")
    t.frames(1)
    local state = animator:GetCurrentAnimatorStateInfo(0)
    t.equal(state:IsName("attack"), true)
    t.equal(state.shortNameHash, Engine.Animator.StringToHash("attack"))
    t.frames(7)
    t.equal(animator:GetCurrentAnimatorStateInfo(0):IsName("idle"), true)

    animator.updateMode = Engine.AnimatorUpdateMode.UnscaledTime
    animator.speed = 2
    Engine.Time.timeScale = 0
    local x = object.transform.localPosition.x
    t.frames(5)
    Engine.Time.timeScale = 1
    t.near(object.transform.localPosition.x - x, 0.2, 1e-3, "unscaled and twice as fast")
    animator.enabled = false
    animator:Update(0.1)
    t.near(object.transform.localPosition.x - x, 0.4, 1e-3, "stepped by hand")
end)

t.run()
