local t = require "testing"
local E = CS.Engine
local V = E.Vector3

local function recorder(name, calls, events)
    local self = {}
    for _, event in ipairs(events) do
        self[event] = function(this, ...)
            assert(this == self)
            calls[#calls + 1] = name .. " " .. event .. (select("#", ...) > 0 and " +" or "")
        end
    end
    return self
end

local frameEvents = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"}

t.case("an update bridge runs before one that updates later, in every phase", function()
    local calls = {}
    local later = CS.BridgeBhvrUpdateLater.GenerateBhvr("later", recorder("late", calls, frameEvents))
    local early = CS.BridgeBhvrUpdate.GenerateBhvr("early", recorder("early", calls, frameEvents))
    t.frames(2)
    local function order(event)
        local first, second
        for index, call in ipairs(calls) do
            if call == "early " .. event then first = first or index end
            if call == "late " .. event then second = second or index end
        end
        return first ~= nil and second ~= nil and first < second
    end
    t.equal({order("Update"), order("LateUpdate"), order("FixedUpdate")}, {true, true, true})
    t.equal(calls[1], "late Awake")
    E.Object.Destroy(later.gameObject)
    E.Object.Destroy(early.gameObject)
end)

t.case("a step the table lacks still runs its patch, and a table bound on a listed bridge gets its steps", function()
    local idle = CS.BridgeBhvrUpdate.GenerateBhvr("idle", {})
    local o = E.SceneObject("bound late")
    local late = o:AddComponent(CS.BridgeBhvrUpdate)
    t.frames(1)
    local calls = {}
    late:Bind(recorder("late", calls, {"Update", "FixedUpdate"}))
    local patched = 0
    CS.Patch(CS.BridgeBhvrUpdate, "LateUpdate", function(self) patched = patched + (self == idle and 1 or 0) end)
    t.frames(2)
    CS.Patch(CS.BridgeBhvrUpdate, "LateUpdate", nil)
    t.frames(1)
    t.equal({patched, #calls > 0}, {2, true})
    t.equal(calls[#calls], "late Update")
    E.Object.Destroy(idle.gameObject)
    E.Object.Destroy(o)
end)

t.case("an application bridge hears focus and pause", function()
    local calls = {}
    local self = {}
    function self:OnApplicationFocus(focused) calls[#calls + 1] = "focus " .. tostring(focused) end
    function self:OnApplicationPause(paused) calls[#calls + 1] = "pause " .. tostring(paused) end
    local bridge = CS.BridgeBhvrApplication.GenerateBhvr("application", self)
    E.Application.NotifyFocus(false)
    E.Application.NotifyPause(true)
    t.frames(2)
    E.Application.NotifyPause(false)
    E.Application.NotifyFocus(true)
    t.frames(2)
    t.equal(calls, {"focus false", "pause true", "pause false", "focus true"})
    E.Object.Destroy(bridge.gameObject)
end)

t.case("a plain bridge forwards only the core's callbacks", function()
    local calls = {}
    local bridge = CS.BridgeBhvr.GenerateBhvr("plain", recorder("plain", calls, frameEvents))
    t.frames(2)
    E.Object.DestroyImmediate(bridge.gameObject)
    t.equal(calls, {"plain Awake", "plain OnEnable", "plain Start", "plain OnDisable", "plain OnDestroy"})
end)

t.case("a drag bridge never forwards enabling", function()
    local calls = {}
    local o = E.SceneObject("drag")
    local bridge = o:AddComponent(CS.BridgeBhvrDrag)
    bridge:Bind(recorder("drag", calls, {"Awake", "OnEnable", "OnDisable", "OnDrag"}))
    o:SetActive(false)
    o:SetActive(true)
    t.frames(1)
    t.equal(calls, {"drag Awake"})
    E.Object.Destroy(o)
end)

t.case("a trigger bridge hears real contacts", function()
    local calls = {}
    local zone = E.SceneObject("zone")
    zone:AddComponent(CS.Engine.BoxCollider).isTrigger = true
    CS.BridgeBhvrColliderTrigger.AddBhvr(zone, recorder("zone", calls, {"OnTriggerEnter", "OnTriggerExit"}))
    local mover = E.SceneObject("mover")
    mover:AddComponent(CS.Engine.SphereCollider)
    mover.transform.position = V(10, 0, 0)
    t.frames(2)
    mover.transform.position = V(0, 0, 0)
    t.frames(3)
    mover.transform.position = V(10, 0, 0)
    t.frames(3)
    t.equal(calls, {"zone OnTriggerEnter +", "zone OnTriggerExit +"})
    E.Object.Destroy(zone)
    E.Object.Destroy(mover)
end)

t.case("pointer handlers forward the record while the touch is not on the UI", function()
    local calls = {}
    local o = E.SceneObject("pointer")
    local pointerEvents = {"OnPointerDown", "OnPointerUp", "OnPointerClick", "OnPointerEnter", "OnPointerExit",
                           "OnBeginDrag", "OnEndDrag", "OnDrag"}
    local bridge = CS.BridgeBhvrEventTrigger.AddBhvr(o, recorder("pointer", calls, pointerEvents))
    local record = CS.Engine.PointerEventData()
    for _, event in ipairs(pointerEvents) do bridge[event](bridge, record) end
    t.equal(#calls, 8)
    t.equal(calls[3], "pointer OnPointerClick +")
    E.Object.Destroy(o)
end)

t.case("bound tables are found on, under and above an object, filtered by class", function()
    local Base, Derived = {}, {}
    local function instance(class) return setmetatable({}, {__index = class}) end
    local root = E.SceneObject("root")
    local child = E.SceneObject("child")
    child.transform:SetParent(root.transform, false)
    local first, second = instance(Base), instance(Derived)
    CS.BridgeBhvr.AddBhvr(root, first)
    CS.BridgeBhvr.AddBhvr(root, second)
    local below = instance(Derived)
    CS.BridgeBhvrUpdate.AddBhvr(child, below)

    t.equal(root:GetLuaBhvr(CS.BridgeBhvr, nil), first)
    t.equal(root:GetLuaBhvr(CS.BridgeBhvr, Derived), nil)
    local previous = CS.LuaManager.isInstanceOrSubOfFunc
    CS.LuaManager.isInstanceOrSubOfFunc = function(table, class) return getmetatable(table).__index == class end
    t.equal(root:GetLuaBhvr(CS.BridgeBhvr, Derived), second)
    t.equal(t.table(root:GetLuaBhvrs(CS.BridgeBhvr, nil)), {first, second})
    t.equal(#root:GetLuaBhvrs(CS.BridgeBhvrUpdate, nil), 0)
    t.equal(root:GetLuaBhvrInChildren(CS.BridgeBhvrUpdate, Derived, false), below)
    t.equal(t.table(root:GetLuaBhvrsInChildren(CS.BridgeBhvrBase, Derived, false)), {second, below})
    t.equal(child:GetLuaBhvrInParent(CS.BridgeBhvr, Base, false), first)
    t.equal(#child:GetLuaBhvrsInParent(CS.BridgeBhvrBase, nil, false), 3)
    t.equal(CS.BridgeBhvrExtensions.GetLuaBhvrByBhvr(nil, nil), nil)
    t.contains(t.log(function() t.equal(root:GetLuaBhvr(CS.Engine.Transform, nil), nil) end), "不合法的类型：")
    t.contains(t.log(function() t.equal(#root:GetLuaBhvrs(nil, nil), 0) end), "不合法的类型：")
    CS.LuaManager.isInstanceOrSubOfFunc = previous
    E.Object.Destroy(root)
end)

t.run()
