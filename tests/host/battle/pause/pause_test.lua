local t = require "testing"
local Engine = CS.Engine
local Mode = Engine.AnimatorUpdateMode
local Pause = CS.PauseManager.Ins

local function animator(name)
    return Engine.SceneObject(name):AddComponent(Engine.Animator)
end

--- A one-shot system that emits for `duration` seconds and keeps its particles for as long.
local function oneShot(name, duration)
    local object = Engine.SceneObject(name)
    local system = object:AddComponent(Engine.ParticleSystem)
    system.loop, system.duration, system.startLifetime, system.rateOverTime = false, duration, duration, 10
    return system
end

t.case("an animator runs unscaled exactly while the logic pause is on and the player pause off", function()
    local a = animator("a")
    Pause:AddPauseAnim(a)
    t.equal(a.updateMode, Mode.Normal)
    local modes = {}
    for _, switch in ipairs {"OnPause", "OnPlayerPause", "OnPlayerPauseEnd", "OnPauseEnd",
                             "OnPlayerPause", "OnPause", "OnPlayerPauseEnd", "OnPauseEnd"} do
        Pause[switch](Pause)
        modes[#modes + 1] = a.updateMode
    end
    t.equal(modes, {Mode.UnscaledTime, Mode.Normal, Mode.UnscaledTime, Mode.Normal,
                    Mode.Normal, Mode.Normal, Mode.UnscaledTime, Mode.Normal})

    Pause:OnPause()
    local late = animator("late")
    Pause:AddPauseAnim(late)
    t.equal(late.updateMode, Mode.UnscaledTime, "a logic pause in force applies at once")
    Pause:OnPauseEnd()
    t.equal(late.updateMode, Mode.Normal)
    t.contains(t.log(function() Pause:AddPauseAnim(nil) end), "[PauseManager] Animator 为空")
    Pause:Release()
end)

t.case("an animator removed during a pause and registered again takes the pauses then in force", function()
    local a = animator("again")
    Pause:AddPauseAnim(a)
    Pause:OnPause()
    Pause:RemovePauseAnim(a)
    t.equal(a.updateMode, Mode.Normal, "released at once")
    Pause:OnPauseEnd()
    Pause:AddPauseAnim(a)
    Pause:OnPlayerPause()
    Pause:OnPlayerPauseEnd()
    t.equal(a.updateMode, Mode.Normal, "no logic pause is on")

    Pause:OnPause()
    Pause:RemovePauseAnim(a)
    Pause:OnPlayerPause()
    Pause:AddPauseAnim(a)
    Pause:OnPlayerPauseEnd()
    t.equal(a.updateMode, Mode.UnscaledTime, "the logic pause is still on")
    Pause:Release()
    t.equal(a.updateMode, Mode.UnscaledTime, "a release leaves the registered objects alone")
    a.updateMode = Mode.Normal
end)

t.case("the player pause freezes the environment clock and the unscaled particle systems", function()
    local system = oneShot("sparks", 5)
    system.useUnscaledTime = true
    local scaled = oneShot("smoke", 5)
    scaled.transform:SetParent(system.transform)
    t.equal({CS.PauseManager.CheckPauseObj(system.gameObject), CS.PauseManager.CheckPauseObj(scaled.gameObject)},
            {true, false})
    Pause:AddPauseObj(system.gameObject)
    Pause:OnPlayerPause()
    t.equal({CS.NativeEnvTime.timeScale, system.useUnscaledTime, scaled.useUnscaledTime}, {0, false, false})
    Pause:OnPlayerPauseEnd()
    t.equal({CS.NativeEnvTime.timeScale, system.useUnscaledTime}, {1, true})
    Pause:OnPause()
    t.equal(CS.NativeEnvTime.timeScale, 1)

    -- Registered while the player pause is on: applied at once; removed: released at once.
    Pause:OnPlayerPause()
    local other = oneShot("embers", 5)
    other.useUnscaledTime = true
    Pause:AddPauseObj(other.gameObject)
    t.equal(other.useUnscaledTime, false)
    Pause:RemovePauseObj(other.gameObject)
    t.equal(other.useUnscaledTime, true)
    Pause:OnPlayerPauseEnd()
    Pause:OnPlayerPause()
    t.equal(other.useUnscaledTime, true, "added and removed before a refresh, it is not registered")

    -- Removed and added again before a refresh, a registered object stays registered, once.
    Pause:RemovePauseObj(system.gameObject)
    Pause:AddPauseObj(system.gameObject)
    Pause:OnPlayerPauseEnd()
    Pause:OnPlayerPause()
    t.equal(system.useUnscaledTime, false)
    Pause:RemovePauseObj(system.gameObject)
    Pause:OnPlayerPauseEnd()
    Pause:OnPlayerPause()
    t.equal(system.useUnscaledTime, true, "one removal undid the one registration")
    Pause:Release()
    t.equal(CS.NativeEnvTime.timeScale, 1)
end)

t.case("a registered animator that is destroyed is dropped by the next switch", function()
    local holder = Engine.SceneObject("holder")
    local a = animator("doomed")
    local pause = a.gameObject:AddComponent(CS.PauseAnimator)
    Pause:AddPauseAnim(a)
    Engine.Object.Destroy(a)
    t.frames(1)
    t.equal(pause:OnPause(), true)
    Pause:OnPause()
    Pause:OnPauseEnd()
    Pause:Release()
    Engine.Object.Destroy(holder)
end)

t.case("a patched pause operation runs for each of its components in order while the others run as built", function()
    local first, second = animator("first"), animator("second")
    local system = oneShot("glow", 5)
    system.useUnscaledTime = true
    Pause:AddPauseAnim(first)
    Pause:AddPauseObj(system.gameObject)
    Pause:AddPauseAnim(second)
    Pause:AddPauseAnim(first)
    local reached = {}
    local builtin
    builtin = CS.Patch(CS.PauseAnimator, "OnPause", function(self)
        reached[#reached + 1] = self.gameObjName
        return builtin(self)
    end)
    Pause:OnPause()
    t.equal(reached, {"first", "second", "first"}, "each entry, in the order registered")
    t.equal({first.updateMode, second.updateMode}, {Mode.UnscaledTime, Mode.UnscaledTime})
    Pause:OnPlayerPause()
    t.equal({first.updateMode, system.useUnscaledTime}, {Mode.Normal, false}, "the unpatched switch as built")
    CS.Patch(CS.PauseAnimator, "OnPause", nil)
    Pause:OnPlayerPauseEnd()

    -- What a patched operation calls is patched too, and a patch that drops a component is heard.
    local modes = {}
    builtin = CS.Patch(CS.PauseAnimator, "SetMode", function(self, mode)
        modes[#modes + 1] = self.gameObjName
        return builtin(self, mode)
    end)
    Pause:OnPauseEnd()
    CS.Patch(CS.PauseAnimator, "SetMode", nil)
    t.equal(modes, {"first", "second", "first"})
    builtin = CS.Patch(CS.PauseLogic, "OnPlayerPause", function(self)
        reached = self.gameObjName
        return true
    end)
    Pause:OnPlayerPause()
    CS.Patch(CS.PauseLogic, "OnPlayerPause", nil)
    t.equal({reached, system.useUnscaledTime, second.updateMode}, {"glow", true, Mode.Normal})
    Pause:OnPlayerPauseEnd()
    Pause:OnPlayerPause()
    t.equal(system.useUnscaledTime, true, "the component that answered true was dropped")
    Pause:Release()
end)

t.case("a switch reaches what a script gave a registered component since the last one", function()
    local a, b = animator("held"), animator("handed")
    Pause:AddPauseAnim(a)
    Pause:OnPause()
    local pause = a.gameObject:GetComponent(CS.PauseAnimator)
    pause.m_anim = b
    Pause:OnPauseEnd()
    Pause:OnPause()
    t.equal({a.updateMode, b.updateMode}, {Mode.UnscaledTime, Mode.UnscaledTime}, "the new animator is switched")
    Pause:OnPauseEnd()
    t.equal({a.updateMode, b.updateMode}, {Mode.UnscaledTime, Mode.Normal}, "the old one no longer")

    local system = oneShot("root", 5)
    system.useUnscaledTime = true
    Pause:AddPauseObj(system.gameObject)
    Pause:OnPlayerPause()
    Pause:OnPlayerPauseEnd()
    local late = oneShot("late", 5)
    late.useUnscaledTime = true
    late.transform:SetParent(system.transform)
    local logic = system.gameObject:GetComponent(CS.PauseLogic)
    logic.m_isInit = false
    logic:OnInit()
    Pause:OnPlayerPause()
    t.equal({system.useUnscaledTime, late.useUnscaledTime}, {false, false}, "a system listed again since is frozen")
    Pause:OnPlayerPauseEnd()
    Engine.Object.Destroy(logic)
    t.frames(1)
    Pause:OnPlayerPause()
    t.equal(late.useUnscaledTime, true, "a destroyed component is skipped")
    Pause:Release()
end)

t.case("effects play on through a pause, stepped by the scripts, and resume where they are", function()
    local root = Engine.SceneObject("effect")
    local a = root:AddComponent(Engine.Animator)
    a.updateMode = Mode.AnimatePhysics
    local system = oneShot("burst", 1)
    system.transform:SetParent(root.transform)
    t.equal(CS.GameObjectExtend.IgnorePauseStart(system.gameObject), false)

    local unscaled = root:AddUnscaleTimeScript()
    t.equal(root:GetUnscaleTimeScript(), unscaled)
    local before = system.time
    unscaled:OnUpdate(0.3)
    t.equal(system.time, before, "nothing moves before the start")
    t.equal(root:IgnorePauseStart(), true)
    unscaled:IgnorePauseStart()
    t.equal(a.updateMode, Mode.UnscaledTime)
    root:OnPlayerPause()
    t.equal(a.updateMode, Mode.Normal)
    root:OnPlayerReStart()
    t.equal(a.updateMode, Mode.UnscaledTime)

    Engine.Time.timeScale = 0
    unscaled:OnUpdate(0.3)
    t.near(system.time, before + 0.3, 1e-4)
    t.equal({system.isPaused, system.isPlaying}, {true, true})
    root:IgnorePauseEnd()
    t.equal(a.updateMode, Mode.AnimatePhysics, "the mode from before the first start")
    Engine.Time.timeScale = 1
    local resumed = system.time
    t.frames(3)
    t.equal(system.isPaused, false)
    t.near(system.time, resumed + 0.06, 1e-4, "the one-shot system plays on")

    unscaled:IgnorePauseStart()
    unscaled:OnUpdate(2)
    t.equal(system.isPlaying, false, "it ended while stepped")
    unscaled:IgnorePauseEnd()
    t.equal(system.isStopped, true, "a finished one-shot system stays finished")
    Engine.Object.Destroy(root)
end)

t.case("a jump group steps its effects by hand and skips its one-shot systems ahead", function()
    local key = 7
    local root = Engine.SceneObject("volley")
    local long = oneShot("long", 10)
    long.transform:SetParent(root.transform)
    local short = oneShot("short", 5)
    short.transform:SetParent(root.transform)
    local looping = oneShot("looping", 5)
    looping.loop = true
    looping.transform:SetParent(root.transform)
    Pause:AddJumpObj(key, root)
    Pause:AddJumpObj(key, root)
    t.contains(t.log(function() Pause:OnUpdate(key, 0) end), "增加强制跳过特效：volley")
    for _, system in ipairs {long, short, looping} do system:Simulate(1, false, true, false) end
    short:Simulate(1, false, false, false)
    Pause:OnJump(key, 100)
    t.near(long.time, 1 + 1 + 3.367, 1e-3, "it runs ahead by its time and the jump")
    t.equal(short.isEmitting, false, "2 + 3.367 passes its end: stopped")
    t.near(looping.time, 1, 1e-4)

    Pause:OnUpdate(key, 0.5)
    t.near(looping.time, 1.5, 1e-4)
    Pause:ClearJumpObj(nil)
    Pause:OnUpdate(key, 0.5)
    t.near(looping.time, 1.5, 1e-4, "the groups are gone")
    Engine.Object.Destroy(root)
end)

t.case("a legacy animation in a jump group shows the pose it reached when its object leaves", function()
    local function animated(name, wrap)
        local object = Engine.SceneObject(name)
        local clip = Engine.AnimationClip()
        clip.wrapMode = wrap
        clip:SetCurve("", Engine.Transform, "localPosition.x", Engine.AnimationCurve.Linear(0, 0, 2, 2))
        object:AddComponent(Engine.Animation).clip = clip
        return object
    end
    local looped, once = animated("looped", Engine.WrapMode.Loop), animated("once", Engine.WrapMode.Once)
    local asleep = animated("asleep", Engine.WrapMode.Once)
    asleep:SetActive(false)
    for _, object in ipairs {looped, once, asleep} do Pause:AddJumpObj(3, object) end
    t.log(function()
        for _ = 1, 5 do Pause:OnUpdate(3, 1) end
        for _, object in ipairs {looped, once, asleep} do Pause:RemoveJumpObj(3, object) end
    end)
    t.near(looped.transform.localPosition.x, 1, 1e-4)
    t.near(once.transform.localPosition.x, 2, 1e-4)
    t.equal(asleep.transform.localPosition.x, 0, "an inactive object gathered nothing")
    for _, object in ipairs {looped, once, asleep} do Engine.Object.Destroy(object) end
end)

t.case("a layer changes over a whole tree unless the root is already on it", function()
    local root = Engine.SceneObject("root")
    local child = Engine.SceneObject("child")
    child.transform:SetParent(root.transform)
    local hidden = Engine.SceneObject("hidden")
    hidden.transform:SetParent(root.transform)
    hidden:SetActive(false)
    root:ChangeLayer(5, false)
    t.equal({root.layer, child.layer, hidden.layer}, {5, 5, 0})
    child.layer = 2
    root:ChangeLayer(5, true)
    t.equal({child.layer, hidden.layer}, {2, 0}, "the root was on the layer already")
    root:ChangeLayer(6, true)
    t.equal({root.layer, child.layer, hidden.layer}, {6, 6, 6})
    Engine.Object.Destroy(root)
end)

t.run()
