local t = require "testing"
local Engine = CS.Engine

local round = Engine.Viseme.Round

-- `silent` seconds of silence, then a low tone to one second.
local function line(silent)
    local rate = 48000
    local clip = Engine.AudioClip("line", rate, 1, rate)
    local data = {}
    for i = 1, rate do data[i] = i < silent * rate and 0 or 0.5 * math.sin(2 * math.pi * 150 * i / rate) end
    clip:SetData(data, 0)
    return clip
end

local function voice(component)
    local object = Engine.SceneObject("voice")
    local source = object:AddComponent(Engine.AudioSource)
    return object, source, object:AddComponent(component)
end

t.case("canned feeding copies the baked frame at the playing source's time, and nothing else", function()
    local clip = line(0.3)
    local sequence = Engine.LipSyncSequence.Bake(clip, 60)
    local object, source, filter = voice(CS.LipSyncAudioFilter)
    source.clip = clip
    filter:Play()
    source:Play()
    t.wait(function() return source.time > 0.5 end, "the tone")
    t.frames(2)
    t.equal(filter.visemes[0], 1, "without a sequence")

    filter.currentSequence = sequence
    source:Pause()
    source.time = 0.8
    t.frames(3)
    t.equal(filter.visemes[0], 1, "while the source is paused")
    source:UnPause()
    t.frames(1)
    t.wait(function() return filter.visemes[round] > 0.5 end, "the tone's shape")
    t.equal(filter.isPlayed, true)
    Engine.Object.Destroy(object)
end)

t.case("a context analyses its source on the audio thread while the flags change on the main thread", function()
    local object, source, context = voice(Engine.LipSyncContextBase)
    t.equal(context.contextId ~= 0, true, "the context")
    local filter = object:AddComponent(CS.LipSyncAudioFilter)
    filter.useCanned = false
    filter.audioLoopback = true
    source.clip = line(0)
    source.loop = true
    filter:Play()
    source:Play()
    local frames = 0
    t.wait(function()
        frames = frames + 1
        filter.isPaused = frames % 2 == 0
        filter.gain = 1 + frames % 3
        filter.useCanned = frames % 5 == 0
        return context.visemes[round] > 0.5 and frames > 20
    end, "the live frame")
    t.equal(filter.visemes[0], 1, "the filter has no context of its own")
    Engine.Object.Destroy(object)
    t.frames(2)
    t.equal(object.alive, false)
end)

t.run()
