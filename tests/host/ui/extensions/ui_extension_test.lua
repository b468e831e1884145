local t = require "testing"
local Toolkit = CS.Toolkit
local Ui = CS.UiExtension

local function fields(count)
    local list = {}
    for i = 1, count do
        list[i] = Toolkit.TextField()
        list[i].text = "-"
    end
    return list
end

local function texts(list)
    local shown = {}
    for i, field in ipairs(list) do shown[i] = field.text end
    return shown
end

t.case("digit arrays show the magnitude from the first field", function()
    local cases = {{507, {"5", "0", "7"}}, {7, {"7", "-", "-"}}, {0, {"0", "-", "-"}}, {-42, {"4", "2", "-"}},
                   {123456, {"9", "9", "9"}}}
    for _, case in ipairs(cases) do
        local list = fields(3)
        Ui.SetTextArrayNumStr(list, case[1])
        t.equal(texts(list), case[2], tostring(case[1]))
    end
end)

t.case("number tweens choose their sign", function()
    local cases = {{-3, 3, nil, "-3", "+3"}, {0, 10, nil, "0", "+10"}, {5, -5, nil, "+5", "-5"}, {1, 4, "x", "x1", "x4"}}
    for _, case in ipairs(cases) do
        local field = Toolkit.TextField()
        Ui.TweenNumberText(field, case[1], case[2], 0.1, Toolkit.EaseType.Linear, case[3])
        t.equal(field.text, case[4])
        t.frames(10)
        t.equal(field.text, case[5])
    end
    local field = Toolkit.TextField()
    Ui.SetTextAdditionNumber(field, 0)
    t.equal(field.text, "0")
    Ui.SetTextAdditionNumber(field, 5)
    t.equal(field.text, "+5")
    Ui.SetTextAdditionNumber(field, -5)
    t.equal(field.text, "-5")
end)

t.case("template variables come in pairs", function()
    local field = Toolkit.TextField()
    t.contains(t.log(function() Ui.SetTextKeyVars(field, "{a} and {b=2}", {"a", "1", "b"}) end),
               "SetTextKeyVars需要key-value成对的参数")
    t.equal(field.text, "{a} and {b=2}")
    Ui.SetTextKeyVars(field, "{a} and {b=2}", {"a", "1"})
    t.equal(field.parsedText, "1 and 2")
    Ui.SetTextVars(field, "{0}/{1}", {"3", "4"})
    t.equal(field.parsedText, "3/4")
end)

t.case("a handler belongs to its function and its table", function()
    local button = Toolkit.Button()
    local owner = {}
    local calls = 0
    local function onClick(self, context)
        t.equal(self, owner)
        calls = calls + 1
    end
    Ui.Remove(button.onClick, onClick, owner)
    t.equal(owner[onClick], nil)
    Ui.Add(button.onClick, onClick, owner)
    Ui.Add(button.onClick, onClick, owner)
    t.equal(owner[onClick] ~= nil, true)
    button.onClick:Call()
    t.equal(calls, 1)
    Ui.Remove(button.onClick, onClick, owner)
    t.equal(owner[onClick], nil)
    button.onClick:Call()
    t.equal(calls, 1)
end)

t.case("binding a table calls its hooks", function()
    local panel = Toolkit.Panel()
    local seen = {}
    local view = {
        OnPreBind = function(self, com) seen[#seen + 1] = "pre" end,
        _onCreate = function(self) seen[#seen + 1] = "create" end,
        _onDispose = function(self) seen[#seen + 1] = "dispose" end,
    }
    t.equal(Ui.Bind(panel, view), view)
    t.equal(view.view, panel)
    t.contains(t.log(function() Ui.Bind(panel, {}) end), "bound twice")
    panel:Dispose()
    t.equal(seen, {"pre", "create", "dispose"})
end)

t.case("event ids, batching flags and the scroll animation flag", function()
    local mouse = Toolkit.InputEvent()
    mouse.isMouse = true
    mouse.button = 1
    t.equal(Ui.GetEventID(mouse), -2)
    local touch = Toolkit.InputEvent()
    touch.touchId = 3
    t.equal(Ui.GetEventID(touch), 3)

    local panel = Toolkit.Panel()
    local child = Toolkit.Shape()
    panel:AddChild(child)
    Ui.SetSkipInUiBatching(panel, true, true)
    t.equal({panel.batchSubtree, child.batchSubtree}, {true, true})
    Ui.SetSkipInUiBatching(panel, false, true)
    t.equal({panel.batchSubtree, child.batchSubtree}, {false, false})

    panel:SetSize(100, 100)
    panel.overflow = Toolkit.Overflow.ScrollVertical
    child:SetSize(100, 400)
    Toolkit.Root.inst:AddChild(panel)
    Ui.ContainsActiveScrollPaneTweenerUpdate()
    panel.scrollPane:ScrollTo({x = 0, y = 200}, true)
    t.frames(3)
    t.equal(Ui.ContainsActiveScrollPaneTweenerUpdate(), true)
    t.equal(Ui.ContainsActiveScrollPaneTweenerUpdate(), false)
    t.equal(Ui.ContainsScrollY(panel, true), true)
    t.equal(Ui.ContainsScrollX(panel, true), false)
    panel:Dispose()
end)

Toolkit.Package.Add("Tweened", function()
    return CS.Engine.TextAsset([[{"items": {"Moving": {"type": "Panel", "width": 100, "height": 100,
        "children": [{"type": "Shape", "name": "dot", "width": 10, "height": 10}],
        "transitions": [
            {"name": "slide", "items": [{"time": 0, "duration": 5, "kind": "Move", "target": "dot",
                                         "from": [0, 0], "to": [50, 0]}]},
            {"name": "fade", "items": [{"time": 0, "duration": 5, "kind": "Property", "target": "dot",
                                        "property": "alpha", "from": 1, "to": 0.5}]}]}}}]])
end)

t.case("only a visible move, size, scale or pivot keeps a transition active", function()
    local panel = Toolkit.Package.CreateObject("Tweened", "Moving")
    Toolkit.Root.inst:AddChild(panel)
    local slide, fade = panel:GetTransition("slide"), panel:GetTransition("fade")
    t.equal(Ui.IsTweenValidTransition(slide.items[0]), true)
    t.equal(Ui.IsTweenValidTransition(fade.items[0]), false)
    t.equal(Ui.IsTweenValidTransition(nil), false)
    fade:Play()
    t.frames(1)
    t.equal(Ui.ContainsActiveTweener(), false)
    slide:Play()
    t.frames(1)
    t.equal(Ui.ContainsActiveTweener(), true)
    panel:GetChild("dot").visible = false
    t.equal(Ui.IsTweenValidTransition(slide.items[0]), false)
    t.equal(Ui.ContainsActiveTweener(), false)
    slide:Stop()
    fade:Stop()
    panel:Dispose()
end)

t.case("a replay starts again from the beginning, and its completion callback may come alone", function()
    local panel = Toolkit.Package.CreateObject("Tweened", "Moving")
    Toolkit.Root.inst:AddChild(panel)
    local slide, dot = panel:GetTransition("slide"), panel:GetChild("dot")
    local ended = {}
    slide:Play()
    t.frames(100)
    local before = dot.x
    Ui.Replay(slide, function() ended[#ended + 1] = "alone" end)
    t.frames(1)
    t.equal(slide.playing and before > 10 and dot.x < 5, true, "from " .. before .. " back to " .. dot.x)
    t.frames(300)
    Ui.Replay(slide, 1, 0, function() ended[#ended + 1] = "with times" end)
    t.frames(300)
    t.equal(ended, {"alone", "with times"})
    panel:Dispose()
end)

t.case("gradients take sixteen floats, a corner at a time", function()
    local image = Toolkit.Image()
    Ui.SetGradient_RGBA(image, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0.5)
    local corners = image.gradientColors
    t.equal(#corners, 4)
    t.near({corners[0].r, corners[1].g, corners[2].b, corners[3].a}, {1, 1, 1, 0.5})
    t.near({corners[0].g, corners[1].r, corners[2].r}, {0, 0, 0})
    image:Dispose()
end)

t.case("a shake moves only its axes and ends where it began", function()
    local widget = Toolkit.Shape()
    widget:SetXY(100, 50)
    widget:SetScale(1, 2)
    Ui.DoShakePositionX(widget, 0.2, 30, 20, 90, true, true)
    Ui.DoShakeScaleY(widget, 0.2, 0.5, 20, 90, true)
    t.frames(3)
    t.equal(widget.y, 50)
    t.equal(widget.x, math.floor(widget.x))
    t.equal(widget.scaleX, 1)
    t.frames(20)
    t.near({widget.x, widget.y, widget.scaleX, widget.scaleY}, {100, 50, 1, 2})
end)

t.case("a typing effect uncovers one character at a time", function()
    local field = Toolkit.TextField()
    field.text = "打字效果"
    local effect = Ui.StartTypingEffect(field)
    t.equal(field.visibleCharacters, 0)
    Ui.PrintAllUnscaledTime(effect, 0)
    t.frames(1)
    t.equal(field.visibleCharacters >= 1, true)
    t.frames(6)
    t.equal(effect:Print(), false)
    t.equal(field.visibleCharacters, 4)
end)

t.case("the root takes a panel full screen, and it follows the screen", function()
    local panel = Toolkit.Panel()
    Ui.AddToUiRoot(panel)
    local root = Toolkit.Root.inst
    t.equal({panel.width, panel.height}, {root.width, root.height})
    CS.Engine.Screen.SetResolution(1600, 900, true)
    t.frames(2)
    t.equal({panel.width, panel.height}, {root.width, root.height})
    CS.Engine.Screen.SetResolution(1280, 720, true)
    t.frames(2)
    panel:Dispose()
end)

t.run()
