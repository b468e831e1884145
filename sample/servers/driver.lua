-- Plays the sample without anyone at the screen: it presses the buttons that a player would, with simulated touches,
-- and saves a screenshot of each stage into the folder SAMPLE_SCREENSHOTS (none when it is empty). The player ends
-- when this script returns, or with exit code 1 when it raises.
local Engine = CS.Engine
local Input = Engine.Input
local shots = os.getenv("SAMPLE_SCREENSHOTS") or ""
local Began, Ended = Engine.TouchPhase.Began, Engine.TouchPhase.Ended
local taken = 0
-- Real-time deadlines stretch by this factor under an emulator.
local timeScale = tonumber(os.getenv("MORVANE_TIME_SCALE")) or 1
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

--- The shown, touchable widget of that name, searched from the stage down. Names, not titles, so that every
--- language plays.
local function find(name, panel)
    panel = panel or CS.Toolkit.Stage.inst
    for _, child in ipairs(children(panel)) do
        if child.name == name and child.visibleInHierarchy and child.touchable then return child end
        local inner = find(name, child)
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
    local deadline = os.time() + (seconds or 120) * timeScale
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
local boot = {agreement = "btnAgree", download = "btnRight"}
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
    for _, scene in ipairs {"Battle", "Land", "Home", "Map"} do
        tap(await("the button " .. scene, function() return find(scene) end))
        await("the scene " .. scene, function() return stage() == scene end)
        -- A software device draws the battle's screen effects slowly: they are on for the screenshots only, one with
        -- them and one of the same moment without.
        local function effects(on)
            CS.LuaManager.Ins.LuaEnv:DoString("Sample.SetEffects(" .. tostring(on) .. ")")
        end
        if scene == "Battle" then effects(false) end
        frames(scene == "Battle" and 150 or 120)
        if scene == "Battle" and shoot then
            effects(true)
            frames(2)
            screenshot("battle")
            effects(false)
            frames(1)
            screenshot("battle-plain")
        elseif scene == "Home" and shoot then
            -- The room's render features, then the same moment without them.
            screenshot("home")
            CS.LuaManager.Ins.LuaEnv:DoString("Sample.SetHomeFeatures(false)")
            frames(1)
            screenshot("home-plain")
            CS.LuaManager.Ins.LuaEnv:DoString("Sample.SetHomeFeatures(true)")
        elseif shoot then
            screenshot(scene:lower())
        end
        await("the menu after " .. scene, function() return stage() == "menu" end, 300)
    end
end

--- Counts what the game's Lua keeps, walking from its registry: the tables, functions, userdata and strings that
--- can be reached, and the entries of the tables. Unlike the heap's size, these do not depend on the sizes that
--- Lua gave the tables' parts when they last grew.
local REACHABLE = [[
    local registry = debug.getregistry()
    local seen, pending, values, entries = {}, {registry}, 0, 0
    local function reach(value)
        local kind = type(value)
        if (kind == "table" or kind == "function" or kind == "userdata" or kind == "string") and not seen[value] then
            seen[value] = true
            values = values + 1
            if kind ~= "string" then pending[#pending + 1] = value end
        end
    end
    seen[seen], seen[pending] = true, true
    while #pending > 0 do
        local value = pending[#pending]
        pending[#pending] = nil
        local kind = type(value)
        reach(debug.getmetatable(value))
        if kind == "table" then
            for key, item in next, value do
                -- The registry's free list of references (numbers to numbers) is as long as the most references
                -- that were ever held at once.
                if value ~= registry or type(item) ~= "number" then
                    entries = entries + 1
                    reach(key)
                    reach(item)
                end
            end
        elseif kind == "function" then
            for index = 1, math.huge do
                local name, item = debug.getupvalue(value, index)
                if not name then break end
                reach(item)
            end
        else
            reach(debug.getuservalue(value))
        end
    end
    return values, entries
]]

--- The game's Lua heap in KB once collected, the counted native objects and the device's GL objects.
local function census()
    -- What a scene leaves (floating numbers, pooled and cached objects) goes over the next seconds, and what the
    -- collector frees is released at the end of a frame.
    frames(300)
    -- The persistent fight track holds the shots that were still flying when the battle ended until its next step,
    -- which only the next battle would take; how many they are depends on where the waves stood. The census takes
    -- that step, which drops them, so that it counts what stays.
    local tracks = CS.FightTrack.Ins
    if tracks then tracks:OnUpdate(0) end
    local function collect()
        collectgarbage("collect")
        return CS.LuaManager.Ins.LuaEnv:DoString("collectgarbage('collect') collectgarbage('collect') "
                                                 .. "return collectgarbage('count')")[0]
    end
    collect()
    frames(5)
    local heap = collect()
    local reachable = CS.LuaManager.Ins.LuaEnv:DoString(REACHABLE)
    frames(5)
    local ok, gl = pcall(function() return Engine.GraphicsDevice.liveObjects end)
    return {heap = heap, values = reachable[0], entries = reachable[1], native = Engine.Diagnostics.liveObjects,
            gl = ok and gl or 0}
end

round(true)
print("the sample ran to its end: " .. table.concat({"login", "Battle", "Land", "Home", "Map"}, ", "))

-- SAMPLE_SOAK_FRAMES plays the four scenes again until that many frames have passed. After every round what the
-- game's Lua can reach, the native objects and the GL objects must stand exactly where they stood after the first:
-- every battle meets a fresh fleet, so each round makes and lets go of the same things, and at the census nothing
-- is on its way (the menu sends no messages, and the server only answers).
local soak = tonumber(os.getenv("SAMPLE_SOAK_FRAMES") or "")
if soak then
    -- The heap's size may move by the sizes that Lua gives what it keeps. A table's parts are powers of two, sized by
    -- what it holds when it last grows, and the weak map from native objects to their proxies fills and empties with
    -- every scene, so a census finds it at one size or the next (6 KB apart has been seen; 16 KB is two sizes more).
    -- A leak of values shows in the counts of the walk, which must be equal.
    local heapSlackKB = 16
    local function line(round, figures)
        return ("soak: round %d, Lua heap %.3f KB (%d values, %d entries), native objects %d, GL objects %d"):format(
            round, figures.heap, figures.values, figures.entries, figures.native, figures.gl)
    end
    -- The network hub pools its message and send records, and its pools grow to the most that were ever on their
    -- way at once, which depends on how the server's answers fall between frames. The sample has at most four
    -- messages out at once (three hits answered within one frame, and the buffer being read into); the pools are
    -- filled to twice that before the first census, so that no later round can add to them.
    local hub = CS.BootManager.ins.netManager
    local messages, sends = {}, {}
    for index = 1, 8 do messages[index], sends[index] = hub:GetMessageBuffer(), hub:GetSendData("") end
    for index = 1, 8 do
        hub:PushMessageBuffer(messages[index])
        hub:PushSendData(sends[index])
    end
    messages, sends = nil, nil
    local first, rounds = census(), 1
    local lowest, highest = first.heap, first.heap
    print(line(1, first))
    -- What was made after the first census and is alive at a later one is listed by class if a round leaks.
    Engine.Diagnostics.StartObjectCensus()
    while Engine.Time.frameCount < soak do
        round(false)
        rounds = rounds + 1
        local now = census()
        lowest, highest = math.min(lowest, now.heap), math.max(highest, now.heap)
        print(line(rounds, now))
        if now.values ~= first.values or now.entries ~= first.entries or now.native ~= first.native
            or now.gl ~= first.gl or math.abs(now.heap - first.heap) > heapSlackKB then
            local alive = Engine.Diagnostics.ObjectCensus()
            for index = 0, #alive - 1 do print("soak: made since the first round and alive: " .. alive[index]) end
            error(("the soak leaked: %s, where %s"):format(line(rounds, now), line(1, first)))
        end
    end
    print(("soak: %d rounds, %d frames; after each, Lua heap %.3f to %.3f KB (%d values, %d entries), "
           .. "native objects %d, GL objects %d"):format(rounds, Engine.Time.frameCount, lowest, highest, first.values,
                                                         first.entries, first.native, first.gl))
end
