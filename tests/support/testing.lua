-- What the Lua tests share. A test file registers its cases and ends with `t.run()`:
--
--     local t = require "testing"
--     t.case("a child follows its parent", function() ... t.equal(actual, expected) end)
--     t.run()
--
-- A case may wait with `t.frames(n)`. It fails when it logs an error that `t.log` did not capture.
-- Comments at the top of the file change how run_lua_test.py starts the player:
--
--     -- options: --headless --screen 64x64     replace or add player options
--     -- package: fixtures/plain                a folder beside the test, used as the package as it is
--     -- content: fixtures/game                 a content folder beside the test, packed whole into the package
local Engine = CS.Engine
local t = {}
local cases = {}
local capturedErrors = 0
-- Real-time deadlines stretch by this factor under an emulator.
local timeScale = tonumber(os.getenv("MORVANE_TIME_SCALE")) or 1

local function fail(format, ...)
    error(format:format(...), 3)
end

local function prefix(what)
    return what and tostring(what) .. ": " or ""
end

local function show(value, depth)
    if type(value) == "string" then return ("%q"):format(value) end
    if type(value) ~= "table" or (depth or 0) > 3 then return tostring(value) end
    local items = {}
    for key, item in pairs(value) do items[#items + 1] = tostring(key) .. "=" .. show(item, (depth or 0) + 1) end
    return "{" .. table.concat(items, ", ") .. "}"
end

local function same(a, b)
    if a == b then return true end
    if type(a) ~= "table" or type(b) ~= "table" then return false end
    for key, value in pairs(a) do
        if not same(value, b[key]) then return false end
    end
    for key in pairs(b) do
        if a[key] == nil then return false end
    end
    return true
end

local function close(actual, expected, tolerance)
    if type(expected) == "number" then return math.abs(actual - expected) <= tolerance end
    for key, value in pairs(expected) do
        if not close(actual[key], value, tolerance) then return false end
    end
    return true
end

function t.case(name, body)
    cases[#cases + 1] = {name = name, body = body}
end

--- Tables are compared by content.
function t.equal(actual, expected, what)
    if not same(actual, expected) then fail("%sexpected %s, got %s", prefix(what), show(expected), show(actual)) end
end

--- `expected` is a number, or a table of the fields to compare: `t.near(position, {x = 1, y = 2})`.
function t.near(actual, expected, tolerance, what)
    if not close(actual, expected, tolerance or 1e-4) then
        fail("%sexpected about %s, got %s", prefix(what), show(expected), show(actual))
    end
end

function t.contains(text, part)
    if not tostring(text):find(part, 1, true) then fail("expected %s in %s", show(part), show(text)) end
end

--- `body(...)` must raise an error that contains `part`.
function t.raises(part, body, ...)
    local ok, message = pcall(body, ...)
    if ok then fail("expected an error with %s", show(part)) end
    if not tostring(message):find(part, 1, true) then fail("expected %s in the error %s", show(part), show(message)) end
end

--- Runs `body` and gives what it logged, a line "[severity] text" an entry.
function t.log(body)
    local before = Engine.Diagnostics.loggedErrors
    Engine.Diagnostics.CaptureLog()
    body()
    local entries = t.table(Engine.Diagnostics.TakeLog())
    capturedErrors = capturedErrors + Engine.Diagnostics.loggedErrors - before
    return table.concat(entries, "\n")
end

--- A native list or array as a Lua sequence.
function t.table(list)
    local items = {}
    for index = 0, #list - 1 do items[index + 1] = list[index] end
    return items
end

function t.frames(count)
    for _ = 1, count or 1 do coroutine.yield() end
end

--- Holds what a test makes: `keep(object)` holds the object and gives it back, `clear()` destroys all it holds.
function t.keeper()
    local held = {}
    local function keep(object)
        held[#held + 1] = object
        return object
    end
    local function clear()
        for _, object in ipairs(held) do Engine.Object.DestroyImmediate(object) end
        held = {}
    end
    return keep, clear
end

--- Touches the middle of a toolkit widget and lifts the finger, two frames each.
function t.tap(widget)
    local point = widget:LocalToGlobal({x = widget.width / 2, y = widget.height / 2})
    local y = Engine.Screen.height - point.y
    Engine.Input.SimulateTouch(1, 0, point.x, y)
    t.frames(2)
    Engine.Input.SimulateTouch(1, 3, point.x, y)
    t.frames(2)
end

--- Waits until `condition()` holds, for at most `seconds` of real time.
function t.wait(condition, what, seconds)
    local deadline = os.time() + (seconds or 60) * timeScale
    while not condition() do
        if os.time() > deadline then fail("gave up waiting for %s", what or "a condition") end
        coroutine.yield()
    end
end

--- Frees everything that can be, and gives the number of native objects and the Lua heap in KiB.
function t.settle()
    for _ = 1, 4 do
        collectgarbage()
        coroutine.yield()
    end
    return Engine.Diagnostics.liveObjects, collectgarbage("count")
end

function t.run()
    local failed = 0
    for _, case in ipairs(cases) do
        local errorsBefore = Engine.Diagnostics.loggedErrors - capturedErrors
        local ok, message = xpcall(case.body, debug.traceback)
        if ok and Engine.Diagnostics.loggedErrors - capturedErrors > errorsBefore then
            ok, message = false, "it logged an error"
        end
        io.stderr:write(ok and "ok      " or "FAILED  ", case.name, ok and "" or "\n" .. tostring(message), "\n")
        failed = failed + (ok and 0 or 1)
    end
    if failed > 0 or #cases == 0 then error(("%d of %d cases failed"):format(failed, #cases), 0) end
    io.stderr:write("all cases passed\n")
end

return t
