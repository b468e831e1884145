-- Plays the sample without anyone at the screen: it presses the buttons that a player would, with simulated touches,
-- and saves a screenshot of each stage into the folder SAMPLE_SCREENSHOTS (none when it is empty). The player ends
-- when this script returns, or with exit code 1 when it raises.
local Engine = CS.Engine
local Input = Engine.Input
local shots = os.getenv("SAMPLE_SCREENSHOTS") or ""
local Began, Ended = Engine.TouchPhase.Began, Engine.TouchPhase.Ended
local taken = 0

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
for _, scene in ipairs {"Battle", "Land", "Home"} do
    tap(await("the button " .. scene, function() return find(scene) end))
    await("the scene " .. scene, function() return stage() == scene end)
    frames(scene == "Battle" and 150 or 120)
    screenshot(scene:lower())
    await("the menu after " .. scene, function() return stage() == "menu" end, 300)
end
print("the sample ran to its end: " .. table.concat({"login", "Battle", "Land", "Home"}, ", "))
