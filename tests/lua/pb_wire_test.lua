local t = require "testing"
local pb = require "pb"
local buffer, slice, conv, io = require "pb.buffer", require "pb.slice", require "pb.conv", require "pb.io"

t.case("pack and unpack speak every letter of the format", function()
    local bytes = pb.pack("vijuxyIJUXYfFbsd q", 150, -1, -2, 3, 4, -5, -6, -7, -1, 8, -9, 0.5, 0.25, true, "oar", 10, 11)
    t.equal(pb.tohex(bytes:sub(1, 12)), "96 01 FF FF FF FF FF FF FF FF FF 01")
    t.equal({pb.unpack(bytes, "vijuxyIJUXYfFbsdq")},
            {150, -1, -2, 3, 4, -5, -6, -7, -1, 8, -9, 0.5, 0.25, true, "oar", 10, 11})
    t.equal(pb.pack("c", "raw"), "raw")
    t.equal({pb.unpack("abc", "c@", 2)}, {"ab", 3})
    t.equal({pb.unpack("\1\2\3", "*v+v@", 2, -2)}, {2, 1, 2})
    t.equal({pb.unpack("\5", "vv")}, {5})
    t.raises("invalid varint value", pb.unpack, "\255", "v")
    t.raises("invalid bytes value", pb.unpack, "\5ab", "s")
    t.raises("invalid formater", pb.pack, "z", 1)
    t.equal(pb.pack("v", "#0x10"), "\16")
end)

t.case("a buffer collects packed values", function()
    local b = buffer.new("ab")
    t.equal(#b, 2)
    t.equal(b:pack("v", 1):pack("s", "x"), b)
    t.equal({b:result(), b:result(2, 3), b:tohex()}, {"ab\1\1x", "b\1", "61 62 01 01 78"})
    b:reset("z")
    t.equal(b:result(), "z")
    b:delete()
    t.equal(#b, 0)
    t.equal(buffer("q"):result(), "q")
end)

t.case("pb.result and pb.tohex take a string, a buffer or a slice, from i to j", function()
    local part = slice.new("\1\2\3\4", 2, 4)
    local cases = {
        {"\1\2\3", nil, nil, "\1\2\3", "01 02 03"}, {"\1\2\3", 2, nil, "\2\3", "02 03"},
        {"\1\2\3", -2, -2, "\2", "02"}, {"\1\2\3", 3, 2, "", ""}, {"\1\2\3", 0, 99, "\1\2\3", "01 02 03"},
        {buffer.new("ab"), 2, nil, "b", "62"}, {part, nil, nil, "\2\3\4", "02 03 04"}, {part, -1, nil, "\4", "04"},
    }
    for index, case in ipairs(cases) do
        t.equal({pb.result(case[1], case[2], case[3]), pb.tohex(case[1], case[2], case[3])}, {case[4], case[5]},
                "case " .. index)
    end
    t.raises("string expected", pb.result, {})
end)

t.case("a slice reads level by level", function()
    local message = pb.pack("vsv", 8, pb.pack("vv", 1, 2), 3)
    local s = slice.new(message)
    t.equal({s:unpack("v")}, {8})
    t.equal(s:enter(), s)
    t.equal(s:level(), 2)
    t.equal({s:level(2)}, {3, 3, 4})
    t.equal({s:unpack("vv")}, {1, 2})
    t.equal({s:unpack("v")}, {})
    t.equal({s:leave()}, {s, 1})
    t.equal({s:unpack("v")}, {3})
    t.equal({#s, s:tohex(1, 2), s:result(-1)}, {#message, "08 02", "\3"})
    local part = slice.new("\1\2\3\4", 2, 3)
    t.equal({part:unpack("vvv")}, {2, 3})
    t.raises("bytes wanted", function() part:enter() end)
    t.equal(slice.new(buffer.new("\7")):unpack("v"), 7)
    t.equal(slice.new(part):unpack("vv"), 2, "a slice views another's current level")
    s:delete()
    t.equal(#s, 0)
end)

t.case("conv turns numbers into the bits that the wire holds", function()
    t.equal({conv.encode_sint32(-1), conv.decode_sint32(1), conv.encode_sint64(-2), conv.decode_sint64(3)},
            {1, -1, 3, -2})
    t.equal({conv.encode_int32(-1), conv.decode_int32(0xffffffff), conv.decode_uint32(-1)}, {0xffffffff, -1, 0xffffffff})
    t.equal({conv.encode_float(1.0), conv.decode_float(0x3f800000)}, {0x3f800000, 1.0})
    t.equal({conv.encode_double(1.0), conv.decode_double(0x3ff0000000000000)}, {0x3ff0000000000000, 1.0})
end)

t.case("io reads and writes whole files", function()
    local path = os.tmpname()
    t.equal(io.dump(path, "a", "\0b"), true)
    t.equal(io.read(path), "a\0b")
    os.remove(path)
    local nothing, message = io.read(path)
    t.equal({nothing, type(message)}, {nil, "string"})
    t.equal(io.write(""), true)
end)

t.run()
