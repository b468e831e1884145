-- Failures deep inside the native modules: each must come out as a Lua error carrying its message or value, with
-- nothing leaked on the way (the address sanitizer's run checks that).
local t = require "testing"
local pb = require "pb"
local json = require "rapidjson"
local buffer, slice, conv = require "pb.buffer", require "pb.slice", require "pb.conv"

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")
for _, file in ipairs({"game.proto", "legacy.proto"}) do
    local pipe = assert(io.popen(("protoc -I %q --include_imports --descriptor_set_out=/dev/stdout %q"):format(
        here .. "/fixtures", here .. "/fixtures/" .. file), "r"))
    assert(pb.load(pipe:read("a")))
    assert(pipe:close())
end

local function failing(message)
    return setmetatable({}, {__index = function() error(message, 0) end})
end

t.case("bad arguments and bad values deep in a message are Lua errors that name them", function()
    local cases = {
        {"game.Item.id: int32 expected, got table", pb.encode, "game.Login", {items = {{id = 1}, {id = {}}}}},
        {"game.Login.items: table expected, got 7", pb.encode, "game.Login", {items = {{}, 7}}},
        {"legacy.Ship.crew", pb.encode, "legacy.Ship", {escort = {escort = {escort = {crew = "many"}}}}},
        {"string expected, got table", pb.encode, "game.Login", {scores = {[{}] = 1}}},
        {"does not exists", pb.encode, "game.Nothing", {}},
        {"bad argument #1 to 'pb.decode' (string expected, got table)", pb.decode, {}, ""},
        {"bad argument #3 to 'pb.decode' (table expected, got number)", pb.decode, "game.Item", "", 3},
        {"invalid option 'nonsense'", pb.option, "nonsense"},
        {"number has no integer representation", pb.pack, "v", 1.5},
        {"integer format error", pb.pack, "v", "twelve"},
        {"number expected, got boolean", pb.pack, "f", true},
        {"invalid formater: 'z'", pb.unpack, "\1", "vz"},
        {"invalid fixed32 value at offset 1", pb.unpack, "\1\2", "x"},
        {"pb.Buffer expected, got number", buffer.tohex, 5},
        {"pb.Slice expected, got pb.Buffer", slice.unpack, buffer.new(), "v"},
        {"the slice is empty", function() local s = slice.new("\1"); s:delete(); s:unpack("v") end},
        {"cannot open", pb.loadfile, here .. "/fixtures/absent.pb"},
        {"number expected, got string", conv.encode_float, "x"},
        {"unsupported value type : function", json.encode, {1, {a = {print}}}},
        {"neither a sequence nor keyed by strings", json.encode, {{1, 2, x = 3}}},
        {"bad argument #2 to 'rapidjson.encode' (table expected, got number)", json.encode, {}, 3},
        {"optional table excepted", json.array, 5},
        {"cannot change a protected metatable", json.object, setmetatable({}, {__metatable = false})},
    }
    for index, case in ipairs(cases) do
        local ok, message = pcall(table.unpack(case, 2))
        t.equal(ok, false, "case " .. index)
        t.contains(tostring(message), case[1])
    end
end)

t.case("a Lua error in a hook or an __index function comes out as it was raised", function()
    local raised = {"a table as the error"}
    pb.option "enable_hooks"
    pb.option "enable_enchooks"
    pb.hook("game.Item", function() error(raised) end)
    local ok, message = pcall(pb.decode, "game.Login", pb.encode("game.Login", {items = {{id = 1}}}))
    t.equal(ok, false)
    t.equal(message == raised, true)
    pb.hook("game.Item", nil)
    pb.encode_hook("game.Item", function() error("refused by the hook", 0) end)
    t.raises("refused by the hook", pb.encode, "game.Login", {name = "x", items = {{id = 1}}})
    pb.encode_hook("game.Item", nil)
    pb.option "disable_hooks"
    pb.option "disable_enchooks"

    t.raises("from the index", pb.encode, "game.Login", {best = failing("from the index")})
    t.raises("from the options", json.encode, {1}, failing("from the options"))
    -- What such a table gives is read as it would be from Lua.
    local defaults = setmetatable({}, {__index = function(_, key) return key == "name" and "Ada" or nil end})
    t.equal(pb.decode("game.Item", pb.encode("game.Item", defaults)).name, "Ada")
    t.equal(json.encode({1}, setmetatable({}, {__index = {pretty = true}})), "[\n    1\n]")
end)

t.case("nesting beyond the limits and stacks beyond their room are errors, not crashes", function()
    local deep = {}
    for _ = 1, 300 do deep = {escort = deep} end
    t.raises("nested too deep", pb.encode, "legacy.Ship", deep)
    local circle = {}
    circle.escort = circle
    t.raises("nested too deep", pb.encode, "legacy.Ship", circle)
    local list = {}
    for _ = 1, 2000 do list = {list} end
    t.raises("nested too depth", json.encode, list, {max_depth = 5000})
    local ok, message = json.decode(("["):rep(5000) .. ("]"):rep(5000))
    t.equal(ok, nil)
    t.equal(type(message), "string")
    t.raises("stack overflow", pb.unpack, ("\1"):rep(1100000), ("v"):rep(1100000))
    -- A buffer keeps what was packed before the failure, and goes on working.
    local b = buffer.new("a")
    t.raises("invalid formater", b.pack, b, "vz", 1, 2)
    t.equal(b:pack("v", 2):result(), "a\1\2")
end)

t.case("a buffer or slice finalized by a script, or kept alive by another finalizer, is empty and goes on working", function()
    local long = ("x"):rep(40)
    local b = buffer.new(long)
    local s = slice.new(long)
    for _ = 1, 2 do
        getmetatable(b).__gc(b)
        getmetatable(s).__gc(s)
    end
    t.equal(b:result(), "")
    t.equal(b:pack("v", 1):result(), "\1")
    t.raises("the slice is empty", s.unpack, s, "v")
    -- Both become garbage together: the table's finalizer brings back a buffer and a slice whose own have run.
    local kept
    do
        local held = {buffer.new(long), slice.new(long)}
        setmetatable({}, {__gc = function() kept = held end})
    end
    collectgarbage()
    collectgarbage()
    t.equal(#kept[1], 0)
    t.equal(#kept[2], 0)
end)

t.case("uint32 conversions keep the low 32 bits both ways", function()
    for _, case in ipairs({{-1, 0xffffffff}, {0x1fffffffe, 0xfffffffe}, {7, 7}, {"#0x100000005", 5}}) do
        t.equal({conv.encode_uint32(case[1]), conv.decode_uint32(case[1])}, {case[2], case[2]})
    end
    t.equal(conv.decode_int32(0x1fffffffe), -2)
end)
t.run()
