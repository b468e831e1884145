local t = require "testing"
local E = CS.Engine
local keep, clear = t.keeper()

-- A press at (x, y) in pixels from the top left, released at (toX, toY).
local function press(x, y, toX, toY)
    local height = E.Screen.height
    E.Input.SimulateTouch(1, 0, x, height - y)
    t.frames(1)
    E.Input.SimulateTouch(1, 1, toX or x, height - (toY or y))
    t.frames(1)
    E.Input.SimulateTouch(1, 3, toX or x, height - (toY or y))
    t.frames(1)
end

t.case("a button calls its listeners in order for a press that begins and ends inside it, while interactable", function()
    local button = keep(E.SceneObject("button")):AddComponent(E.UIButton)
    button.rect = E.Rect(100, 100, 200, 50)
    local calls = {}
    local function first() calls[#calls + 1] = "first" end
    button.onClick:AddListener(first)
    button.onClick:AddListener(function() calls[#calls + 1] = "second" end)
    t.equal(button.onClick.listenerCount, 2)
    press(150, 120)
    t.equal(calls, {"first", "second"})
    press(50, 120)
    press(150, 120, 50, 120)
    press(50, 120, 150, 120)
    t.equal(#calls, 2, "a press that begins or ends outside is no click")
    button.interactable = false
    press(150, 120)
    button.interactable = true
    button.enabled = false
    press(150, 120)
    t.equal(#calls, 2, "not interactable, or disabled")
    button.enabled = true
    button.onClick:RemoveListener(first)
    press(150, 120)
    t.equal(calls, {"first", "second", "second"})
    button.onClick:RemoveAllListeners()
    t.equal(button.onClick.listenerCount, 0)
    clear()
end)

t.case("a text keeps what it is given, its size held to 1 to 256", function()
    local label = keep(E.SceneObject("label")):AddComponent(E.UIText)
    label.text = "こんにちは"
    label.fontSize = 1000
    t.equal({label.text, label.fontSize}, {"こんにちは", 256})
    label.fontSize = -3
    t.equal(label.fontSize, 1)
    label.gameObject:SetActive(false)
    label.text = "hidden"
    label.gameObject:SetActive(true)
    t.equal(label.text, "hidden")
    clear()
end)

t.run()
