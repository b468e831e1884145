local t = require "testing"
local pb = require "pb"

-- Descriptor sets as a schema compiler written in Lua makes them, written here through the descriptor's own types.
local pipe = assert(io.popen("protoc -I /usr/include --descriptor_set_out=/dev/stdout google/protobuf/descriptor.proto"))
local descriptorProto = pipe:read("a")
assert(pipe:close())

local function set(files)
    pb.clear()
    assert(pb.load(descriptorProto))
    local bytes = pb.encode("google.protobuf.FileDescriptorSet", {file = files})
    pb.clear()
    return bytes
end

local function field(name, number, kind, extra)
    local f = {name = name, number = number, label = "LABEL_OPTIONAL", type = kind}
    for key, value in pairs(extra or {}) do f[key] = value end
    return f
end

t.case("a field with inline options and the default \"nil\" loads, as do deprecated and json_name", function()
    local bytes = set {{
        name = "ships.proto", package = "ships", syntax = "proto2",
        message_type = {{name = "Ship", field = {
            field("crew", 1, "TYPE_INT32", {default_value = "nil", options = {packed = false, deprecated = true}}),
            field("name", 2, "TYPE_STRING", {json_name = "shipName"}),
        }}},
    }}
    t.equal({pb.load(bytes)}, {true, #bytes})
    t.equal({pb.field("ships.Ship", "crew")}, {"crew", 1, "int32", nil, "optional"})
    t.equal(pb.decode("ships.Ship", pb.encode("ships.Ship", {crew = 3, name = "x"})), {crew = 3, name = "x"})
end)

t.case("files without a name add to each other, and a type may come in a later set", function()
    local first = set {{package = "a", message_type = {{name = "Fleet", field = {
        field("flagship", 1, nil, {type_name = ".b.Ship"}),
    }}}}}
    local second = set {{package = "b", message_type = {{name = "Ship", field = {field("guns", 1, "TYPE_INT32")}}}}}
    assert(pb.load(first))
    assert(pb.load(second))
    t.equal(pb.type("a.Fleet") ~= nil and pb.type("b.Ship") ~= nil, true)
    t.equal({pb.field("a.Fleet", "flagship")}, {"flagship", 1, ".b.Ship", nil, "optional"})
    local bytes = pb.encode("a.Fleet", {flagship = {guns = 4}})
    t.equal(pb.decode("a.Fleet", bytes).flagship.guns, 4)
end)

t.case("extensions and their ranges", function()
    local bytes = set {{
        name = "flags.proto", package = "f", syntax = "proto2",
        message_type = {{name = "Ship", field = {field("name", 1, "TYPE_STRING")},
                         extension_range = {{start = 100, ["end"] = 200}}}},
        extension = {field("colour", 100, "TYPE_STRING", {extendee = ".f.Ship"})},
    }}
    assert(pb.load(bytes))
    local ship = pb.decode("f.Ship", pb.encode("f.Ship", {name = "Hind", colour = "red"}))
    t.equal({ship.name, ship.colour}, {"Hind", "red"})
end)

t.run()
