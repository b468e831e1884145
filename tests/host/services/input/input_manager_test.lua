local t = require "testing"
local Input = CS.Engine.Input

CS.InputManager.GenerateObject("InputManager")
local manager = CS.InputManager.Ins

t.case("an axis is reported only beyond the epsilon, and only while someone listens", function()
    t.equal(manager.gameObject.activeSelf, true)
    local values = {}
    local function listener(value) values[#values + 1] = value end
    manager:AddAxisRawListener("Horizontal", listener)
    t.equal(manager.gameObject.activeSelf, true)
    t.frames(2)
    t.equal(#values, 0)
    Input.SimulateAxis("Horizontal", 0.00001)
    t.frames(2)
    t.equal(#values, 0)
    Input.SimulateAxis("Horizontal", 0.00002)
    t.frames(2)
    t.near(values[#values], 0.00002, 1e-7)
    manager:RemoveAxisRawListener("Horizontal", listener)
    t.equal(manager.gameObject.activeSelf, false)
    manager:AddAxisListener("Vertical", listener)
    t.equal(manager.gameObject.activeSelf, true)
    manager:ClearAxisListener("Vertical")
    t.equal(manager.gameObject.activeSelf, true)
    manager:RemoveAxisListener("Vertical", listener)
    Input.SimulateAxis("Horizontal", 0)
end)

t.case("listeners added or removed by a listener take effect after the pass", function()
    local calls = {}
    local second = function() calls[#calls + 1] = "second" end
    local first
    first = function()
        calls[#calls + 1] = "first"
        manager:RemoveAxisRawListener("Horizontal", first)
        manager:AddAxisRawListener("Vertical", second)
    end
    manager:AddAxisRawListener("Horizontal", first)
    Input.SimulateAxis("Horizontal", 1)
    Input.SimulateAxis("Vertical", 1)
    t.frames(2)
    t.equal(calls[1], "first")
    t.equal(#calls >= 2 and calls[2] == "second", true)
    local count = 0
    for _, call in ipairs(calls) do if call == "first" then count = count + 1 end end
    t.equal(count, 1)
    manager:RemoveAxisRawListener("Vertical", second)
    Input.SimulateAxis("Horizontal", 0)
    Input.SimulateAxis("Vertical", 0)
end)

t.case("queries by id", function()
    local id = CS.InputManager.KeyToID("Jump")
    t.equal(CS.InputManager.KeyToID("Jump"), id)
    t.equal({CS.InputManager.GetAxis(-12345), CS.InputManager.GetButton(-12345)}, {0, false})
    Input.SimulateKey(CS.Engine.KeyCode.Space, true)
    t.frames(1)
    t.equal({CS.InputManager.GetButton(id), CS.InputManager.GetKey(CS.Engine.KeyCode.Space)}, {true, true})
    Input.SimulateKey(CS.Engine.KeyCode.Space, false)
end)

t.run()
