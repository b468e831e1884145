-- Plays the boot as boot_cases.lua does, and times each frame in the host: the main thread's processor time, without
-- the wait for the next frame. Prints the worst frame of the whole boot and the worst while the download panel shows,
-- counting the frame that creates it.
local Diagnostics = CS.Engine.Diagnostics
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"

--- The download panel, when the boot panel holds one.
local function downloadPanel()
    local panel = CS.UIBoot.g_panel
    if not panel then return nil end
    for index = 0, panel.numChildren - 1 do
        local child = panel:GetChildAt(index)
        local ok, found = pcall(function() return child:GetChild("textProgress") and not child:GetChild("btnFix") end)
        if ok and found then return child end
    end
end

-- Each resume reads the frame before it. A frame counts as part of the download when the panel shows at the resume
-- before or after it, so the frame that creates the panel counts.
local frames, shown = {}, {}
local yield = coroutine.yield
coroutine.yield = function(...)
    local results = table.pack(yield(...))
    local frame = CS.Engine.Time.frameCount - 1
    frames[#frames + 1] = {frame = frame, seconds = Diagnostics.lastFrameSeconds}
    shown[frame + 1] = downloadPanel() ~= nil
    return table.unpack(results, 1, results.n)
end

dofile(here .. "boot_cases.lua")
coroutine.yield = yield

local worst, worstShown, during = {seconds = 0}, {seconds = 0}, 0
for _, sample in ipairs(frames) do
    if sample.seconds > worst.seconds then worst = sample end
    if shown[sample.frame] or shown[sample.frame + 1] then
        during = during + 1
        if sample.seconds > worstShown.seconds then worstShown = sample end
    end
end
print(("frames %d, worst %.2f ms (frame %d); during the download %d frames, worst %.2f ms (frame %d)"):format(
    #frames, worst.seconds * 1000, worst.frame or -1, during, worstShown.seconds * 1000, worstShown.frame or -1))
