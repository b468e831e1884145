local t = require "testing"
local socket = require "socket.core"
local Type = CS.SocketMessageType

local hub = CS.Engine.SceneObject("hub"):AddComponent(CS.NetworkManager)

local function listen(host)
    local server = host == "::1" and socket.tcp6() or socket.tcp4()
    if not (server and server:bind(host or "127.0.0.1", 0)) then return nil end
    assert(server:listen(128))
    server:settimeout(60)
    return server, tonumber((select(2, server:getsockname())))
end

local function frame(body, length)
    return string.pack(">i4i4", 7, length or #body) .. body
end

--- A client, and the list of what its callback saw.
local function recordingClient()
    local seen = {}
    local client = CS.TcpClient("game", 8, 4, function(message)
        seen[#seen + 1] = {type = message.type, bytes = message.data:sub(1, message.count), capacity = #message.data,
                           frame = CS.Engine.Time.frameCount}
    end)
    return client, seen
end

local function await(seen, count)
    t.wait(function() return #seen >= count end, count .. " messages")
end

local function connected(host)
    local server, port = listen(host)
    local client, seen = recordingClient()
    client:BeginConnect(host or "127.0.0.1", port, 60)
    local peer = assert(server:accept())
    peer:settimeout(60)
    peer:setoption("tcp-nodelay", true)
    server:close()
    await(seen, 1)
    local greeting = table.remove(seen)
    t.equal({greeting.type, greeting.bytes, client.IsConnected}, {Type.ConnectSucceed, "succeed", true})
    return client, peer, seen
end

t.case("the length field must lie inside the header", function()
    for _, layout in ipairs {{7, 4}, {8, -1}, {8, 0x7fffffff}} do
        t.raises("package head index invalid.", CS.TcpClient, "bad", layout[1], layout[2])
    end
end)

t.case("the stream is cut into frames however it arrives, and delivered one a frame", function()
    local client, peer, seen = connected()
    local slow = frame("one byte at a time")
    for index = 1, #slow do
        t.equal(#seen, 0)
        peer:send(slow:sub(index, index))
        socket.sleep(0.002)
        t.frames()
    end
    local frames = {slow, frame(""), frame(("x"):rep(4992)), frame("last")}
    peer:send(table.concat(frames, "", 2))
    await(seen, 4)
    for index, bytes in ipairs(frames) do
        t.equal({seen[index].type, seen[index].bytes}, {Type.Receive, bytes})
        assert(index == 1 or seen[index].frame > seen[index - 1].frame)
    end
    t.equal(seen[3].capacity, 8192)
    client:Reset()
end)

t.case("IPv6 works where the machine has it", function()
    if not listen("::1") then return end
    local client = connected("::1")
    t.equal({client.ip, client.socket.addressFamily}, {"::1", CS.Engine.AddressFamily.InterNetworkV6})
    client:Reset()
end)

t.case("sends go out whole and in order, and a record in flight cannot change", function()
    local client, peer = connected()
    local large = ("0123456789abcdef"):rep(1 << 20)
    local record = CS.SocketSendData("--record")
    record.offset = 2
    record.socket = client.socket
    assert(client:Send(large) and client:Send(""))
    client:BeginSend(record)
    assert(client:Send("tail"))
    t.raises("being sent", record.FillBuffer, record, "other", 0)
    assert(peer:receive(#large) == large)
    t.equal({peer:receive(10), record.complete}, {"recordtail", true})
    client:Reset()
end)

t.case("a bad length or the peer's close ends the connection without a message", function()
    for _, bytes in ipairs {frame("", -1), frame("", 64 << 20), frame("", 0x7fffffff), frame("cut", 10)} do
        local client, peer, seen = connected()
        t.contains(t.log(function()
            peer:send(bytes)
            if #bytes > 8 then peer:close() end
            t.wait(function() return not client.IsConnected end)
        end), "EndReceive Error:game\n")
        t.frames(2)
        t.equal({#seen, client.socket}, {0})
        t.contains(t.log(function() t.equal(client:Send("late"), false) end), "send socket closed")
        client:Reset()
    end
end)

t.case("a failed attempt gives exactly one message", function()
    local closed, port = listen()
    closed:close()
    for _, attempt in ipairs {
        {"127.0.0.1", port, "refused"}, {"", port, "begin connect error:game\n"},
        {"127.0.0.1", 70000, "parse dns failed:127.0.0.1\n"},
    } do
        local client, seen = recordingClient()
        client:BeginConnect(attempt[1], attempt[2], 60)
        await(seen, 1)
        t.frames(20)
        t.equal({#seen, seen[1].type, client.IsConnected}, {1, Type.ConnectFailed, false})
        t.contains(seen[1].bytes, attempt[3])
        client:Reset()
    end
end)

t.case("a server that never answers is a time-out", function()
    local server, filler = socket.tcp4(), socket.tcp4()
    assert(server:bind("127.0.0.1", 0) and server:listen(0))
    local port = tonumber((select(2, server:getsockname())))
    assert(filler:connect("127.0.0.1", port)) -- Fills the backlog.
    local client, seen = recordingClient()
    client:BeginConnect("127.0.0.1", port, 1)
    await(seen, 1)
    t.frames(20)
    t.equal({#seen, seen[1].type, seen[1].bytes}, {1, Type.ConnectFailed, "connect timeout"})
    client:Reset()
end)

t.case("reconnecting and closing from inside callbacks never harms the newer connection", function()
    local server, port = listen()
    server:settimeout(0)
    local rounds, peers, client = 0, {}, nil
    client = CS.TcpClient("game", 8, 4, function(message)
        if message.type == Type.ConnectSucceed then return assert(client:Send("hello")) end
        t.equal(message.type, Type.Receive)
        rounds = rounds + 1
        if rounds % 2 == 0 then client:Close() end
        if rounds % 3 == 0 then client:BeginReconnect() end
        if rounds < 60 then client:BeginReconnect() else client:Reset() end
    end)
    client:BeginConnect("localhost", port, 60)
    client:BeginConnect("127.0.0.1", port, 60)
    t.wait(function()
        for peer in function() return (server:accept()) end do
            peers[#peers + 1] = peer
            peer:send(frame("a"):rep(50))
        end
        return rounds == 60
    end)
    t.equal(hub:RemoveTcpClient(client), false)
end)

t.case("a faulty callback does not starve later clients, and a close drops what is queued", function()
    local server, port = listen()
    local faulty = CS.TcpClient("faulty", 8, 4, function() error("script mistake") end)
    local client, peer, seen = connected()
    hub.enabled = false
    faulty:BeginConnect("127.0.0.1", port, 60)
    hub:RemoveTcpClient(client)
    hub:AddTcpClient(client)
    peer:send(frame("a") .. frame("b"))
    t.wait(function() return faulty.IsConnected end)
    t.contains(t.log(function()
        hub.enabled = true
        await(seen, 1)
    end), "script mistake")
    client:Close()
    t.frames(3)
    t.equal(#seen, 1)
    faulty:Reset()
    server:close()
end)

t.case("the pools hand back the last record with its grown array", function()
    local message, record = hub:GetMessageBuffer(), hub:GetSendData("first")
    message:EnsureCount(20000)
    hub:PushMessageBuffer(message)
    hub:PushSendData(record)
    assert(hub:GetMessageBuffer() == message and hub:GetSendData("next") == record)
    t.equal({#message.data, record.data, record.offset, record.count}, {32768, "next", 0, 4})
end)

t.case("without a hub a script pumps the client itself", function()
    CS.Engine.Object.DestroyImmediate(hub)
    t.equal(CS.NetworkManager.Ins, nil)
    local server, port = listen()
    local client, seen = recordingClient()
    client:BeginConnect("127.0.0.1", port, 60)
    t.wait(function() return client.IsConnected end)
    t.frames(2)
    t.equal(#seen, 0)
    t.equal({client:DispatchMsg().count, #seen, client:DispatchMsg()}, {7, 1})
    client:Reset()
    server:close()
end)

t.run()
