local t = require "testing"
local server = os.getenv("SERVER")
local small = os.getenv("SMALL"):gsub("..", function(hex) return string.char(tonumber(hex, 16)) end)

CS.CoroutineManager.GenerateObject("CoroutineManager")
CS.Engine.SceneObject("UIManager"):AddComponent(CS.UIManager)

local function load(url, cache)
    local loader = CS.Toolkit.Loader.Create()
    loader.httpCacheEnable = cache
    local reports = {}
    loader:OnHttpLoadComplete(function(ok) reports[#reports + 1] = ok end)
    loader.url = url
    t.wait(function() return #reports > 0 end, url)
    return loader, reports
end

local function cachePath(url)
    return CS.CustomImageLoader.cacheImgDirPath .. "/" .. CS.MD5Util.GetMD5(url, false)
end

local function write(path, bytes)
    local file = io.open(path, "wb")
    file:write(bytes)
    file:close()
end

t.case("a web image is shown and kept in the cache under its address's digest", function()
    local url = server .. "/icon.png"
    local loader, reports = load(url, true)
    t.equal(reports, {true})
    t.equal(loader.customLoadType, CS.CustomLoadType.Http)
    t.equal(loader.texture.width, 4)
    t.equal(io.open(cachePath(url), "rb") ~= nil, true)
    -- The next load reads the file: a different picture there shows.
    write(cachePath(url), small)
    local second = load(url, true)
    t.equal(second.texture.width, 8)
    loader:Dispose()
    second:Dispose()
end)

t.case("a damaged cache file is fetched again and replaced", function()
    local url = server .. "/icon.png"
    write(cachePath(url), "damaged")
    local loader, reports
    t.log(function() loader, reports = load(url, true) end)
    t.equal(reports, {true})
    t.equal(loader.texture.width, 4)
    local file = io.open(cachePath(url), "rb")
    t.equal(file:read("a"):sub(2, 4), "PNG")
    file:close()
    CS.CustomImageLoader.DeleteCacheImgFile(url)
    t.equal(io.open(cachePath(url), "rb"), nil)
    loader:Dispose()
end)

t.case("what is no image fails and is not cached", function()
    local url = server .. "/broken.png"
    local loader, reports
    t.contains(t.log(function() loader, reports = load(url, true) end), "加载loaderHttp成功但加载图失败")
    t.equal(reports, {false})
    t.equal(loader.loadFailed, true)
    t.equal(io.open(cachePath(url), "rb"), nil)
    loader:Dispose()
end)

t.run()
