local t = require "testing"
local Utility, FileTool = CS.Tessik.Utility, CS.FileTool
local bundles, dataFiles = Utility.AssetBundlesPlatformPath, Utility.ConfigsPath

local function put(path, content)
    FileTool.CreateDirectory(path, true)
    FileTool.CreateFile(path, content)
end

t.case("empty stores give manifests with a head alone, one frame after the pass", function()
    local reports, completedAt = 0, nil
    local runner = CS.Engine.SceneObject("runner"):AddComponent(CS.DownloadManager)
    local started = CS.Engine.Time.frameCount
    runner:StartCoroutine(CS.LocalResFixUtil.FixEnumerator(function() reports = reports + 1 end,
                                                           function() completedAt = CS.Engine.Time.frameCount end))
    t.wait(function() return completedAt end, "the pass")
    t.equal({reports, completedAt - started}, {0, 1})
    for _, root in ipairs {bundles, dataFiles} do
        local manifest = CS.ManifestManager.LoadManifest(root .. "Manifest.txt", root == dataFiles)
        t.equal({manifest.loadSuccess, manifest.head.Count, manifest.resMap.Count}, {true, 0, 0})
    end
end)

t.case("the pass lists what a store holds, hashes it, and paces itself by the bytes it hashed", function()
    local big = ("b"):rep(300000)
    for _, name in ipairs {"a.ab", "b.ab", "sub/c.ab"} do put(bundles .. name, big) end
    put(bundles .. "Android", "platform manifest")
    put(bundles .. "a.manifest", "not a bundle")
    put(bundles .. "d.ab.unfinished", "left by a dead write")
    put(dataFiles .. "tables/items.json", "{}")
    put(dataFiles .. "Lua", "package")
    for _, name in ipairs {"MANIFEST.TXT", "tables/items.json.meta", "x.DS_Store", "tables/y.unfinished"} do
        put(dataFiles .. name, "ignored")
    end

    local reports = {}
    local done = false
    CS.CoroutineManager.GenerateObject("CoroutineManager")
    CS.LocalResFixUtil.StartFixEnumerator(function(progress, entry)
        reports[#reports + 1] = {progress = progress, url = entry and entry.URL, frame = CS.Engine.Time.frameCount}
    end, function() done = true end)
    t.wait(function() return done end, "the pass")

    local urls = {}
    for index, report in ipairs(reports) do urls[index] = report.url end
    t.equal(urls, {"Android", "a.ab", "b.ab", "sub/c.ab", "Lua", "tables/items.json"})
    t.near(reports[6].progress, 1)
    t.near(reports[1].progress, 1 / 6)
    -- 600,000 bytes are hashed by the third report, which therefore comes a frame after the second.
    t.equal({reports[2].frame == reports[1].frame, reports[3].frame - reports[2].frame}, {true, 1})

    local bundleManifest = CS.ManifestManager.LoadManifest(bundles .. "Manifest.txt", false)
    t.equal({bundleManifest.head.Count, bundleManifest.resMap.Count}, {4, 4})
    local entry = bundleManifest:GetResInfo("sub/c.ab")
    t.equal({entry.Name, entry.Size, entry.Step, entry.MD5}, {"c.ab", 300000, 0, CS.MD5Util.GetBufferMD5(big, false)})
    local dataManifest = CS.ManifestManager.LoadManifest(dataFiles .. "Manifest.txt", true)
    t.equal({dataManifest.head.Count, dataManifest:GetResInfo("tables/items.json").Step}, {2, -1})
end)

t.case("MD5 texts", function()
    t.equal(CS.MD5Util.GetBufferMD5("abc", true), "900150983CD24FB0D6963F7D28E17F72")
    t.equal(CS.MD5Util.GetMD5(nil, false), "d41d8cd98f00b204e9800998ecf8427e")
    t.raises("GetMD5HashFromFile() fail, error:", CS.MD5Util.GetFileMD5, dataFiles .. "missing")
end)

t.run()
