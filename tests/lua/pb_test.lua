local t = require "testing"
local pb = require "pb"

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")

local function descriptors(file)
    local pipe = assert(io.popen(("protoc -I %q --include_imports --descriptor_set_out=/dev/stdout %q"):format(
        here .. "/fixtures", here .. "/fixtures/" .. file), "r"))
    local bytes = pipe:read("a")
    assert(pipe:close())
    return bytes
end

local legacy = descriptors("legacy.proto")
local game = descriptors("game.proto")

local function fresh()
    pb.clear()
    for _, option in ipairs {"enum_as_name", "int64_as_number", "auto_default_values", "no_decode_default_array",
                             "no_decode_default_message", "disable_hooks", "disable_enchooks", "no_encode_default_values"} do
        pb.option(option)
    end
    assert(pb.load(legacy))
    assert(pb.load(game))
end

t.case("load gives the bytes read, or false and where the set breaks", function()
    pb.clear()
    t.equal({pb.load(legacy)}, {true, #legacy})
    t.equal({pb.load(legacy:sub(1, 20))}, {false, 0})
    local path = os.tmpname()
    local file = assert(io.open(path, "wb"))
    file:write(game)
    file:close()
    t.equal({pb.loadfile(path)}, {true, #game})
    os.remove(path)
    t.raises("cannot open", pb.loadfile, path)
end)

t.case("types and fields describe the schema", function()
    fresh()
    t.equal({pb.type(".legacy.Ship")}, {".legacy.Ship", "Ship", "message"})
    t.equal({pb.type("legacy.Ship.Kind")}, {".legacy.Ship.Kind", "Kind", "enum"})
    t.equal({pb.type(".game.Login.ScoresEntry")}, {".game.Login.ScoresEntry", "ScoresEntry", "map"})
    t.equal(pb.type(".legacy.Nothing"), nil)
    local names = {}
    for name, basename, kind in pb.types() do names[name] = basename .. ":" .. kind end
    t.equal({names[".legacy.Ship"], names[".legacy.Ship.Kind"], names[".game.Camp"]},
            {"Ship:message", "Kind:enum", "Camp:enum"})
    t.equal({pb.field("legacy.Ship", "crew")}, {"crew", 2, "int32", "12", "optional"})
    t.equal({pb.field("legacy.Ship", 1)}, {"name", 1, "string", nil, "required"})
    t.equal({pb.field("legacy.Ship", "guns")}, {"guns", 4, "int32", nil, "packed"})
    t.equal({pb.field("legacy.Ship", "kind")}, {"kind", 3, ".legacy.Ship.Kind", "FRIGATE", "optional"})
    t.equal({pb.field("legacy.Ship", "gold")}, {"gold", 7, "int32", nil, "optional", "cargo", 1})
    local numbers = {}
    for name, number in pb.fields("legacy.Ship") do numbers[#numbers + 1] = name .. "=" .. number end
    t.equal(table.concat(numbers, " "), "name=1 crew=2 kind=3 guns=4 escort=5 goods=6 gold=7 treasure=8 bounty=9")
    t.raises("type 'legacy.Nothing' does not exists", pb.encode, "legacy.Nothing", {})
    t.raises("type '.legacy.Nothing' does not exists", pb.decode, ".legacy.Nothing", "")
end)

t.case("a oneof names its set member, extensions travel, and enumerations take decimal text", function()
    fresh()
    local bytes = pb.encode("legacy.Ship", {name = "Hind", gold = 30, kind = "1", flag = "skull", guns = {1, 2}})
    local ship = pb.decode("legacy.Ship", bytes)
    t.equal({ship.cargo, ship.gold, ship.goods, ship.kind, ship.flag, ship.guns},
            {"gold", 30, nil, "SLOOP", "skull", {1, 2}})
    t.equal(pb.enum("legacy.Ship.Kind", "2"), "FRIGATE")
    t.equal(pb.enum(".legacy.Ship.Kind", "SLOOP"), 1)
    t.equal(pb.encode("legacy.Ship", pb.decode("legacy.Ship", bytes)), bytes)
    local target = {kept = true}
    t.equal(pb.decode("legacy.Ship", bytes, target), target)
    t.equal({target.kept, target.name}, {true, "Hind"})
end)

t.case("bytes in every form decode as the library reads them, into a new table or a given one", function()
    fresh()
    local login = pb.encode("game.Login", {name = "Ada", levels = {1, -2}, items = {{id = 1}, {name = "oar"}},
                                           scores = {sea = 12, land = -5000000000}, big = 7, camp = "CAMP_BLUE",
                                           best = {id = 3}, ratio = -0.5, tag = 9, notes = {"a", ""}})
    t.equal(pb.decode("game.Login", login), pb.decode("game.Login", login, {}))
    -- A message given twice merges; a field the type does not know is skipped; a proto3 enumeration keeps a number
    -- it does not name; a field that comes as another wire type than its own is skipped.
    local more = pb.encode("game.Login", {best = {name = "x"}, levels = {3}, scores = {sea = 1}})
    local merged = pb.decode("game.Login", login .. more)
    t.equal({merged.name, merged.best, merged.levels, merged.scores.sea}, {"Ada", {id = 3, name = "x"}, {1, -2, 3}, 1})
    t.equal(pb.decode("game.Item", "\8\5\200\1\7"), {id = 5, name = ""})
    t.equal(pb.decode("game.Login", "\64\9").camp, 9)
    t.equal(pb.decode("game.Item", "\13\1\0\0\0\8\4").id, 4)
    t.raises("no valid game.Item", pb.decode, "game.Item", "\8")
end)

t.case("default values follow the options, proto2 and proto3 apart", function()
    fresh()
    local empty = pb.encode("legacy.Ship", {name = "Hind"})
    -- By default proto3 types get their defaults, and proto2 types do not.
    t.equal(pb.decode("legacy.Ship", empty), {name = "Hind"})
    t.equal(pb.decode("game.Item", ""), {id = 0, name = ""})
    t.equal(pb.decode("game.Login", "").levels, nil)
    pb.option "use_default_values"
    t.equal(pb.decode("legacy.Ship", empty), {name = "Hind", crew = 12, kind = "FRIGATE", treasure = 0, bounty = 0})
    pb.option "use_default_metatable"
    local ship = pb.decode("legacy.Ship", empty)
    t.equal({rawget(ship, "crew"), ship.crew, ship.kind}, {nil, 12, "FRIGATE"})
    pb.option "no_default_values"
    t.equal(pb.decode("game.Item", pb.encode("game.Item", {id = 0, name = "oar"})), {name = "oar"})
    pb.option "decode_default_array"
    pb.option "decode_default_message"
    local login = pb.decode("game.Login", "")
    t.equal({login.levels, login.scores, login.name, login.best}, {{}, {}, nil, {id = 0, name = ""}})
    t.equal(pb.defaults("legacy.Ship"), {name = "", crew = 12, kind = "FRIGATE", treasure = 0, bounty = 0})
    pb.defaults("legacy.Ship", {crew = 99})
    pb.option "use_default_values"
    t.equal(pb.decode("legacy.Ship", empty).crew, 99)
    pb.option "enum_as_value"
    t.equal(pb.decode("legacy.Ship", pb.encode("legacy.Ship", {name = "x", kind = "SLOOP"})).kind, 1)
end)

t.case("64-bit integers come as numbers or as text, and text encodes", function()
    fresh()
    local big = pb.encode("legacy.Ship", {name = "x", treasure = -5000000000, bounty = -1, crew = 7})
    local cases = {
        {"int64_as_number", -5000000000, -1}, {"int64_as_string", "#-5000000000", "#18446744073709551615"},
        {"int64_as_hexstring", "#-0x12A05F200", "#0xFFFFFFFFFFFFFFFF"},
    }
    for _, case in ipairs(cases) do
        pb.option(case[1])
        local ship = pb.decode("legacy.Ship", big)
        t.equal({ship.treasure, ship.bounty, ship.crew}, {case[2], case[3], 7}, case[1])
        t.equal(pb.encode("legacy.Ship", ship), big, case[1])
    end
    t.equal(pb.decode("legacy.Ship", pb.encode("legacy.Ship", {name = "x", treasure = "0x10"})).treasure, 16)
end)

t.case("zero values of proto3 fields are written only with encode_default_values", function()
    fresh()
    local zeros = {name = "", big = 0, camp = "CAMP_NONE", ratio = 0, tag = 0, blob = "", levels = {},
                   best = {id = 0, name = "a"}, items = {{id = 0}}}
    -- Only the nested message, the item and the non-zero name are written by default.
    t.equal(pb.tohex(pb.encode("game.Login", zeros)), "1A 00 4A 03 12 01 61")
    pb.option "encode_default_values"
    local bytes = pb.encode("game.Login", zeros)
    t.equal(pb.tohex(bytes), "0A 00 1A 02 08 00 28 00 40 00 4A 05 08 00 12 01 61 52 00 59 00 00 00 00 00 00 00 00 " ..
                             "65 00 00 00 00")
    local login = pb.decode("game.Login", bytes)
    t.equal({login.name, login.big, login.camp, login.best.id, login.best.name, login.items[1].id},
            {"", 0, "CAMP_NONE", 0, "a", 0})
    -- Messages in a map's values too.
    t.equal(pb.tohex(pb.encode("game.Login", {crew = {a = {id = 0}}})), "72 07 0A 01 61 12 02 08 00")
    -- A proto2 field has presence and is written whatever its value, with or without the option.
    t.equal(pb.encode("legacy.Ship", {name = "", crew = 0}), "\10\0\16\0")
    pb.option "no_encode_default_values"
    t.equal(pb.tohex(pb.encode("game.Login", {big = 0, ratio = -0.0})), "59 00 00 00 00 00 00 00 80")
    t.equal(pb.tohex(pb.encode("game.Login", {crew = {a = {id = 0}}})), "72 05 0A 01 61 12 00")
end)

t.case("hooks run only while enabled", function()
    fresh()
    t.equal(pb.hook("game.Item", function(item) item.seen = true end), nil)
    t.equal(pb.decode("game.Item", "").seen, nil)
    pb.option "enable_hooks"
    t.equal(pb.decode("game.Item", "").seen, true)
    t.equal(pb.decode("game.Login", pb.encode("game.Login", {best = {id = 1}})).best.seen, true)
    t.equal(pb.encode_hook("game.Item", function(id) return {id = id, name = "hooked"} end), nil)
    pb.option "enable_enchooks"
    t.equal(pb.decode("game.Item", pb.encode("game.Item", 5)).name, "hooked")
    t.equal(type(pb.hook("game.Item", nil)), "function")
    t.equal(pb.hook("game.Item"), nil)
end)

t.case("clear takes one type away, or all; states keep their own types", function()
    fresh()
    pb.clear("game.Item")
    t.equal(pb.type("game.Item"), nil)
    t.equal(pb.type("game.Login") ~= nil, true)
    local old = pb.state(nil)
    t.equal(pb.type("game.Login"), nil)
    assert(pb.load(game))
    t.equal(pb.type("game.Item") ~= nil, true)
    t.equal(pb.state(old) ~= old, true)
    t.equal({pb.type("game.Item"), pb.state() == old}, {nil, true})
    pb.clear()
    t.equal(pb.type("legacy.Ship"), nil)
end)

t.case("hexadecimal text", function()
    t.equal(pb.tohex("\8\150\1"), "08 96 01")
    t.equal(pb.tohex("\8\150\1", 2), "96 01")
    t.equal(pb.tohex("\8\150\1", 2, 2), "96")
    t.equal(pb.fromhex("08 96 01"), "\8\150\1")
    t.equal(pb.fromhex("0896 01"), "\8\150\1")
end)

t.case("kept: a 32-bit field refuses a value that does not fit", function()
    fresh()
    t.raises("legacy.Ship.crew", pb.encode, "legacy.Ship", {name = "x", crew = 2 ^ 31})
    t.raises("game.Item.id", pb.encode, "game.Item", {id = "4294967296"})
end)

t.run()
