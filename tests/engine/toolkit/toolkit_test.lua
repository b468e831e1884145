local t = require "testing"
local Toolkit = CS.Toolkit
local Input = CS.Engine.Input
local Began, Moved, Ended = 0, 1, 3

Toolkit.Package.Add("Rows", function(name, extension, type)
    return CS.Engine.TextAsset([[{"items": {"Row": {"type": "Button", "width": 200, "height": 40,
        "children": [{"type": "TextField", "name": "title", "autoSize": "None", "width": 200, "height": 40}]}}}]])
end)

--- Stage pixels to the platform's, which count from the bottom.
local function touch(phase, x, y)
    Input.SimulateTouch(1, phase, x, CS.Engine.Screen.height - y)
    t.frames(1)
end

local function drag(from, to, steps)
    touch(Began, from.x, from.y)
    for i = 1, steps do
        touch(Moved, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps)
    end
    touch(Ended, to.x, to.y)
end

t.case("a list renders its items and gives them back to its pool", function()
    local list = Toolkit.ListView()
    list.defaultItem = "ui://Rows/Row"
    list.gap = {x = 0, y = 4}
    list.itemRenderer = function(index, item) item.title = "row " .. index end
    list.numItems = 20
    list:EnsureBounds()
    t.equal(list:GetChildAt(3).title, "row 3")
    t.equal(list:GetChildAt(3).y, 3 * 44)
    list.numItems = 5
    t.equal(list.itemPool.count, 15)
    local kept = list:GetChildAt(4)
    list.numItems = 12
    t.equal(list.itemPool.count, 8)
    t.equal(list:GetChildAt(4), kept)
    t.raises("10000", function() list.numItems = 10001 end)
    list:Dispose()
end)

t.case("a drag scrolls a pane and does not click what it began on", function()
    local pane = Toolkit.ListView()
    pane:SetSize(200, 200)
    pane.overflow = Toolkit.Overflow.ScrollVertical
    pane.defaultItem = "ui://Rows/Row"
    pane.numItems = 25
    local clicks = 0
    pane:GetChildAt(1).onClick:Add(function() clicks = clicks + 1 end)
    Toolkit.Root.inst:AddChild(pane)
    t.frames(1)
    local scrolled = 0
    pane.scrollPane.onScroll:Add(function() scrolled = scrolled + 1 end)
    drag({x = 100, y = 60}, {x = 100, y = 10}, 5)
    t.equal(clicks, 0)
    t.equal(pane.scrollPane.posY >= 50, true)
    t.equal(scrolled > 0, true)
    -- A tap still clicks.
    pane.scrollPane.posY = 0
    t.frames(30)
    touch(Began, 100, 60)
    touch(Ended, 100, 60)
    t.equal(clicks, 1)
    pane:Dispose()
end)

t.case("a click on a link of a rich text tells its target", function()
    local panel = Toolkit.Panel()
    panel:SetSize(600, 100)
    local text = Toolkit.RichTextField()
    text.touchable = true
    text.fontSize = 24
    text.text = 'Read the <a href="privacy">Privacy Policy</a> first'
    panel:AddChild(text)
    Toolkit.Root.inst:AddChild(panel)
    local targets = {}
    panel.onClickLink:Add(function(context) targets[#targets + 1] = context.data end)
    t.equal(text.parsedText, "Read the Privacy Policy first")
    local link = text:GetCharacterRect(10)
    local plain = text:GetCharacterRect(2)
    touch(Began, link.x + link.width / 2, link.y + link.height / 2)
    touch(Ended, link.x + link.width / 2, link.y + link.height / 2)
    touch(Began, plain.x + plain.width / 2, plain.y + plain.height / 2)
    touch(Ended, plain.x + plain.width / 2, plain.y + plain.height / 2)
    t.equal(targets, {"privacy"})
    panel:Dispose()
end)

t.case("a text input takes the focus from a touch and then the keys", function()
    local input = Toolkit.TextInput()
    input:SetSize(300, 40)
    input.maxLength = 4
    Toolkit.Root.inst:AddChild(input)
    local changes = 0
    input.onChanged:Add(function() changes = changes + 1 end)
    touch(Began, 10, 10)
    touch(Ended, 10, 10)
    t.equal(Toolkit.Stage.inst.focus, input)
    input:TypeText("ab中文字")
    t.equal(input.text, "ab中文")
    input:TypeText("\b")
    t.equal(input.text, "ab中")
    t.equal(changes, 2)
    input:Dispose()
end)

t.case("a swipe begins after the drag threshold and reports its travel", function()
    local host = Toolkit.Panel()
    host.opaque = true
    host:SetSize(600, 300)
    Toolkit.Root.inst:AddChild(host)
    local swipe = Toolkit.SwipeGesture(host)
    local events = {}
    for _, name in ipairs({"onBegin", "onMove", "onEnd", "onAction"}) do
        swipe[name]:Add(function() events[name] = (events[name] or 0) + 1 end)
    end
    drag({x = 50, y = 50}, {x = 53, y = 50}, 2)
    t.equal(events, {})
    drag({x = 50, y = 50}, {x = 300, y = 50}, 5)
    t.equal({events.onBegin, events.onEnd, events.onAction}, {1, 1, 1})
    t.near(swipe.position.x, 250, 0.01)
    swipe:Dispose()
    host:Dispose()
end)

t.run()
