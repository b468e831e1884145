local t = require "testing"
local E = CS.Engine
local keep, clear = t.keeper()

-- A door shown from 0.5 s to 1 s, and three signals.
local TIMELINE = [[{"$type": "Engine.TimelineAsset", "tracks": [
  {"$type": "Engine.ActivationTrack", "$name": "Door",
   "clips": [{"displayName": "open", "start": 0.5, "duration": 0.5, "asset": {"$type": "Engine.ActivationClip"}}]},
  {"$type": "Engine.SignalTrack", "$name": "Signals", "markers": [
   {"$type": "Engine.SignalMarker", "time": 0.0, "signal": "first"},
   {"$type": "Engine.SignalMarker", "time": 0.3, "signal": "second"},
   {"$type": "Engine.SignalMarker", "time": 1.2, "signal": "third", "method": "OnRoleSignal"}]}]}]]

local function timeline(text)
    return E.SceneLoader.ReadDataAsset(text or TIMELINE, "Test.timeline")
end

local function track(asset, name)
    for i = 0, asset.tracks.Count - 1 do
        if asset.tracks[i].name == name then return asset.tracks[i] end
    end
end

-- A director on its own object, not yet playing, whose signals go to a receiver that logs each one.
local function stage(asset)
    clear()
    local object = keep(E.SceneObject("director"))
    local director = object:AddComponent(E.TimelineDirector)
    director.playOnStart = false
    director.playableAsset = asset or timeline()
    local receiver = keep(E.SceneObject("receiver"))
    receiver:AddComponent(CS.DirectorTest)
    local signalTrack = track(director.playableAsset, "Signals")
    if signalTrack then director:SetGenericBinding(signalTrack, receiver) end
    return director, receiver
end

local function signals(log)
    local names = {}
    for name in log:gmatch("signal: (%w+)") do names[#names + 1] = name end
    return names
end

t.case("a timeline file gives its tracks as outputs named after them, and lasts to its last clip or marker", function()
    local asset = timeline()
    t.equal(asset.duration, 1.2)
    local outputs = asset.outputs
    t.equal({#outputs, outputs[0].streamName, outputs[1].streamName}, {2, "Door", "Signals"})
    t.equal(outputs[0].sourceObject == asset.tracks[0], true)
    t.equal(outputs[0].outputTargetType == E.SceneObject, true)
    asset.durationMode = E.TimelineDurationMode.Fixed
    asset.fixedDuration = 4
    t.equal(asset.duration, 4)
end)

t.case("a timeline file with a negative time or a clip its track cannot play names the field", function()
    for _, case in ipairs {
        {'{"$type": "Engine.ActivationTrack", "clips": [{"start": -1}]}', "tracks[0].clips[0]"},
        {'{"$type": "Engine.ActivationTrack", "clips": [{"asset": {"$type": "Engine.AnimationClipAsset"}}]}',
         "takes no clips of that asset's kind"},
        {'{"$type": "Engine.SignalTrack", "markers": [{"$type": "Engine.SignalMarker", "time": -0.5}]}', "markers"},
    } do
        t.raises(case[2], timeline, '{"$type": "Engine.TimelineAsset", "tracks": [' .. case[1] .. ']}')
    end
    t.raises("Test.timeline", timeline, '{"$type": "Engine.TimelineAsset", "track": []}')
end)

t.case("play, pause and stop raise their events once each, and the time moves only while playing", function()
    local director = stage()
    local events = {}
    director.played = function(d) events[#events + 1] = "played" .. tostring(d == director) end
    director.paused = function() events[#events + 1] = "paused" end
    director.stopped = function() events[#events + 1] = "stopped" end
    t.equal({director.time, director.duration, director.state}, {0, 1.2, E.DirectorState.Stopped})
    director:Play()
    director:Play()
    t.frames(5)
    t.near(director.time, 0.1, 1e-6)
    director:Pause()
    director:Pause()
    t.frames(3)
    t.near(director.time, 0.1, 1e-6, "paused")
    director:Play()
    t.frames(1)
    t.near(director.time, 0.12, 1e-6, "resumed where it was")
    director:Stop()
    director:Stop()
    t.equal({director.time, director.state}, {0, E.DirectorState.Stopped})
    t.equal(events, {"playedtrue", "paused", "playedtrue", "stopped"})
    clear()
end)

t.case("signals call their method on the bound object in time order, each once as the time passes it", function()
    local director = stage()
    director:Play()
    local log = t.log(function() t.frames(20) end)
    t.equal(signals(log), {"first", "second"})
    log = t.log(function() t.frames(50) end)
    t.equal(signals(log), {"third"})
    t.contains(log, "role signal: third")
    t.equal(director.time, 1.2, "held at the end")
    t.equal(director.state, E.DirectorState.Playing)
    clear()
end)

t.case("at the end a director holds, loops or stops as its wrap mode says", function()
    local director = stage()
    director.extrapolationMode = E.DirectorWrapMode.Loop
    director:Play()
    local log = t.log(function() t.frames(65) end) -- 1.3 s
    t.equal(signals(log), {"first", "second", "third", "first"})
    t.near(director.time, 0.1, 1e-6)
    local stopped = 0
    director.stopped = function() stopped = stopped + 1 end
    director.extrapolationMode = E.DirectorWrapMode.None
    t.log(function() t.frames(60) end)
    t.equal({stopped, director.state, director.time}, {1, E.DirectorState.Stopped, 0})
    clear()
end)

t.case("a manual director moves only when its time is set, and then drives its tracks at that time", function()
    local director = stage()
    local door = keep(E.SceneObject("door"))
    director:SetGenericBinding(director.playableAsset.tracks[0], door)
    director.timeUpdateMode = E.DirectorUpdateMode.Manual
    director:Play()
    t.log(function() t.frames(5) end)
    t.equal({director.time, door.activeSelf}, {0, false})
    director.time = 0.7
    t.log(function() t.frames(1) end)
    t.equal({director.time, door.activeSelf}, {0.7, true})
    for _, bad in ipairs {0 / 0, math.huge, -math.huge} do
        t.raises("not finite", function() director.time = bad end)
    end
    t.equal(director.time, 0.7, "kept")
    director:Stop()
    director.initialTime = 0 / 0
    t.raises("not finite", director.Play, director)
    t.equal(director.state, E.DirectorState.Stopped)
    clear()
end)

t.case("a jump skips markers except retroactive ones; a once marker is reported once a playback", function()
    local asset = timeline([[{"$type": "Engine.TimelineAsset", "tracks": [{"$type": "Engine.SignalTrack",
      "$name": "Signals", "markers": [
      {"$type": "Engine.SignalMarker", "time": 0.2, "signal": "plain"},
      {"$type": "Engine.SignalMarker", "time": 0.3, "signal": "late", "flags": 1},
      {"$type": "Engine.SignalMarker", "time": 0.4, "signal": "once", "flags": 4},
      {"$type": "Engine.SignalMarker", "time": 1.0, "signal": "end"}]}]}]])
    local director = stage(asset)
    director:Play()
    director.time = 0.5
    t.equal(signals(t.log(function() t.frames(1) end)), {"late"})
    director.time = 0.1
    t.equal(signals(t.log(function() t.frames(20) end)), {"plain", "late", "once"}, "going back")
    director.time = 0.1
    t.equal(signals(t.log(function() t.frames(20) end)), {"plain", "late"}, "once is spent")
    director:Stop()
    director:Play()
    t.equal(signals(t.log(function() t.frames(25) end)), {"plain", "late", "once"}, "a new playback")
    clear()
end)

t.case("an activation track shows its object during its clips only; bindings by name come from the scene", function()
    local director = stage()
    local door = keep(E.SceneObject("door"))
    director.sceneBindings:Set("Door", door)
    t.equal(director:GetGenericBinding(director.playableAsset.tracks[0]) == door, true)
    director:Play()
    t.log(function() t.frames(1) end)
    t.equal(door.activeSelf, false, "before its clip")
    t.log(function() t.frames(25) end)
    t.equal(door.activeSelf, true, "in its clip")
    t.log(function() t.frames(30) end)
    t.equal(door.activeSelf, false, "after it")
    local other = keep(E.SceneObject("other"))
    director:SetGenericBinding(director.playableAsset.tracks[0], other)
    t.equal(director:GetGenericBinding(director.playableAsset.tracks[0]) == other, true, "a set binding goes first")
    clear()
end)

t.case("an animation track poses its object by the clip under the time", function()
    local clip = E.AnimationClip()
    clip:SetCurve("", E.Transform, "localPosition.x", E.AnimationCurve.Linear(0, 0, 1, 10))
    local asset = E.TimelineAsset()
    local moves = asset:CreateTrack(E.AnimationTrack, "Moves")
    local made = moves:CreateClip(E.AnimationClipAsset)
    made.asset.clip = clip
    made.start, made.duration = 0.5, 1
    t.raises("takes no clips", function() moves:CreateClip(E.ActivationClip) end)
    local director = stage(asset)
    local mover = keep(E.SceneObject("mover"))
    director:SetGenericBinding(moves, mover)
    director:Play()
    t.frames(40) -- 0.8 s: 0.3 s into the clip
    t.near(mover.transform.localPosition.x, 3, 1e-3)
    t.equal(moves:FindClip("") == made, true)
    clear()
end)

t.case("a scene stores a director with its timeline file and its bindings by track name", function()
    clear()
    local scene = [[{"objects": [
      {"name": "Stage", "components": [{"$type": "Engine.TimelineDirector", "playOnStart": true,
        "playableAsset": {"$asset": "Assets/Story/Door.timeline"}, "sceneBindings": {"Door": {"$ref": "door"}}}]},
      {"$id": "door", "name": "StageDoor"}]}]]
    local loaded = E.SceneLoader.LoadScene(scene, "Stage.scene", E.LoadSceneMode.Additive, function(path, type)
        t.equal(path, "Assets/Story/Door.timeline")
        return timeline()
    end)
    local stage, door = E.SceneObject.Find("Stage"), E.SceneObject.Find("StageDoor")
    keep(stage)
    keep(door)
    local director = stage:GetComponent(E.TimelineDirector)
    t.equal(director.sceneBindings["Door"] == door, true)
    t.log(function() t.frames(30) end)
    t.equal({director.state, door.activeSelf}, {E.DirectorState.Playing, true})
    clear()
end)

t.run()
