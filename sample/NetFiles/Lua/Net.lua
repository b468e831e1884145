-- The connection to the game server. Messages are those of Proto/game.pb; each travels in a frame whose 8-byte
-- header holds the message kind and the body's length, both big-endian.
local pb = require "pb"
local rapidjson = require "rapidjson"
local Net = {}

local kinds = {Login = 1, Welcome = 2, Hit = 3, HitResult = 4, Sortie = 5, Fleet = 6}
local names = {}
for name, kind in pairs(kinds) do names[kind] = name end

local client
local pendingLogin
local handlers = {}

local function hub()
    local boot = CS.BootManager.ins
    if boot then return boot.netManager end
    Net.ownHub = Net.ownHub or CS.Engine.SceneObject("NetworkManager"):AddComponent(CS.NetworkManager)
    return Net.ownHub
end

local function loadMessages()
    if Net.loaded then return end
    local descriptors = CS.NetFiles.LoadData("Proto/game.pb")
    assert(descriptors and pb.load(descriptors), "the message descriptors Proto/game.pb could not be read")
    -- A list that came empty is an empty table, so that the scenes can walk it.
    pb.option "decode_default_array"
    Net.loaded = true
end

local function onMessage(message)
    if message.type == CS.SocketMessageType.Receive then
        local bytes = message.data:sub(1, message.count)
        local kind = string.unpack(">i4", bytes)
        local name = names[kind]
        if name and handlers[name] then handlers[name](pb.decode("sample." .. name, bytes:sub(9))) end
    elseif message.type == CS.SocketMessageType.ConnectFailed and handlers.closed then
        handlers.closed(message.type)
    end
end

--- `handler(record)` hears each message of that name; "closed" hears of a lost connection.
function Net.On(name, handler)
    handlers[name] = handler
end

function Net.Send(name, record)
    local body = pb.encode("sample." .. name, record)
    return client ~= nil and client:Send(string.pack(">i4i4", kinds[name], #body) .. body)
end

--- Asks the gateway where the game server is, connects and logs in; `done(welcome)` or `failed(text)` follows.
function Net.Login(name, done, failed)
    loadMessages()
    local gateway = CS.ConfigManager.LocalInstance:GetLBGateway(0)
    hub():RequestHttp(gateway .. "api/game/server.json", "GET", "", "", nil, function(reply)
        if not reply.Success then return failed("The server list could not be fetched.") end
        local address = rapidjson.decode(reply.Text)
        if not address then return failed("The server list is damaged.") end
        client = CS.TcpClient("game", 8, 4, onMessage)
        Net.On("Welcome", function(welcome)
            Net.welcome = welcome
            done(welcome)
        end)
        Net.On("closed", function() failed("The connection to the game server was lost.") end)
        client:BeginConnect(address.host, address.port)
        pendingLogin = {name = name, version = "1"}
    end, 10)
end

--- Sends the login once the connection stands. Called once a frame.
function Net.Update()
    if pendingLogin and client and client.IsConnected then
        Net.Send("Login", pendingLogin)
        pendingLogin = nil
    end
end

function Net.Close()
    if client then client:Reset() end
    client = nil
end

return Net
