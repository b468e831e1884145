local t = require "testing"
local pb = require "pb"

CS.Engine.SceneObject("hub"):AddComponent(CS.NetworkManager)

local file = assert(io.open(os.getenv("DESCRIPTORS"), "rb"))
assert(pb.load(file:read("a")))
file:close()

local function frame(kind, body)
    return string.pack(">i4i4", kind, #body) .. body
end

t.case("a login is answered with a welcome, message by message", function()
    local replies = {}
    local client = CS.TcpClient("game", 8, 4, function(message)
        if message.type == CS.SocketMessageType.Receive then
            local bytes = message.data:sub(1, message.count)
            local kind = string.unpack(">i4", bytes)
            replies[#replies + 1] = {kind = kind, welcome = pb.decode("game.Welcome", bytes:sub(9))}
        end
    end)
    client:BeginConnect("127.0.0.1", tonumber(os.getenv("PORT")))
    t.wait(function() return client.IsConnected end, "the connection")
    t.equal(client:Send(frame(10, pb.encode("game.Login", {name = "Ada", items = {3, 4}}))), true)
    t.equal(client:Send(frame(20, pb.encode("game.Login", {name = "Bo", items = {}}))), true)
    t.wait(function() return #replies == 2 end, "two replies")
    t.equal(replies[1].kind, 11)
    t.equal({replies[1].welcome.greeting, replies[1].welcome.count}, {"welcome, Ada", 7})
    t.equal({replies[2].kind, replies[2].welcome.greeting, replies[2].welcome.count}, {21, "welcome, Bo", 0})
    client:Reset()
end)

t.run()
