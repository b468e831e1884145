-- Plays the sample without anyone at the screen: it presses the buttons that a player would, with simulated touches,
-- and saves a screenshot of each stage into the folder SAMPLE_SCREENSHOTS (none when it is empty). The player ends
-- when this script returns, or with exit code 1 when it raises.
local Engine = CS.Engine
local Input = Engine.Input
local shots = os.getenv("SAMPLE_SCREENSHOTS") or ""
local Began, Ended = Engine.TouchPhase.Began, Engine.TouchPhase.Ended
local taken = 0
-- Driven frames race with a fixed step, so unscaled time outruns the servers: the download's watchdog would fire at
-- random on a busy machine.
CS.DownloadManager.freezeTimeout = 1e9

local function frames(count)
    for _ = 1, count do coroutine.yield() end
end

local function screenshot(name)
    if shots == "" then return end
    taken = taken + 1
    local path = ("%s/%02d-%s.png"):format(shots, taken, name)
    Engine.ScreenCapture.CaptureScreenshot(path)
    print("screenshot " .. path)
end

local function children(panel)
    local ok, count = pcall(function() return panel.numChildren end)
    local list = {}
    for index = 0, (ok and count or 0) - 1 do list[#list + 1] = panel:GetChildAt(index) end
    return list
end

--- The shown widget whose title is `title`, searched from the stage down.
local function find(title, panel)
    panel = panel or CS.Toolkit.Stage.inst
    for _, child in ipairs(children(panel)) do
        local ok, text = pcall(function() return child.title end)
        if ok and text == title and child.visibleInHierarchy and child.touchable then return child end
        local inner = find(title, child)
        if inner then return inner end
    end
end

--- Scrolls every text of the stage to its end, as a reader would before agreeing.
local function readToEnd(panel)
    panel = panel or CS.Toolkit.Stage.inst
    for _, child in ipairs(children(panel)) do
        local ok, pane = pcall(function() return child.scrollPane end)
        if ok and pane then pane.posY = pane.contentHeight end
        readToEnd(child)
    end
end

--- Puts a finger down on the middle of `widget` and lifts it again.
local function tap(widget)
    local point = widget:LocalToGlobal({x = widget.width / 2, y = widget.height / 2})
    local y = Engine.Screen.height - point.y
    Input.SimulateTouch(1, Began, point.x, y)
    frames(2)
    Input.SimulateTouch(1, Ended, point.x, y)
    frames(2)
end

--- The game's own account of where it is, once its scripts run.
local function stage()
    local host = CS.LuaManager.Ins
    local env = host and host.LuaEnv
    if not env then return nil end
    return env:DoString("return Sample and Sample.stage")[0]
end

--- Waits, for at most `seconds` of real time, until `condition()` gives something.
local function await(what, condition, seconds)
    local deadline = os.time() + (seconds or 120)
    while true do
        local result = condition()
        if result then return result end
        if os.time() > deadline then error("gave up waiting for " .. what .. " (the game is at " .. tostring(stage()) .. ")") end
        coroutine.yield()
    end
end

frames(8)
screenshot("logo")

-- The start-up asks for agreement once, and for the download only when something is to be fetched.
-- Each of the two agreement texts is read and agreed to.
local boot = {agreement = "Agree", download = "Download"}
local pressed = {agreement = 0, download = 0}
local limits = {agreement = 4, download = 1}
while true do
    local next = await("the boot's next step", function()
        if stage() == "menu" or stage() == "offline" then return "game" end
        for key, title in pairs(boot) do
            if pressed[key] < limits[key] and find(title) then return key end
        end
    end)
    if next == "game" then break end
    pressed[next] = pressed[next] + 1
    if pressed[next] == 1 then
        -- A panel is seen only once the logo over it has gone and the panel has faded in.
        await("the logo to go", function() return CS.UILogo.ins == nil end)
        frames(15)
        screenshot(next)
    else
        frames(10)
    end
    if next == "agreement" then readToEnd() frames(2) end
    local button = find(boot[next])
    if button then tap(button) end
    if next == "download" then
        -- The resource server paces its files, so the bar is seen part of the way along; an unpaced download may
        -- be over before that.
        local seen = await("the download's progress", function()
            if stage() ~= nil then return "over" end
            local panel = CS.DownloadPanel.downloadPanel
            local bar = panel and panel.progressBar
            if bar and bar.value > bar.min and bar.value < bar.max then return "shown" end
        end)
        if seen == "shown" then
            frames(2)
            screenshot("progress")
        end
    end
    frames(5)
end
if stage() == "offline" then error("the game could not reach its server") end

frames(15)
screenshot("menu")
local function round(shoot)
    for _, scene in ipairs {"Battle", "Land", "Home"} do
        tap(await("the button " .. scene, function() return find(scene) end))
        await("the scene " .. scene, function() return stage() == scene end)
        frames(scene == "Battle" and 150 or 120)
        if shoot then screenshot(scene:lower()) end
        await("the menu after " .. scene, function() return stage() == "menu" end, 300)
    end
end

--- The game's Lua heap in KB once collected, the counted native objects and the device's GL objects.
local function census()
    -- What a scene leaves (floating numbers, pooled and cached objects) goes over the next seconds, and what the
    -- collector frees is released at the end of a frame.
    frames(300)
    local function collect()
        collectgarbage("collect")
        return CS.LuaManager.Ins.LuaEnv:DoString("collectgarbage('collect') collectgarbage('collect') "
                                                 .. "return collectgarbage('count')")[0]
    end
    collect()
    frames(5)
    local heap = collect()
    frames(5)
    local ok, gl = pcall(function() return Engine.GraphicsDevice.liveObjects end)
    return {heap = heap, native = Engine.Diagnostics.liveObjects, gl = ok and gl or 0}
end

round(true)
print("the sample ran to its end: " .. table.concat({"login", "Battle", "Land", "Home"}, ", "))

-- SAMPLE_SOAK_FRAMES plays the three scenes again until that many frames have passed, and then compares what is
-- alive with what was after the first rounds. The second round still adds a few native objects that stay (six
-- without graphics), so the native count is held to where it stood after the second round; every later round
-- must leave it there.
local soak = tonumber(os.getenv("SAMPLE_SOAK_FRAMES") or "")
if soak then
    local first, rounds = census(), 1
    local second
    while Engine.Time.frameCount < soak do
        round(false)
        rounds = rounds + 1
        local now = census()
        second = second or now
        print(("soak: round %d, Lua heap %.1f KB, native objects %d, GL objects %d"):format(rounds, now.heap, now.native,
                                                                                           now.gl))
    end
    local last = census()
    print(("soak: %d rounds, %d frames; Lua heap %.1f KB -> %.1f KB, native objects %d -> %d -> %d, "
           .. "GL objects %d -> %d"):format(rounds, Engine.Time.frameCount, first.heap, last.heap, first.native,
                                            (second or first).native, last.native, first.gl, last.gl))
    -- The heap may differ by what a collection leaves in its string table and free lists, not by what a round
    -- allocates (a round of the three scenes allocates several MB).
    -- A census may catch a message or a request on its way (a few objects); a leak of one object a round over this
    -- many rounds is well beyond that.
    local inFlight = 3
    if math.abs(last.native - (second or first).native) > inFlight or last.gl ~= first.gl
        or math.abs(last.heap - first.heap) > 64 then
        error("the soak leaked")
    end
end
