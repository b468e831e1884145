local t = require "testing"
local E = CS.Engine

local Mover = {}
Mover.__index = Mover
function Mover:Update() self.frames = (self.frames or 0) + 1 end
function Mover:OnHit(value) self.hits = (self.hits or 0) + value end
-- A listener kept in the table that it calls back holds that table from native code, so the table lets go of it.
function Mover:OnDestroy() self.listener:Clear() end

local function churn(count)
    for index = 1, count do
        local self = setmetatable({}, Mover)
        local bridge = CS.BridgeBhvrUpdate.GenerateBhvr("churn" .. index, self)
        local listener = CS.EventListener_Int()
        listener:Add(Mover.OnHit, self)
        listener:Invoke(1)
        self.listener = listener
        bridge.transform:DOMoveXYZ(1, 2, 3, 5)
        E.Object.Destroy(bridge.gameObject)
    end
end

t.case("bound objects with events and tweens leave nothing behind", function()
    -- The first round grows the tables that map native objects to their proxies; they keep their size.
    churn(10000)
    local objects, heap = t.settle()
    churn(10000)
    local objectsAfter, heapAfter = t.settle()
    t.equal(objectsAfter, objects)
    t.near(heapAfter, heap, 16, "Lua heap in KiB")
end)

t.case("an error in one bridge's callback is logged and the others still get theirs", function()
    local calls = {}
    local broken = {Update = function() error("broken update") end}
    local healthy = {Update = function() calls[#calls + 1] = "healthy" end}
    local a = CS.BridgeBhvrUpdate.GenerateBhvr("broken", broken)
    local b = CS.BridgeBhvrUpdate.GenerateBhvr("healthy", healthy)
    local log = t.log(function() t.frames(2) end)
    t.contains(log, "broken update")
    t.contains(log, "stack traceback")
    t.equal(#calls >= 2, true)
    E.Object.Destroy(a.gameObject)
    E.Object.Destroy(b.gameObject)
end)

t.run()
