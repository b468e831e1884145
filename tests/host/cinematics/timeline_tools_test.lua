local t = require "testing"
local E = CS.Engine
local TL = CS.TLTools
local keep, clear = t.keeper()

-- Two tracks named "Door" (the first wins) and a signal track; 2 s long.
local function director()
    local asset = E.TimelineAsset()
    local door = asset:CreateTrack(E.ActivationTrack, "Door")
    local clip = door:CreateClip(E.ActivationClip)
    clip.displayName, clip.start, clip.duration = "open", 1, 1
    asset:CreateTrack(E.ActivationTrack, "Door")
    asset:CreateTrack(E.SignalTrack, "Signals")
    local d = keep(E.SceneObject("director")):AddComponent(E.TimelineDirector)
    d.playOnStart = false
    d.playableAsset = asset
    return d, asset
end

t.case("bindings by stream name: the map, binding a scene object and reading it back", function()
    local d, asset = director()
    local map = TL.GetPlayableBindingMap(d)
    local names = {}
    for name, binding in pairs(map) do names[#names + 1] = name .. "=" .. tostring(binding.sourceObject == asset.tracks[0] or binding.sourceObject == asset.tracks[2]) end
    t.equal(names, {"Door=true", "Signals=true"})
    t.equal(#TL.GetPlayableBindingMap(nil), 0)
    local door = keep(E.SceneObject("door"))
    t.equal({TL.SetGenericBinding(d, "Door", door), TL.SetGenericBinding(d, "Window", door), TL.SetGenericBinding(nil, "Door", door)},
            {true, false, false})
    t.equal({TL.GetTrackBinding(d, "Door") == door, TL.GetTrackBinding(d, "Signals"), TL.GetTrackBinding(d, "")}, {true, nil, nil})
    t.equal(d:GetGenericBinding(asset.tracks[0]) == door, true, "on the first track of the name")
    t.equal(TL.GetPlayableBinding(d, "Signals").sourceObject == asset.tracks[2], true)
    t.equal(TL.GetPlayableBinding(d, "None").sourceObject, nil)
    t.contains(t.log(function() TL.GetPlayableBinding(nil, "Door") end), "GetClipOfTrack director 不存在")
    clear()
end)

t.case("a clip by track and display name, when it is of the asked kind; each failure logs its message", function()
    local d, asset = director()
    t.equal(TL.GetClipAccordingToTrack(d, "Door", "open", E.ActivationClip) == asset.tracks[0].clips[0].asset, true)
    local quiet = t.log(function() t.equal(TL.GetClipAccordingToTrack(d, "Door", "open", E.AnimationClipAsset), nil) end)
    t.equal(quiet, "")
    for _, case in ipairs {{nil, "Door", "open", "GetClipOfTrack director is null"},
                           {d, "", "open", "trackKey or clipKey is null"},
                           {d, "Window", "open", "GetClip not found trackName: Window"},
                           {d, "Door", "shut", "GetClip trackName: Door not found clipName: shut"}} do
        t.contains(t.log(function() t.equal(TL.GetClipAccordingToTrack(case[1], case[2], case[3], E.ActivationClip), nil) end), case[4])
    end
    clear()
end)

t.case("a created clip is placed, built into the playback, and its asset returned", function()
    local d, asset = director()
    local door = keep(E.SceneObject("door"))
    TL.SetGenericBinding(d, "Door", door)
    local made = TL.CreateClipAccordingToTrack(d, "Door", "ajar", 0, 0.2, E.ActivationClip)
    t.equal(made ~= nil and made == asset.tracks[0].clips[1].asset, true)
    t.near({asset.tracks[0].clips[1].start, asset.tracks[0].clips[1].duration}, {0, 0.2}, 1e-6)
    d:Play()
    t.frames(5)
    t.equal(door.activeSelf, true, "the new clip plays")
    t.frames(7)
    t.equal(door.activeSelf, false, "and ends")
    t.contains(t.log(function() TL.CreateClipAccordingToTrack(d, "Door", "", 0, 1, E.ActivationClip) end), "trackKey or clipKey is null")
    t.contains(t.log(function() TL.CreateClipAccordingToTrack(nil, "Door", "x", 0, 1, E.ActivationClip) end), "GetClipOfTrack director is null")
    t.equal(t.log(function() t.equal(TL.CreateClipAccordingToTrack(d, "Window", "x", 0, 1, E.ActivationClip), nil) end), "")
    clear()
end)

t.case("a time skip is refused at the duration and applied just below it", function()
    local d = director()
    t.contains(t.log(function() TL.SkipTimeExecute(d, 2) end), "duration < toTime")
    t.equal(d.time, 0)
    TL.SkipTimeExecute(d, 1.999)
    t.equal(d.time, 1.999)
    t.raises("not finite", TL.SkipTimeExecute, d, 0 / 0)
    t.equal(d.time, 1.999, "a time that is not finite is refused")
    t.contains(t.log(function() TL.SkipTimeExecute(nil, 1) end), "SkipTimeExecute director is null")
    clear()
end)

t.case("director services are added to and removed from the three events, missing ones skipped", function()
    local d = director()
    local calls = {}
    local function play(x) calls[#calls + 1] = "play" .. tostring(x == d) end
    local function stop() calls[#calls + 1] = "stop" end
    TL.AddDirectorService(d, play, nil, stop)
    TL.AddDirectorService(nil, play, nil, stop)
    d:Play()
    d:Pause()
    d:Stop()
    TL.RemoveDirectorService(d, play, nil, stop)
    d:Play()
    d:Stop()
    t.equal(calls, {"playtrue", "stop"})
    clear()
end)

t.case("a custom notification asks to be reported once and has no identifier", function()
    local marker = CS.CustomNotification()
    t.equal(marker.notificationFlags, 4)
    t.raises("not implemented", function() return marker.id end)
    local receiver = keep(E.SceneObject("r")):AddComponent(CS.CustomReceiver)
    t.equal(receiver.enabled, true)
    clear()
end)

t.run()
