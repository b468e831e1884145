--- The assets of the package that a test's "content" header packed: `packed.Load(path, type)` opens the bundles on
--- first use and gives the loaded asset, or raises naming the path.
local t = require "testing"

local packed = {}
local opened = false

function packed.Load(path, type)
    if not opened then
        CS.ConfigManager.InitLocal()
        CS.ManifestManager.m_streamResManifest = CS.ManifestManager.LoadManifestFromStream(
            CS.Tessik.Utility.AssetBundlesStreamingAssetsPath .. "Manifest.txt", false)
        t.equal(CS.Tessik.Assets.Initialize(), true, "the bundles open")
        opened = true
    end
    local asset = CS.Tessik.Assets.Load(path, type, false).asset
    if not asset then error("no asset " .. path, 2) end
    return asset
end

return packed
