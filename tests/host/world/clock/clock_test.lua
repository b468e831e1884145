local t = require "testing"
local Engine = CS.Engine
local Clock = CS.NativeEnvTime
local keyword = "_ENV_TIME_ENABLE"

local function fields(v)
    return {x = v.x, y = v.y, z = v.z, w = v.w}
end

t.case("two engines advance the clock once a frame, by unscaled time, and hold the keyword between them", function()
    local first, second = Clock.GenerateEnvEngine(false), Clock.GenerateEnvEngine(true)
    t.equal(Engine.Shader.IsKeywordEnabled(keyword), true)
    t.frames(1)
    local before = Clock.time
    Engine.Time.timeScale = 0.5
    t.frames(3)
    Engine.Time.timeScale = 1
    t.near(Clock.time - before, 3 * 0.02, 1e-5)
    local v = Clock.timeV4
    t.near(v, {x = Clock.time / 20, y = Clock.time, z = 2 * Clock.time, w = 3 * Clock.time}, 1e-5)
    t.near(Engine.Shader.GetGlobalVector("_EnvTime"), fields(v), 1e-6)

    Clock.timeScale = 0
    local frozen = Clock.time
    t.frames(2)
    Clock.UpdateTime()
    t.equal(Clock.time, frozen)
    Clock.timeScale = 1

    first.enabled = false
    t.equal(Engine.Shader.IsKeywordEnabled(keyword), true)
    second.enabled = false
    t.equal(Engine.Shader.IsKeywordEnabled(keyword), false)
    local stopped = Clock.time
    t.frames(2)
    t.equal(Clock.time, stopped)
    Clock.DestroyEnvEngine(first)
    Clock.DestroyEnvEngine(nil)
    Clock.DestroyAllEnvEngine()
    t.frames(1)
    t.equal(second.alive, false)
end)

t.case("resetting the location leaves the time alone", function()
    Clock.SetEnvLocation({x = 1, y = 2, z = 3, w = 4}, 5)
    local time = Engine.Shader.GetGlobalVector("_EnvTime")
    Clock.ResetEnvLocation()
    t.near(Engine.Shader.GetGlobalVector("_EnvLocation"), {x = 0, y = 0, z = 1, w = 1}, 0)
    t.equal(Engine.Shader.GetGlobalFloat("_EnvHeight"), 0)
    t.equal(Engine.Shader.GetGlobalTexture("_EnvHeightNormalMap"), nil)
    t.near(Engine.Shader.GetGlobalVector("_EnvTime"), fields(time), 0)
end)

t.run()
