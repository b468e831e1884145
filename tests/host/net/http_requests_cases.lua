local t = require "testing"
local Result = CS.HttpEventResultType
local server = os.getenv("SERVER")
local hub = CS.Engine.SceneObject("hub"):AddComponent(CS.NetworkManager)

--- Gives the one result, and the number of warnings before it.
local function request(operation, path, options)
    options = options or {}
    local results = {}
    local log = t.log(function()
        hub[operation](hub, server .. path, options.method or "GET", options.body, options.type, options.headers,
                       function(result) results[#results + 1] = result end, options.timeout or 60,
                       table.unpack(options.retries or {}))
        t.equal(#results, 0, "results before the call returned")
        t.wait(function() return results[1] end)
        t.frames(5)
    end)
    t.equal(#results, 1)
    return results[1], select(2, log:gsub("Request:%[.-%]\nfailed%.status:", ""))
end

t.case("each method sends what it should", function()
    for expected, options in pairs {
        ["GET|-|"] = {method = "GET", body = "unused", type = "text/plain"},
        ["POST|application/json|"] = {method = "POST"},
        ["PUT|text/plain|数据"] = {method = "PUT", body = "数据", type = "text/plain"},
        ["POST|a/b|x"] = {method = "POST", body = "x", headers = {["content-type"] = "a/b"}},
        ["DELETE|-||X-Key=a b"] = {method = "DELETE", body = "unused", headers = {["X-Key"] = "a b"}},
        ["CREATE|-||X-Empty="] = {method = "CREATE", headers = {["X-Empty"] = ""}},
        [""] = {method = "HEAD"},
    } do
        local result = request("RequestHttp", "/echo", options)
        t.equal({result.Success, result.StatusCode, result.ErrorMsg, result.Text}, {true, 200, nil, expected})
    end
end)

t.case("a failure is reported once, with one warning", function()
    for _, case in ipairs {
        {"/missing", {}, {Result.HttpError, 404, "no such file"}},
        {"/stall", {timeout = 1}, {Result.NetworkError, 200, ""}},
        {"/echo", {method = "get"}, {Result.NetworkError, 0, ""}},
        {"/echo", {headers = {A = "1\r\n"}}, {Result.NetworkError, 0, ""}},
    } do
        local result, warnings = request("RequestHttp", case[1], case[2])
        t.equal({result.ErrorType, result.StatusCode, result.Data}, case[3])
        t.equal({result.Success, result.ErrorMsg ~= nil, warnings}, {false, true, 1})
    end
end)

t.case("retries report only the last attempt", function()
    for _, case in ipairs {
        {"RequestHttpWithRetry", "/missing", nil, {404, 4}},
        {"RequestHttpWithRetry", "/missing", {0}, {404, 1}},
        {"RequestHttpWithRetry", "/missing", {5, 4}, {404, 2}},
        {"RequestHttpWithRetry", "/third", nil, {200, 2}},
        {"RequestHttpMustSuccess", "/sixth", nil, {200, 5}},
    } do
        local result, warnings = request(case[1], case[2], {retries = case[3]})
        t.equal({result.StatusCode, warnings}, case[4], case[2])
    end
end)

t.case("a body maps onto a record, and tells where it came from", function()
    local result = request("RequestHttp", "/json")
    local record = result:GetJson(CS.Engine.Vector2)
    t.equal({record.x, record.y, result.IsOriginTrusted}, {1.5, 7, true})
end)

t.case("a query is appended unescaped", function()
    t.equal(CS.NetworkManager.GetUrl("api/x?", nil), "api/x?")
    t.equal(CS.NetworkManager.GetUrl("api/x?", {}), "api/x")
    local url = CS.NetworkManager.GetUrl("api/x?", {a = "1", b = "2 3"})
    assert(url == "api/x?a=1&b=2 3" or url == "api/x?b=2 3&a=1", url)
end)

t.case("requests end with the hub's routines", function()
    hub:RequestHttp(server .. "/echo", "GET", nil, nil, nil, function() error("a stopped request called back") end)
    hub:StopAllCoroutines()
    request("RequestHttp", "/echo")
end)

t.run()
