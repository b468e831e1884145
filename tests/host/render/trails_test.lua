-- options: --headless --screen 64x64 --fixed-dt 0.016666668
-- content: ../../../sample
local t = require "testing"
local Engine = CS.Engine
local SceneObject, Time, ScreenCapture = Engine.SceneObject, Engine.Time, Engine.ScreenCapture
local SmoothTrail, TrailRendererSimulator = CS.Effects.SmoothTrail, CS.Effects.TrailRendererSimulator

local keep, clear = t.keeper()

local packed = require "packed"
local function shader(name)
    return packed.Load("Assets/NetRes/Shaders/Effects/" .. name .. ".shader", Engine.Shader)
end

local function blade(name, setup)
    local object = keep(SceneObject(name or "blade"))
    object:SetActive(false)
    local trail = object:AddComponent(SmoothTrail)
    if setup then setup(trail) end
    object:SetActive(true)
    return trail, object
end

--- The strip's top edge in the trail's own space, newest first.
local function tops(trail)
    local vertices, xs = trail.mesh.vertices, {}
    for k = 0, #vertices / 2 - 1 do xs[#xs + 1] = math.floor(vertices[k * 2].x * 1000 + 0.5) / 1000 end
    return xs
end

t.case("a blade trail samples 60 times a second of its clock, and stands still in a pause", function()
    -- The blade moves 1 to the right each frame, so each frame's samples show as one x, counted back from the head.
    local trail, object = blade("pace", function(trail)
        trail.smoothType = SmoothTrail.SmoothType.None
        trail.totalSampleCount = 6
        trail.totalSegCount = 8
    end)
    local function run(frames)
        for _ = 1, frames do
            object.transform.position = object.transform.position + Engine.Vector3(1, 0, 0)
            t.frames(1)
        end
    end
    run(12)
    local strip = tops(trail)
    t.equal({#trail.mesh.vertices, #trail.mesh.triangles}, {16, 42})
    -- Two samples of one position every second frame at 60 a second; the segments past the ring repeat the oldest.
    t.equal(strip[1] == strip[2] and strip[3] == strip[4] and strip[3] == strip[1] - 2 and strip[7] == strip[6], true,
            table.concat(strip, " "))
    Time.timeScale = 2 -- 30 a second of the clock: two samples every frame
    run(12)
    strip = tops(trail)
    t.equal({strip[1] == strip[2], strip[3] - strip[1]}, {true, -1}, table.concat(strip, " "))
    Time.timeScale = 0.5 -- 120 a second: two samples every third frame (1.5 rounds to 2)
    run(12)
    strip = tops(trail)
    t.equal({strip[1] == strip[2], strip[3] - strip[1]}, {true, -3}, table.concat(strip, " "))
    Time.timeScale = 1

    trail.timeMode = SmoothTrail.TimeMode.Scaled
    run(2)
    local before = trail.mesh.vertices
    Time.timeScale = 0
    run(6)
    local after = trail.mesh.vertices
    Time.timeScale = 1
    t.equal({after[0], after[5]}, {before[0], before[5]}, "no samples in a pause on the scaled clock")

    trail.totalSampleCount = 1
    local logged = t.log(function() t.frames(1) end)
    t.contains(logged, "初始化刀光：采样数至少大于等于2")
    t.equal(trail.enabled, false, "a ring below 2 disables the trail")
    trail.totalSampleCount = 10
    trail.totalSegCount = 20
    trail.enabled = true
    t.frames(3)
    t.equal(#trail.mesh.vertices, 40, "valid sizes rebuild it")
    clear()
end)

t.case("a new trail's first refresh writes at most a ringful of samples, however long the game has run", function()
    -- Each sample written converts the blade's three points; count them by the frame they fall in.
    t.frames(3)
    local converted, builtin = {}, nil
    builtin = CS.Patch(SmoothTrail, "GetRecordPosByPos", function(self, pos)
        converted[Time.frameCount] = (converted[Time.frameCount] or 0) + 1
        return builtin(self, pos)
    end)
    local trail = blade("late", function(trail)
        trail.smoothType = SmoothTrail.SmoothType.None
        trail.totalSampleCount = 3
        trail.totalSegCount = 4
    end)
    local enabledAt = Time.frameCount
    t.frames(2)
    CS.Patch(SmoothTrail, "GetRecordPosByPos", nil)
    local first = math.huge
    for frame in pairs(converted) do first = math.min(first, frame) end
    t.equal({enabledAt > 3 * 3, converted[first]}, {true, 3 * 3}, "one frame's samples from the start, a ringful")
    local vertices = trail.mesh.vertices
    t.equal({#vertices, vertices[0], vertices[6]}, {8, vertices[6], vertices[0]}, "the same ring of one position")
    clear()
end)

t.case("a ring made smaller than its newest slot keeps the strip until the next sample", function()
    local trail = blade("shrunk", function(trail)
        trail.smoothType = SmoothTrail.SmoothType.None
        trail.totalSampleCount = 10
        trail.totalSegCount = 4
    end)
    t.frames(2)
    SmoothTrail.standardDT = 1 / 120 -- two samples every frame
    trail.relativeType = SmoothTrail.ParentRelativeType.ParentNameEnds -- clears: the newest slot is none
    t.frames(2) -- two frames of two samples: the newest is slot 3
    SmoothTrail.standardDT = 0.016666668
    trail.timeMode = SmoothTrail.TimeMode.Scaled
    Time.timeScale = 0
    local before = trail.mesh.vertices
    trail.totalSampleCount = 2
    t.frames(1)
    local kept = trail.mesh.vertices
    Time.timeScale = 1
    t.equal({#before, #kept, #kept > 0 and kept[0] or nil}, {8, 8, before[0]}, "left as it was while no sample comes")
    t.frames(3)
    t.equal(#trail.mesh.vertices, 8, "and drawn again from the smaller ring")
    clear()
end)

t.case("a blade trail follows a swing smoothly, spacing the strip evenly by its length", function()
    -- The blade sweeps round a pivot above the ground, 24 degrees a frame, and the camera looks down on it.
    local eye = keep(SceneObject("eye"))
    eye.transform.position = {x = 0, y = 10, z = 0}
    eye.transform.eulerAngles = {x = 90, y = 0, z = 0}
    local camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    camera.orthographic = true
    camera.orthographicSize = 4

    local function swing(smooth)
        local trail, object = blade("swing", function(trail)
            trail.smoothType = smooth
            trail.startPos = {x = 0, y = 0, z = 3}
            trail.endPos = {x = 0, y = 0, z = 1}
            trail.totalSampleCount = 8
            trail.totalSegCount = 32
            trail.widthCurve = Engine.AnimationCurve.Linear(0, 1, 1, 1)
        end)
        object:GetComponent(Engine.MeshRenderer).sharedMaterial = keep(Engine.Material(shader("BladeTrail")))
        for frame = 1, 10 do
            object.transform.eulerAngles = {x = 0, y = frame * 24, z = 0}
            t.frames(1)
        end
        -- The gaps between neighbouring top vertices, in the world.
        local vertices, gaps = trail.mesh.vertices, {}
        for k = 1, 15 do
            local a = object.transform:TransformPoint(vertices[(k - 1) * 2])
            local b = object.transform:TransformPoint(vertices[k * 2])
            gaps[k] = Engine.Vector3.Distance(a, b)
        end
        return gaps, object
    end

    local rough = swing(SmoothTrail.SmoothType.None)
    table.sort(rough)
    t.equal(rough[1] < 1e-4, true, "without smoothing, samples of one frame make empty segments")
    clear()
    eye = keep(SceneObject("eye"))
    eye.transform.position = {x = 0, y = 10, z = 0}
    eye.transform.eulerAngles = {x = 90, y = 0, z = 0}
    camera = eye:AddComponent(Engine.Camera)
    camera.clearFlags = Engine.CameraClearFlags.SolidColor
    camera.backgroundColor = {r = 0, g = 0, b = 0, a = 1}
    camera.orthographic = true
    camera.orthographicSize = 4
    local gaps, object = swing(SmoothTrail.SmoothType.SmoothTop)
    table.sort(gaps)
    t.equal(gaps[1] > 0.05 and gaps[#gaps] < gaps[1] * 1.6, true,
            "evenly spaced along the arc: " .. gaps[1] .. " to " .. gaps[#gaps])
    ScreenCapture.CaptureScreenshot("blade_trail.png")
    -- Along the arc 2 m from the pivot, behind the blade's present angle, the trail glows without a gap.
    local lit = 0
    for step = 1, 8 do
        local angle = math.rad(240 - step * 12)
        local p = camera:WorldToScreenPoint({x = 2 * math.sin(angle), y = 0, z = 2 * math.cos(angle)})
        if ScreenCapture.GetPixel(math.floor(p.x), math.floor(p.y)).r > 0.1 then lit = lit + 1 end
    end
    t.equal(lit, 8, "lit along the swing")
    object:SetActive(false)
    t.equal(#object:GetComponent(SmoothTrail).mesh.vertices, 0, "disabling clears it")
    clear()
end)

t.case("a blade trail can follow a relative target named after the at sign", function()
    local holder = keep(SceneObject("rider_Hand"))
    local trail = blade("blade@Hand", function(trail)
        trail.relativeType = SmoothTrail.ParentRelativeType.ParentNameEnds
    end)
    -- A new component's first late update comes in the frame after its start.
    local logged = t.log(function() t.frames(2) end)
    t.contains(logged, "当前设置了相对位置，但无法在父级找到名字:Hand结尾的相对目标")
    trail.transform:SetParent(holder.transform, false)
    t.frames(3)
    -- Moving the holder carries the whole strip: in the trail's space it stays where it was.
    local before = trail.mesh.vertices
    holder.transform.position = {x = 5, y = 0, z = 0}
    t.frames(1)
    t.near(trail.mesh.vertices[before.Count - 1].x, before[before.Count - 1].x, 1e-4)
    trail:SetExternalRelative(nil)
    t.equal(trail.relativeType, SmoothTrail.ParentRelativeType.None)
    clear()
end)

t.case("a line trail follows a moving object, lets points go after their time, and freezes in a pause", function()
    local object = keep(SceneObject("runner"))
    object:SetActive(false)
    local trail = object:AddComponent(TrailRendererSimulator)
    trail.time = 0.1
    trail.timeMode = TrailRendererSimulator.TimeMode.Scaled
    object:SetActive(true)
    local line = trail.lineRenderer
    line.sharedMaterial = keep(Engine.Material(shader("LineTrail")))
    t.equal({line.loop, line.useWorldSpace}, {false, true})
    t.frames(1)
    local function step(count)
        for _ = 1, count do
            object.transform.position = object.transform.position + Engine.Vector3(0.5, 0, 0)
            t.frames(1)
        end
    end
    step(4)
    t.equal({line.positionCount, line:GetPosition(0).x, line:GetPosition(1).x}, {4, 2, 1.5}, "newest first")
    step(10)
    t.equal(line.positionCount, 6, "a tenth of a second of points, at 60 a second")

    Time.timeScale = 0
    t.frames(10)
    t.equal({line.positionCount, line:GetPosition(0).x}, {6, 7}, "the scaled clock stops in a pause")
    trail.timeMode = TrailRendererSimulator.TimeMode.AutoScaled
    t.frames(1)
    t.equal(line.positionCount, 0, "a new clock clears it")
    step(3)
    t.frames(10)
    t.equal(line.positionCount, 0, "the auto-scaled clock runs on in real time")
    Time.timeScale = 1

    step(3)
    TrailRendererSimulator.totalPaused = true
    step(3)
    t.equal({line.positionCount, line:GetPosition(0).x}, {3, 10}, "nothing changes while trails are paused")
    TrailRendererSimulator.totalPaused = false
    clear()
end)

t.run()
