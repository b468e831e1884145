--- The assets of the package that a test's "content" header packed: `packed.Load(path, type)` opens the bundles on
--- first use and gives the loaded asset, or raises naming the path. `packed.Open()` only opens them, for a test whose
--- code under test loads what it needs.
local t = require "testing"

local packed = {}
local opened = false

function packed.Open()
    if opened then return end
    CS.ConfigManager.InitLocal()
    CS.ManifestManager.m_streamResManifest = CS.ManifestManager.LoadManifestFromStream(
        CS.Tessik.Utility.AssetBundlesStreamingAssetsPath .. "Manifest.txt", false)
    t.equal(CS.Tessik.Assets.Initialize(), true, "the bundles open")
    opened = true
end

function packed.Load(path, type)
    packed.Open()
    local asset = CS.Tessik.Assets.Load(path, type, false).asset
    if not asset then error("no asset " .. path, 2) end
    return asset
end

return packed
