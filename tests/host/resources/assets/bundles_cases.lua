local t = require "testing"
local Utility, ManifestManager = CS.Tessik.Utility, CS.ManifestManager
local Assets, AssetsLoader, Bundles = CS.Tessik.Assets, CS.Tessik.AssetsLoader, CS.Tessik.Bundles
local TextAsset = CS.Engine.TextAsset
local localManifestPath = Utility.AssetBundlesPlatformPath .. "Manifest.txt"

local function read(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local content = file:read("a")
    file:close()
    return content
end

local function write(path, content)
    local file = assert(io.open(path, "wb"))
    file:write(content)
    file:close()
end

--- The boot's part: the configuration and the three bundle manifests.
local function setUp()
    CS.ConfigManager.InitLocal()
    assert(CS.ConfigManager.InitNet(os.getenv("SERVER_CONFIG")))
    CS.Engine.SceneObject("boot"):AddComponent(CS.DownloadManager)
    ManifestManager.m_streamResManifest = ManifestManager.LoadManifestFromStream(
        Utility.AssetBundlesStreamingAssetsPath .. "Manifest.txt", false)
    local localManifest = ManifestManager.LoadManifest(localManifestPath, false)
    localManifest:CreateSimple()
    localManifest:SaveManifest()
    ManifestManager.m_localResManifest = localManifest
    local item = CS.WebRequestDownloadItem(false, "Manifest", "")
    local done
    item:StartDownload(function(_, success) done = success end)
    t.wait(function() return done ~= nil end, "the server manifest")
    ManifestManager.m_remoteResManifest = ManifestManager.LoadManifest(CS.Bytes(item:GetData()), false, true)
    item:Destroy()
end

t.case("the index comes from the package's bundles", function()
    setUp()
    t.log(function() t.equal(Assets.Initialize(), true) end)
    t.equal(Assets.ContainsAsset("Assets/NetRes/Texts/hello.txt"), true)
    t.equal(Assets.ContainsAsset("assets/netres/texts/hello.txt"), false)
    t.equal(Assets.GetAssetName("Assets/NetRes/Texts/hello.txt"), "hello.txt")
    t.equal(Assets.GetBundleOffset("assets/netres/texts.ab"), 0)
    t.equal(Bundles.GetStreamPath(), Utility.AssetBundlesStreamingAssetsPath)
end)

t.case("a bundle only on the server is fetched, saved and recorded on its first load", function()
    local handle = Assets.Load("Assets/NetRes/Texts/hello.txt", TextAsset)
    t.equal(handle.asset.text, "hello\n")
    t.equal(read(Utility.AssetBundlesPlatformPath .. "assets/netres/texts.ab") ~= nil, true)
    t.contains(read(localManifestPath), "\tassets/netres/texts.ab\t")
    t.equal(ManifestManager.LoadManifest(localManifestPath, false).loadSuccess, true)
    -- The same path gives the same handle; it goes in the frame after its last release.
    local again = Assets.Load("Assets/NetRes/Texts/hello.txt", TextAsset)
    t.equal({again == handle, handle.references}, {true, 2})
    again:Release()
    t.frames(2)
    t.equal(handle.assetPath, "Assets/NetRes/Texts/hello.txt")
    handle:Release()
    t.frames(2)
    t.equal(handle.assetPath, nil)
    local fresh = Assets.Load("Assets/NetRes/Texts/hello.txt", TextAsset)
    t.equal({fresh == handle, fresh.asset.text}, {false, "hello\n"})
    fresh:Release()
end)

t.case("an asynchronous fetch waits for permission, and is never swept while it waits", function()
    -- A manifest without its last line feed is written whole when the fetched bundle is recorded.
    local text = read(localManifestPath)
    write(localManifestPath, text:sub(1, #text - 2))
    -- With no downloader to grant it, the fetch waits for the resume below, however quick the frames are.
    local manager = CS.DownloadManager.ins
    local owner = manager.gameObject
    CS.Engine.Object.DestroyImmediate(manager)
    local handle = Assets.LoadAsync("Assets/NetRes/More/x.txt", TextAsset)
    handle:Release()
    t.frames(5)
    t.equal({handle.isDone, handle.assetPath}, {false, "Assets/NetRes/More/x.txt"})
    local retained = Assets.LoadAsync("Assets/NetRes/More/x.txt", TextAsset)
    t.equal(retained, handle)
    Bundles.Resume()
    t.wait(function() return handle.isDone end, "the fetched bundle")
    t.equal(handle.asset.text, "x\n")
    local saved = ManifestManager.LoadManifest(localManifestPath, false)
    t.equal({saved:ContainsRes("assets/netres/texts.ab"), saved:ContainsRes("assets/netres/more.ab")}, {true, true})
    retained:Release()
    owner:AddComponent(CS.DownloadManager)
end)

t.case("a bundle file that cannot be opened ends the load with an error and no asset", function()
    write(Utility.AssetBundlesPlatformPath .. "assets/netres/bad.ab", "not a zip")
    local handle
    local log = t.log(function()
        handle = Assets.LoadAsync("Assets/NetRes/Bad/y.txt", TextAsset)
        t.wait(function() return handle.isDone end, "the failed open")
    end)
    t.equal(handle.asset, nil)
    t.contains(log, "bad.ab")
    handle:Release()
    local missing
    log = t.log(function() missing = Assets.Load("Assets/NetRes/None.txt", TextAsset) end)
    t.contains(log, "no bundle exist contains:Assets/NetRes/None.txt")
    t.equal(missing.asset, nil)
    missing:Release()
end)

t.case("the path cache holds one reference, marks and sweeps, and reloads what was unloaded by force", function()
    local path = "Assets/NetRes/Texts/other.txt"
    local handle = AssetsLoader.Load(path, TextAsset)
    AssetsLoader.Load(path, TextAsset)
    t.equal(AssetsLoader.Load(path, TextAsset).references, 1)
    AssetsLoader.PreUnloadAllAssets()
    AssetsLoader.Load(path, TextAsset)
    AssetsLoader.UnloadAllPreparedAssets()
    t.frames(2)
    t.equal(handle.assetPath, path)
    -- Unloading everything by force, as a new index does, takes the bundle manifest too.
    t.log(function() t.equal(Assets.ReInitialize(), true) end)
    local reloaded = AssetsLoader.Load(path, TextAsset)
    t.equal({reloaded == handle, reloaded.asset.text, reloaded.references}, {false, "other\n", 1})
    t.equal(AssetsLoader.PreUnloadAsset(path), true)
    AssetsLoader.UnloadAllPreparedAssets()
    t.frames(2)
    t.equal(reloaded.assetPath, nil)
end)

t.case("a synchronous load finishes an asynchronous one of the same path", function()
    local path = "Assets/NetRes/Texts/hello.txt"
    local pending = AssetsLoader.LoadAsync(path, TextAsset)
    local now = AssetsLoader.Load(path, TextAsset)
    t.equal(now, pending)
    t.equal(now.asset.text, "hello\n")
    AssetsLoader.ForceUnloadAsset(path)
end)

t.run()
