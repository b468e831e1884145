local t = require "testing"
local Engine = CS.Engine

t.case("a particle system emits, can be paused, stepped by hand and stopped", function()
    local object = Engine.SceneObject("sparks")
    object:SetActive(false)
    local system = object:AddComponent(Engine.ParticleSystem)
    system.rateOverTime = 50
    system.startLifetime = 1
    system.loop = false
    system.duration = 5
    object:SetActive(true)
    t.equal(system.isPlaying, true, "it plays on awake")
    t.equal(object:GetComponent(Engine.ParticleSystemRenderer) ~= nil, true)
    t.frames(10)
    t.equal(system.particleCount, 10)

    system:Pause()
    t.frames(5)
    t.equal({system.isPaused, system.particleCount}, {true, 10})
    system:Simulate(0.5, true, false, false)
    t.equal(system.particleCount, 35)
    t.near(system.time, 0.7, 1e-4)
    local first = system.particles[0]
    t.near(first.age, 0.68, 1e-3, "the first came a fiftieth of a second in")

    system:Stop()
    t.equal({system.isEmitting, system.isStopped}, {false, false})
    system:Stop(true, Engine.ParticleSystemStopBehavior.StopEmittingAndClear)
    t.equal({system.isStopped, system.particleCount}, {true, 0})
end)

t.case("a system held by a manual step still plays, and resumes where it is; the rate has a multiplier", function()
    local system = Engine.SceneObject("flare"):AddComponent(Engine.ParticleSystem)
    system.loop, system.duration, system.startLifetime, system.rateOverTime = false, 2, 2, 10
    system.rateOverTimeMultiplier = 5
    system:Simulate(0.5, true, true, false)
    t.equal({system.isPaused, system.isPlaying, system.particleCount}, {true, true, 25})
    system:Pause()
    t.equal(system.isPlaying, false, "paused on purpose")
    system:Play()
    t.frames(5)
    t.near(system.time, 0.6, 1e-4)
    system:Simulate(5, true, false, false)
    t.equal({system.isStopped, system.isPlaying}, {true, false}, "nothing is left to do")
    Engine.Object.Destroy(system.gameObject)
end)

t.case("a trail records the way of its object", function()
    local object = Engine.SceneObject("comet")
    local trail = object:AddComponent(Engine.TrailRenderer)
    trail.minVertexDistance = 0.1
    for step = 1, 5 do
        object.transform.position = {x = step, y = 0, z = 0}
        t.frames(1)
    end
    t.equal(trail.positionCount, 5)
    t.near(trail:GetPosition(0), {x = 1, y = 0, z = 0})
    t.raises("index", trail.GetPosition, trail, 5)
    trail:Clear()
    t.equal(trail.positionCount, 0)
end)

t.run()
