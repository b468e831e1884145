local t = require "testing"
local pb, json = require "pb", require "rapidjson"

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")

local function run(command)
    local pipe = assert(io.popen(command, "r"))
    local output = pipe:read("a")
    assert(pipe:close(), "failed: " .. command)
    return output
end

local function protoc(arguments)
    return run(("protoc -I %q %s %q"):format(here .. "/fixtures", arguments, here .. "/fixtures/game.proto"))
end

local login = {
    name = "Ada 😀", levels = {1, 2, 300000}, items = {{id = 7, name = "oar"}, {id = -1, name = ""}},
    scores = {land = -9007199254740993}, big = math.mininteger, huge = -1, delta = -5,
    camp = "CAMP_BLUE", best = {id = 3, name = "sail"}, blob = "\0\1\255", ratio = 0.25, tag = 0xfffffffe,
    notes = {"a", "b"},
}
local text = [[
name: "Ada \360\237\230\200" levels: [1, 2, 300000] items { id: 7 name: "oar" } items { id: -1 }
scores { key: "land" value: -9007199254740993 }
big: -9223372036854775808 huge: 18446744073709551615 delta: -5 camp: CAMP_BLUE best { id: 3 name: "sail" }
blob: "\000\001\377" ratio: 0.25 tag: 4294967294 notes: "a" notes: "b"
]]

t.case("pb encodes as protoc does and decodes back", function()
    assert(pb.load(protoc("--include_imports --descriptor_set_out=/dev/stdout")))
    local encoded = pb.encode("game.Login", login)
    local file = os.tmpname()
    local handle = assert(io.open(file, "wb"))
    handle:write(text)
    handle:close()
    local expected = protoc("--encode=game.Login < " .. file)
    os.remove(file)
    t.equal(encoded, expected, "bytes")

    local decoded = pb.decode("game.Login", expected)
    t.equal(decoded.items[2], {id = -1, name = ""})
    decoded.items = nil
    login.items = nil
    t.equal(decoded, login)
    t.equal(pb.enum("game.Camp", 2), "CAMP_BLUE")
    t.equal(pb.enum("game.Camp", "CAMP_RED"), 1)
    t.equal(pb.enum("game.Camp", 9), nil)
end)

t.case("pb refuses what does not fit and leaves nothing half loaded", function()
    t.raises("levels", pb.encode, "game.Login", {levels = {"x"}})
    t.raises("game.Nothing", pb.encode, "game.Nothing", {})
    t.raises("", pb.decode, "game.Login", "\10\200")
    t.equal({pb.load("\10\5broken")}, {false, 0})
    t.equal(pb.decode("game.Login", "").name, "")
end)

t.case("rapidjson keeps arrays, objects, null and 64-bit integers apart", function()
    local value = json.decode('{"a":[],"b":{},"c":null,"d":9223372036854775807,"e":1.0,"f":[1,"x",true]}')
    t.equal(value.c, json.null)
    t.equal(value.d, math.maxinteger)
    t.equal(math.type(value.e), "float")
    t.equal(json.encode(value.a), "[]")
    t.equal(json.encode(value.b), "{}")
    t.equal(json.encode({}), "{}")
    t.equal(json.encode(json.array()), "[]")
    t.equal(json.encode({1, 2, 3}), "[1,2,3]")
    t.equal(json.encode({x = 1.5}), '{"x":1.5}')
    t.equal(json.encode(json.decode("18446744073709551615")), "-1")
    t.equal(json.encode({1.0, 0.5}), "[1,0.5]")
    local nothing, message = json.decode('{"a": }')
    t.equal(nothing, nil)
    t.equal(message, "Invalid value. (6)")
    t.raises("", json.encode, {f = print})
    local circle = {}
    circle.self = circle
    t.raises("", json.encode, circle)
    t.raises("", json.encode, {0 / 0})
end)

t.case("uint64 does what Lua's signed integers cannot", function()
    t.equal(uint64.tostring(-1), "18446744073709551615")
    t.equal(uint64.parse("18446744073709551615"), -1)
    t.equal(uint64.compare(-1, 1), 1)
    t.equal(uint64.divide(-1, 2), math.maxinteger)
    t.equal(uint64.remainder(-1, 10), 5)
    t.raises("", uint64.divide, 1, 0)
    t.raises("", uint64.parse, "18446744073709551616")
    t.raises("", uint64.parse, "-1")
end)

t.run()
