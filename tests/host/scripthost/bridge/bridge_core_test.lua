local t = require "testing"
local E = CS.Engine
local Value = CS.BridgeBhvrObj
local Code = CS.BridgeBhvrObjType

local function recorder(calls)
    local self = {}
    for _, event in ipairs {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"} do
        self[event] = function(this)
            assert(this == self)
            calls[#calls + 1] = event
        end
    end
    return self
end

local function valued(key, code, value)
    local entry = Value(code, value)
    entry.key = key
    return entry
end

t.case("a table bound to a live bridge is awake and enabled before the bind returns", function()
    local calls = {}
    local o = E.SceneObject("live")
    local bridge = o:AddComponent(CS.BridgeBhvr)
    local first = recorder(calls)
    bridge:Bind(first)
    t.equal(calls, {"Awake", "OnEnable"})
    t.equal({bridge.LuaTable == first, first.bhvr == bridge, first.gameObject == o, first.transform == o.transform},
            {true, true, true, true})

    local log = t.log(function() bridge:Bind({}) end)
    t.contains(log, "[warning] bhvr:live is already binding.")
    t.equal(bridge.LuaTable == first, true, "the first table stays bound")
    t.contains(t.log(function() bridge:BindScript("Other") end), "go:live is already binding.")
    t.contains(t.log(function() bridge:CallLuaFunction("") end), "[error] argument error funcName")
    bridge:CallLuaFunction("Missing")

    t.frames(1)
    o:SetActive(false)
    E.Object.DestroyImmediate(o)
    t.equal(calls, {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"})
    t.equal({first.bhvr, first.gameObject, first.transform}, {})
    -- A destroyed bridge answers as every other destroyed object does.
    t.raises("has been destroyed", function() return bridge.LuaTable end)
    t.raises("has been destroyed", function() bridge:BindScript("Again") end)
    t.raises("has been destroyed", function() bridge:Bind({}) end)
    t.raises("has been destroyed", function() bridge:CallLuaFunction("Awake") end)
end)

t.case("a table bound to an inactive bridge is filled at once and woken on activation", function()
    local calls = {}
    local o = E.SceneObject("sleeping")
    o:SetActive(false)
    local bridge = o:AddComponent(CS.BridgeBhvr)
    local list = bridge.ObjMapList
    list:Add(valued("transform", Code.String, "shadowed"))
    list:Add(valued("speed", Code.Number, 2.5))
    list:Add(valued("speed", Code.Number, 9))
    list:Add(valued("tint", Code.Color, E.Color(1, 0, 0, 1)))
    list:Add(valued("count", Code.Integer, 7))
    local blank = valued("blank", Code.Color, E.Color(0, 0, 0, 0))
    blank.str = ""
    list:Add(blank)
    list:Add(valued("target", Code.SceneObject, o))

    local self = recorder(calls)
    CS.BridgeBhvr.AddBhvr(o, {}) -- a second bridge on the same object binds its own table
    bridge:Bind(self)
    t.equal(calls, {})
    -- Values are written in list order, so the table keeps the last of a key and the lookups find the first.
    t.equal({self.transform == o.transform, self.speed, self.count, self.target == o}, {true, 9.0, 7, true})
    t.near(self.tint, {r = 1, g = 0, b = 0, a = 1})
    t.near(self.blank, {r = 1, g = 1, b = 1, a = 1}, nil, "an empty colour text is white")
    t.near(bridge:GetColorInMapList("absent"), {r = 0, g = 0, b = 0, a = 0}, nil, "a missing key is clear")
    t.equal({bridge:GetNumberInMapList("speed"), bridge:GetIntegerInMapList("count"),
             bridge:GetStringInMapList("Speed"), bridge:GetBoolInMapList("absent")}, {2.5, 7, nil, false})
    t.equal(bridge:GetUObjInMapList("target") == o, true)
    t.equal(#o:GetComponents(CS.BridgeBhvr), 2)

    o:SetActive(true)
    t.equal(calls, {"Awake", "OnEnable"})
    E.Object.Destroy(o)
end)

t.case("a generated bridge comes with the components asked for; removing none is harmless", function()
    local self = {}
    local bridge = CS.BridgeBhvrUpdate.GenerateBhvr("made", self, {E.BoxCollider, E.Rigidbody})
    local o = bridge.gameObject
    t.equal({o.name, o:GetComponent(E.BoxCollider) ~= nil, o:GetComponent(E.Rigidbody) ~= nil, self.bhvr == bridge},
            {"made", true, true, true})
    CS.BridgeBhvr.RemoveBhvr(o)
    t.equal(CS.BridgeBhvrUpdate.GetBhvr(o) == bridge, true)
    E.Object.Destroy(o)
end)

t.case("typed views read the stored text", function()
    local flag = Value(Code.Boolean, true)
    local reads = {}
    for _, text in ipairs {"1", "true", "2", "1.0", ""} do
        flag.str = text
        reads[#reads + 1] = flag.boolean
    end
    t.equal(reads, {true, false, false, true, false})
    t.raises("boolean expected", function() flag.obj = 1 end)

    local number = Value(Code.Number, 0)
    number.obj = 3
    t.equal({number.str, number.obj}, {"3", 3.0})
    local whole = Value(Code.Integer, 2.5)
    t.equal({whole.str, Value(Code.Integer, 3.5).str, Value(Code.Integer, "12").integer}, {"2", "4", 12})
    t.equal({Value(Code.String, 5).str, Value(Code.String, "x").obj}, {nil, "x"})
    t.raises("Engine.Vector3", function() Value(Code.Vector3, E.Vector2(1, 2)) end)

    local rect = Value(Code.Rect, E.Rect(1, 2, 3, 4))
    t.near(rect.rect, {x = 1, y = 2, width = 3, height = 4})
    local box = Value(Code.Bounds, E.Bounds(E.Vector3(1, 2, 3), E.Vector3(2, 4, 6)))
    t.near(box.bounds.extents, {x = 1, y = 2, z = 3})
    local empty = Value()
    empty.type = Code.Vector4
    t.near(empty.obj, {x = 0, y = 0, z = 0, w = 0})
end)

t.case("a curve is kept as its JSON text, and a broken text gives the default curve", function()
    local curve = E.AnimationCurve.Linear(0, 0, 2, 4)
    local value = Value(Code.AnimationCurve, curve)
    t.contains(value.str, '"time":2.0,"value":4.0')
    local text = value.str
    value.curve = curve
    t.equal(value.str, text, "the same curve changes nothing")
    value.curve = nil
    t.equal({value.str, value.curve}, {})

    local J = E.JsonUtility
    local restored = J.FromJson('{"_type":200,"_str":' .. J.ToJson(text) .. '}', Value)
    t.equal({#restored.curve.keys, restored.curve.keys[1].value}, {2, 4.0})
    local broken
    t.contains(t.log(function() broken = J.FromJson('{"_key":"rise","_type":200,"_str":"[{oops"}', Value) end),
               '[error] the curve "rise" cannot be read: ')
    t.equal({#broken.curve.keys, broken.curve:Evaluate(0.5)}, {2, 0.0})

    local default = Value.getDefaultCurve()
    t.equal({#default.keys, default.keys[0].time, default.keys[1].time, default:Evaluate(0.5)}, {2, 0.0, 1.0, 0.0})
end)

t.run()
