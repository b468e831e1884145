local t = require "testing"
local WebRequest = CS.Engine.WebRequest
local plain, secure, forged = os.getenv("PLAIN"), os.getenv("SECURE"), os.getenv("FORGED")
-- Reaches the same server, under an address that does not name loopback.
local outside = plain:gsub("127%.0%.0%.1", "0.0.0.0")
local package = CS.Engine.Application.streamingAssetsPath

local function fetch(url, prepare)
    local request = WebRequest(url)
    if prepare then prepare(request) end
    request:Send()
    request:Wait()
    return request
end

t.case("bodies arrive as they were sent, while the main thread blocks", function()
    for url, text in pairs {
        [plain .. "/trickle"] = "a byte at a time",
        [plain .. "/名 字"] = "named",
        [secure .. "/ok"] = "fine",
        [package .. "/a b%.txt"] = "packaged",
        ["file://" .. package .. "/a%20b%25.txt"] = "packaged",
    } do
        local request = fetch(url)
        t.equal({request.error, request.responseCode, request.text, request.progress}, {nil, 200, text, 1}, url)
    end
    t.equal(fetch(plain .. "/gzip").data:sub(1, 2), "\x1f\x8b")
end)

t.case("an error status is an HTTP error and keeps its body", function()
    local request = fetch(plain .. "/missing")
    t.equal({request.isHttpError, request.isNetworkError, request.data}, {true, false, "no such file"})
    t.equal(fetch(package .. "/missing").responseCode, 404)
end)

t.case("broken and hostile servers are network errors", function()
    for _, url in ipairs {
        plain .. "/truncated", plain .. "/endless", plain .. "/loop", forged .. "/ok", "relative/path", "",
        secure:gsub("127%.0%.0%.1", "localhost") .. "/ok",
        plain .. "/to?url=file://" .. package .. "/Player.json",
        "gopher" .. plain:sub(5) .. "/never",
    } do
        local request = fetch(url, function(r) r.maxResponseBytes = 100000 end)
        t.equal({request.isNetworkError, request.error ~= nil, #request.data <= 100000}, {true, true, true}, url)
    end
    assert(fetch(plain .. "/stall", function(r) r.timeout = 1 end).isNetworkError)
    assert(fetch(plain .. "/stall", function(r) r.stallTimeout = 1 end).isNetworkError)
end)

t.case("a line break in a header stops the request unsent", function()
    for name, value in pairs {A = "1\r\nB: 2", C = "1\n", ["D\r\nE"] = "1"} do
        assert(fetch(plain .. "/never", function(r) r:SetRequestHeader(name, value) end).isNetworkError)
    end
end)

t.case("the origin is trusted only when every hop is", function()
    for url, trusted in pairs {
        [plain .. "/ok"] = true,
        [secure .. "/to?url=" .. plain .. "/ok"] = true,
        [plain:gsub("127%.0%.0%.1", "localhost") .. "/ok"] = true,
        [outside .. "/ok"] = false,
        [secure .. "/to?url=" .. outside .. "/ok"] = false,
        [outside .. "/to?url=" .. secure .. "/ok"] = false,
    } do
        local request = fetch(url)
        t.equal({request.text, request.isOriginTrusted}, {"fine", trusted}, url)
    end
end)

t.case("connections are reused", function()
    t.equal(fetch(plain .. "/peer").text, fetch(plain .. "/peer").text)
end)

t.case("a request shows its progress and can be aborted", function()
    local request = WebRequest(plain .. "/stall")
    t.raises("has not been sent", request.Wait, request)
    request:Send()
    t.raises("already been sent", request.Send, request)
    t.wait(function() return request.downloadedBytes == 5 end)
    t.equal({request.progress, request.isDone, request.data}, {0.5, false, ""})
    request:Abort()
    t.equal({request.isDone, request.isNetworkError}, {true, true})
end)

t.run()
