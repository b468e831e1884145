local t = require "testing"
local E = CS.Engine
local keep, clear = t.keeper()

local function child(parent, name)
    local object = E.SceneObject(name)
    object.transform:SetParent(parent.transform)
    return object
end

-- A dialog panel's object as the panels look for it: frame/Role1, frame/Role2, frame/panel (a button over the lower
-- part of the screen) and frame/panel/Text.
local function panelObject(name, kind)
    local root = keep(E.SceneObject(name))
    local frame = child(root, "frame")
    child(frame, "Role1")
    child(frame, "Role2")
    local panel = child(frame, "panel")
    panel:AddComponent(E.UIButton).rect = E.Rect(0, 520, 1280, 200)
    child(panel, "Text"):AddComponent(E.UIText)
    return root:AddComponent(kind)
end

local function click()
    local x, y = 640, E.Screen.height - 600
    E.Input.SimulateTouch(1, 0, x, y)
    t.frames(1)
    E.Input.SimulateTouch(1, 3, x, y)
    t.frames(1)
end

-- Frames until `condition()` holds, at most `limit` of them.
local function framesUntil(condition, limit, what)
    for frame = 0, limit do
        if condition() then return frame end
        t.frames(1)
    end
    error("gave up waiting for " .. what)
end

local function line(role1, role2, text)
    local data = CS.DialogData()
    data.role1, data.role2, data.text = role1, role2, text
    return data
end

local function autoLine(lifetime, text)
    local data = CS.AutoDialogData()
    data.lifetime, data.role1, data.text = lifetime, 1, text
    return data
end

local function shown(panel)
    return {panel.gameObject.activeSelf, panel.role1.activeSelf, panel.role2.activeSelf, panel.content.text}
end

-- A timeline of signals at the given times, bound to `receiver`, on a director of its own.
local function signalTimeline(receiver, markers)
    local asset = E.TimelineAsset()
    local track = asset:CreateTrack(E.SignalTrack, "Signals")
    for _, marker in ipairs(markers) do
        local signal = E.SignalMarker()
        signal.time, signal.signal = marker[1], marker[2]
        track.markers:Add(signal)
    end
    local director = keep(E.SceneObject("director")):AddComponent(E.TimelineDirector)
    director.playOnStart = false
    director.playableAsset = asset
    if receiver then director:SetGenericBinding(track, receiver) end
    return director
end

-- A story line of parts named after `names`, false for an empty entry, with every callback recorded in `events`.
local function storyLine(names, events)
    local manager = keep(E.SceneObject("LinePartManager")):AddComponent(CS.LinePartManager)
    local parts = {}
    for _, name in ipairs(names) do
        local part = name and keep(E.SceneObject(name)):AddComponent(CS.LinePart) or nil
        manager.theLinePartList:Add(part)
        parts[#parts + 1] = part
    end
    local function record(what) return function(part) events[#events + 1] = what .. ":" .. part.name end end
    manager:AddOnPlay(record("play"))
    manager:AddOnPause(record("pause"))
    manager:AddOnActiveFalse(record("off"))
    manager:AddOnEnd(function() events[#events + 1] = "end" end)
    manager:AddOnPlay(nil)
    return manager, parts
end

t.case("a line of A, an empty entry and B plays A, then B, then ends, ending each part as its settings say", function()
    local events = {}
    local manager, parts = storyLine({"A", false, "B"}, events)
    local a, b = parts[1], parts[3]
    manager:LineStart()
    t.equal({events, manager.theLineIndex, manager.curLinePart == a}, {{"play:A"}, 0, true})
    manager:OnSignal("Other")
    t.equal({#events, manager.signalName}, {1, "Other"}, "another signal only stores its name")
    manager:OnSignal("NextPart")
    t.equal({events, manager.theLineIndex, a.gameObject.activeSelf}, {{"play:A", "pause:A", "off:A", "play:B"}, 2, false})
    t.frames(1)
    t.raises("destroyed", function() return a.gameObject end)
    manager:OnSignal("NextPart")
    t.equal({events[5], events[6], events[7], manager.theLineIndex}, {"pause:B", "off:B", "end", 3})
    manager:ClearActions()
    manager:OnSignal("NextPart")
    t.equal(#events, 7, "cleared")
    clear()
end)

t.case("a delayed part is hidden after its delay, or at the next part when that comes first", function()
    local events = {}
    local manager, parts = storyLine({"A", "B", "C"}, events)
    parts[1].theSetActiveFalseDelayTime = 0.2
    parts[1].isDestroyOnActiveFalse = false
    parts[2].theSetActiveFalseDelayTime = 2
    parts[2].isSetPause = false
    manager:LineStart()
    manager:OnSignal("NextPart")
    t.equal({parts[1].gameObject.activeSelf, manager.isDelaySet}, {true, true})
    t.frames(9)
    t.equal(parts[1].gameObject.activeSelf, true, "before 0.2 s")
    t.frames(2)
    t.equal({parts[1].gameObject.activeSelf, manager.isDelaySet}, {false, false}, "after 0.2 s")
    manager:OnSignal("NextPart")
    t.equal(parts[2].gameObject.activeSelf, true, "B waits 2 s")
    manager:OnSignal("NextPart")
    t.equal(parts[2].gameObject.activeSelf, false, "the next signal hides it at once")
    t.equal(events, {"play:A", "pause:A", "play:B", "off:A", "play:C", "off:B", "pause:C", "off:C", "end"})
    clear()
end)

t.case("the part that ends is paused unless it says not to; its path animator raises its pause event", function()
    local events = {}
    local manager, parts = storyLine({"A", "B"}, events)
    local a, b = parts[1], parts[2]
    a.isSetActiveFalse, b.isSetActiveFalse = false, false
    a.thePlayableDirector = signalTimeline(nil, {{5, "x"}})
    b.thePlayableDirector = signalTimeline(nil, {{5, "x"}})
    b.isSetPause = false
    local animator = a.gameObject:AddComponent(E.SplinePath) and a.gameObject:AddComponent(E.SplineAnimator)
    animator.playOnStart = false
    local pauses = 0
    animator.onPause = function() pauses = pauses + 1 end
    a.thePathAnimator = animator
    manager:LineStart()
    t.equal({a.thePlayableDirector.state, animator.isPlaying}, {E.DirectorState.Playing, true})
    manager:OnSignal("NextPart")
    t.equal({a.thePlayableDirector.state, animator.isPlaying, pauses}, {E.DirectorState.Paused, false, 1})
    manager:OnSignal("NextPart")
    t.equal(b.thePlayableDirector.state, E.DirectorState.Playing, "B keeps playing")
    clear()
end)

t.case("a part's own pause or play event that raises is logged, and the line goes on", function()
    local events = {}
    local manager, parts = storyLine({"A", "B"}, events)
    local a, b = parts[1], parts[2]
    local animator = a.gameObject:AddComponent(E.SplinePath) and a.gameObject:AddComponent(E.SplineAnimator)
    animator.playOnStart = false
    animator.onPause = function() error("pause broke") end
    a.thePathAnimator = animator
    b.thePlayableDirector = signalTimeline(nil, {{5, "x"}})
    b.thePlayableDirector.played = function() error("play broke") end
    manager:LineStart()
    local log = t.log(function() manager:OnSignal("NextPart") end)
    t.contains(log, "pause broke")
    t.contains(log, "play broke")
    t.equal({events, b.thePlayableDirector.state}, {{"play:A", "pause:A", "off:A", "play:B"}, E.DirectorState.Playing})
    manager:OnSignal("NextPart")
    t.equal(events[#events], "end")
    clear()
end)

t.case("a receiver finds the manager by its name, or else at its path, and hands it the signals", function()
    clear()
    local holder = keep(E.SceneObject("Story"))
    local inner = E.SceneObject("Manager")
    inner.transform:SetParent(holder.transform)
    local byPath = inner:AddComponent(CS.LinePartManager)
    local function receiver()
        local object = keep(E.SceneObject("receiver"))
        object:SetActive(false)
        local found = object:AddComponent(CS.LinePartSignalReceiver)
        found.theFindPath = "Story/Manager"
        object:SetActive(true)
        return found
    end
    local first = receiver()
    t.equal(first.theLinePartManager == byPath, true, "at its path")
    first:OnSignal("hello")
    t.equal(byPath.signalName, "hello")
    local named = keep(E.SceneObject("LinePartManager")):AddComponent(CS.LinePartManager)
    t.equal(receiver().theLinePartManager == named, true, "the name goes first")
    clear()
end)

t.case("a dialog shows line 0, each click the next, and past the last hides and finishes once", function()
    local panel = panelObject("dialog", CS.DialogPanel)
    local finished = 0
    panel:Show({line(1, 0, "one"), line(0, 1, "two")}, function() finished = finished + 1 end)
    t.equal(shown(panel), {true, true, false, "one"})
    click()
    t.equal(shown(panel), {true, false, true, "two"})
    click()
    t.equal({panel.gameObject.activeSelf, finished}, {false, 1})
    panel:Next()
    t.equal(finished, 1, "once")
    clear()
end)

t.case("a dialog shown again starts at its first line and steps one line a click", function()
    local panel = panelObject("dialog", CS.DialogPanel)
    panel:Show({line(1, 0, "a"), line(1, 0, "b"), line(1, 0, "c")}, nil)
    click()
    panel:Show({line(1, 0, "d"), line(1, 0, "e"), line(1, 0, "f")}, nil)
    t.equal({panel.currIdx, panel.content.text}, {0, "d"})
    click()
    t.equal({panel.currIdx, panel.content.text}, {1, "e"}, "one listener")
    t.equal(panel.transform:Find("frame/panel").gameObject:GetComponent(E.UIButton).onClick.listenerCount, 1)
    clear()
end)

t.case("a dialog shown from its own finish callback keeps that callback", function()
    local panel = panelObject("dialog", CS.DialogPanel)
    local order = {}
    panel:Show({line(1, 0, "first")}, function()
        order[#order + 1] = "first done"
        panel:Show({line(0, 1, "second")}, function() order[#order + 1] = "second done" end)
    end)
    click()
    t.equal({order, shown(panel)}, {{"first done"}, {true, false, true, "second"}})
    click()
    t.equal(order, {"first done", "second done"})
    clear()
end)

t.case("a timed line ends by itself after its lifetime, clears the text and stays until hidden", function()
    local panel = panelObject("auto", CS.AutoDialogPanel)
    local order = {}
    panel:Show(autoLine(0.1, "first"), function()
        order[#order + 1] = "first"
        panel:Show(autoLine(0.1, "second"), function() order[#order + 1] = "second" end)
    end)
    t.equal(shown(panel), {true, true, false, "first"})
    t.frames(6)
    t.equal({order, panel.content.text}, {{"first"}, "second"})
    t.frames(6)
    t.equal({order, panel.content.text, panel.data == nil, panel.gameObject.activeSelf}, {{"first", "second"}, "", true, true})
    panel:Hide()
    t.equal(panel.gameObject.activeSelf, false)
    clear()
end)

t.case("a story line runs on timeline signals: a clicked dialog in the first part, a timed one in the second", function()
    local events = {}
    local manager, parts = storyLine({"Meeting", "Parting"}, events)
    local dialog = panelObject("dialog", CS.DialogPanel)
    dialog.gameObject:SetActive(false)
    local auto = panelObject("auto", CS.AutoDialogPanel)
    auto.gameObject:SetActive(false)

    -- Each part's timeline signals its own receiver, which finds the manager by its name.
    local function receiver(part)
        return child(part.gameObject, "signals"):AddComponent(CS.LinePartSignalReceiver).gameObject
    end
    local first = parts[1]
    first.thePlayableDirector = signalTimeline(receiver(first), {{0.1, "dialog"}, {0.6, "NextPart"}})
    local second = parts[2]
    local show = second.gameObject:AddComponent(CS.DirectorTest)
    show.autoPanel = auto
    show.autoDialogs:Add(autoLine(0.2, "farewell"))
    second.thePlayableDirector = signalTimeline(show.gameObject, {{0.1, "auto_dialog"}, {0.5, "auto_dialog_hide"}})
    local relay = receiver(second)
    local nextPart = E.SignalMarker()
    nextPart.time, nextPart.signal = 0.6, "NextPart"
    local relayTrack = second.thePlayableDirector.playableAsset:CreateTrack(E.SignalTrack, "Relay")
    relayTrack.markers:Add(nextPart)
    second.thePlayableDirector:SetGenericBinding(relayTrack, relay)

    manager:AddOnPlay(function(part)
        if part == first then
            dialog:Show({line(1, 0, "hello"), line(0, 1, "goodbye")}, function() events[#events + 1] = "dialog done" end)
        end
    end)
    manager:LineStart()
    t.equal(dialog.content.text, "hello")
    click()
    t.equal(dialog.content.text, "goodbye")
    click()
    t.equal(dialog.gameObject.activeSelf, false)
    t.log(function()
        framesUntil(function() return manager.curLinePart == second end, 40, "the second part")
        framesUntil(function() return auto.content and auto.content.text == "farewell" end, 10, "the timed line")
        local lasted = framesUntil(function() return auto.content.text == "" end, 20, "the timed line's end")
        t.equal({lasted >= 9 and lasted <= 11, auto.gameObject.activeSelf}, {true, true}, "0.2 s, and still shown")
        framesUntil(function() return not auto.gameObject.activeSelf end, 30, "the hide signal")
        framesUntil(function() return events[#events] == "end" end, 20, "the end")
    end)
    t.equal(events, {"play:Meeting", "dialog done", "pause:Meeting", "off:Meeting", "play:Parting", "pause:Parting",
                     "off:Parting", "end"})
    clear()
end)

t.run()
