local t = require "testing"
local pb = require "pb"
local unsafe, buffer, slice = require "pb.unsafe", require "pb.buffer", require "pb.slice"

local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$")
local pipe = assert(io.popen(("protoc -I %q --descriptor_set_out=/dev/stdout %q"):format(
    here .. "/fixtures", here .. "/fixtures/game.proto"), "r"))
assert(pb.load(pipe:read("a")))
assert(pipe:close())

local item = pb.encode("game.Item", {id = 7, name = "oar"})
local gone = "the address is not one that pb.unsafe.touserdata gave out, or its memory is gone"

t.case("decode and slice read at the address and count that touserdata gives a string, a buffer or a slice", function()
    local level = slice.new(pb.pack("vs", 1, item))
    level:unpack("v")
    level:enter()
    for index, owner in ipairs({item, buffer.new(item), slice.new("xx" .. item, 3), level}) do
        local address, count = unsafe.touserdata(owner)
        t.equal({type(address), count}, {"userdata", #item}, "case " .. index)
        t.equal(unsafe.decode("game.Item", address, count), {id = 7, name = "oar"})
        t.equal(unsafe.decode("game.Item", address, 2), {id = 7, name = ""}, "fewer bytes than it has")
        local view = unsafe.slice(address, count)
        t.equal({#view, view:result()}, {#item, item})
        t.equal({view:unpack("v@")}, {8, 2}, "positions count from the address")
    end
    t.raises("string, pb.Buffer or pb.Slice expected, got number", unsafe.touserdata, 5)
    t.raises("the slice is empty", unsafe.touserdata, slice.new())
end)

t.case("an address that was not given out, or whose memory is gone, is refused without reading", function()
    local function refused(part, address, count)
        t.raises("pb.unsafe.decode: " .. part, unsafe.decode, "game.Item", address, count)
        t.raises("pb.unsafe.slice: " .. part, unsafe.slice, address, count)
    end
    refused(gone, debug.upvalueid(refused, 1), 0)
    local address, count = unsafe.touserdata(item)
    refused("the memory at the address holds 7 bytes, fewer than 8", address, count + 1)
    t.raises("bad argument #3 to 'pb.unsafe.decode' (the length is negative)", unsafe.decode, "game.Item", address, -1)
    t.raises("light userdata expected, got string", unsafe.decode, "game.Item", item, #item)

    -- A buffer is checked against its bytes at the time: after `reset` they are fewer, and as it grows they move.
    local b = buffer.new(item)
    address, count = unsafe.touserdata(b)
    b:reset()
    t.equal(unsafe.decode("game.Item", address, 0), {id = 0, name = ""})
    refused("the memory at the address holds 0 bytes, fewer than 7", address, count)
    b:pack("c", ("x"):rep(1000))
    refused(gone, address, 1)
    address, count = unsafe.touserdata(b)
    b:delete()
    refused(gone, address, count)

    address, count = unsafe.touserdata(buffer.new(item))
    local sliced = {unsafe.touserdata(slice.new(item))}
    collectgarbage()
    collectgarbage()
    refused(gone, address, count)
    refused(gone, table.unpack(sliced))
    local s = slice.new(item)
    address, count = unsafe.touserdata(s)
    s:reset("other bytes")
    refused(gone, address, count)
end)

t.case("a string's address holds, and holds its string, until 32 other strings have been given out", function()
    local function others(count, length)
        for index = 1, count do unsafe.touserdata(("%d"):format(index):rep(length)) end
    end
    local address, count = unsafe.touserdata(("q"):rep(100))
    collectgarbage()
    others(31, 50)
    t.equal(#unsafe.slice(address, count), 100)
    unsafe.touserdata("one more")
    t.raises(gone, unsafe.slice, address, count)

    local held = ("h"):rep(100)
    address, count = unsafe.touserdata(held)
    others(10, 60)
    unsafe.touserdata(held)
    others(31, 70)
    t.equal(unsafe.slice(address, count):result(), held, "given out again, it is the latest")
    unsafe.touserdata("one more")
    t.raises(gone, unsafe.slice, address, count)
end)

t.case("a slice at an address keeps its bytes, whatever becomes of their owner", function()
    local b = buffer.new(item)
    local ofBuffer = unsafe.slice(unsafe.touserdata(b))
    b:reset("changed")
    local ofSlice = unsafe.slice(unsafe.touserdata(slice.new("xx" .. item, 3)))
    collectgarbage()
    collectgarbage()
    t.equal({ofBuffer:result(), ofSlice:result(), ofSlice:level(1)}, {item, item, 1, 1, #item})
    t.equal({ofSlice:unpack("vvvs")}, {8, 7, 18, "oar"})
end)

t.case("use puts the process's types in place of the state's own, and back", function()
    t.equal({unsafe.use "global", unsafe.use "global"}, {true, false})
    t.equal(pb.type "game.Item", nil)
    local old = pb.state(nil)
    t.equal(pb.type "game.Item", nil, "a new state uses the process's types too")
    pb.state(old)
    t.equal({unsafe.use "local", unsafe.use "local"}, {true, false})
    t.equal(pb.decode("game.Item", item), {id = 7, name = "oar"})
    t.raises("invalid option 'shared'", unsafe.use, "shared")
end)
t.run()
