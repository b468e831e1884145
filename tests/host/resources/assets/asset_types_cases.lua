local t = require "testing"
local Engine = CS.Engine
local Utility, ManifestManager = CS.Tessik.Utility, CS.ManifestManager
local Assets, Bundles = CS.Tessik.Assets, CS.Tessik.Bundles
local offset = tonumber(os.getenv("BUNDLE_OFFSET"))

local function isOpen(bundle)
    for name in pairs(Bundles.bundles) do
        if name == bundle then return true end
    end
    return false
end

local function load(path, type, additive)
    local handle = Assets.Load(path, type, additive or false)
    return handle.asset, handle
end

t.case("the registry opens the package's bundles", function()
    CS.ConfigManager.InitLocal()
    ManifestManager.m_streamResManifest = ManifestManager.LoadManifestFromStream(
        Utility.AssetBundlesStreamingAssetsPath .. "Manifest.txt", false)
    t.log(function() t.equal(Assets.Initialize(), true) end)
end)

t.case("an asset of each kind loads by its path and type", function()
    t.equal(load("Assets/NetRes/Texts/note.txt", Engine.TextAsset).text, "note\n")
    local texture = load("Assets/NetRes/Textures/stone.png", Engine.Texture2D)
    t.equal({texture.width, texture.height}, {4, 2})
    t.near(texture:GetPixel(1, 1), {r = 200 / 255, g = 100 / 255, b = 50 / 255, a = 1}, 1e-6)
    local shader = load("Assets/NetRes/Shaders/Tinted.shader", Engine.Shader)
    t.equal({shader.name, shader.passCount}, {"Test/Tinted", 1})
    local material = load("Assets/NetRes/Materials/Stone.mat", Engine.Material)
    t.near(material.color, {r = 0.5, g = 0.25, b = 1, a = 1})
    local model = load("Assets/NetRes/Models/tri.gltf", Engine.SceneObject)
    t.equal(model.transform:Find("tri"):GetComponent(Engine.MeshFilter).sharedMesh.vertexCount, 3)
    local rock = load("Assets/NetRes/Templates/Rock.prefab", Engine.SceneObject)
    t.equal({rock.name, rock:GetComponent(Engine.MeshFilter).sharedMesh.vertexCount}, {"Rock", 3})
    local tuft = load("Assets/NetRes/Data/Tuft.asset", Engine.GrassPrototype)
    t.equal(tuft.quadCount, 3)
    t.equal(Engine.SceneObject.Find("Quarry"), nil)
    t.equal(load("Assets/NetRes/Scenes/Quarry.scene", nil, true), nil)
    t.equal(Engine.SceneObject.Find("Quarry"):GetComponent(Engine.MeshFilter).sharedMesh.vertexCount, 3)
    -- The wrong type gives nothing.
    t.equal(load("Assets/NetRes/Texts/other.txt", Engine.Material), nil)
end)

t.case("a reference into another bundle opens it as a dependency, and finds the same asset", function()
    Assets.ForceUnloadAllAssets()
    t.log(function() t.equal(Assets.ReInitialize(), true) end)
    local manifest = Bundles.manifest
    local materials = "assets/netres/materials.ab"
    t.equal(t.table(manifest:GetAllDependencies(materials)), {"assets/netres/shaders.ab", "assets/netres/textures.ab"})
    t.equal(t.table(manifest:GetAllDependencies("assets/netres/templates.ab")),
            {"assets/netres/models.ab", "assets/netres/materials.ab", "assets/netres/shaders.ab",
             "assets/netres/textures.ab"})
    t.equal(isOpen("assets/netres/textures.ab"), false)
    local material, handle = load("Assets/NetRes/Materials/Stone.mat", Engine.Material)
    t.equal({isOpen(materials), isOpen("assets/netres/textures.ab"), isOpen("assets/netres/shaders.ab")},
            {true, true, true})
    local texture = load("Assets/NetRes/Textures/stone.png", Engine.Texture2D)
    t.equal(material.mainTexture, texture)
    t.equal(material.shader, load("Assets/NetRes/Shaders/Tinted.shader", Engine.Shader))
    local model = load("Assets/NetRes/Models/tri.gltf", Engine.SceneObject)
    t.equal(model.transform:Find("tri"):GetComponent(Engine.MeshRenderer).sharedMaterial, material)
    local tuft = load("Assets/NetRes/Data/Tuft.asset", Engine.GrassPrototype)
    t.equal(tuft.prototypeTexture, texture)
    handle:Release()
end)

t.case("an asynchronous load opens the bundle and its dependencies in the background", function()
    Assets.ForceUnloadAllAssets()
    t.log(function() t.equal(Assets.ReInitialize(), true) end)
    local handle = Assets.LoadAsync("Assets/NetRes/Models/tri.gltf", Engine.SceneObject)
    t.equal(handle.isDone, false)
    t.wait(function() return handle.isDone end, "the model")
    local renderer = handle.asset.transform:Find("tri"):GetComponent(Engine.MeshRenderer)
    t.equal(renderer.sharedMaterial.mainTexture.width, 4)
    t.equal(isOpen("assets/netres/textures.ab"), true)
    handle:Release()
end)

t.case("the bundle manifest holds each bundle's hash, dependencies and variants", function()
    local manifest = Bundles.manifest
    for _, name in ipairs({"assets/netres/texts.ab", "assets/netres/materials.ab", "assets/netres/units.hd"}) do
        t.equal(Assets.GetBundleOffset(name), offset, name)
        -- The hash is of the archive, which is the whole file when it begins the file.
        if offset == 0 then
            t.equal(manifest:GetAssetBundleHash(name), CS.MD5Util.GetFileMD5(Bundles.streamPath .. name), name)
        end
        t.equal(#manifest:GetAssetBundleHash(name), 32, name)
    end
    t.equal(manifest:GetAssetBundleHash("assets/netres/none.ab"), string.rep("0", 32))
    t.equal(#manifest:GetDirectDependencies("assets/netres/texts.ab"), 0)
    local variants = t.table(manifest:GetAllAssetBundlesWithVariant())
    table.sort(variants)
    t.equal(variants, {"assets/netres/units.hd", "assets/netres/units.sd", "manifest.ab"})
    -- The active variant decides which of the bundles of one base opens.
    for _, case in ipairs({{"sd", "sd\n"}, {"hd", "hd\n"}}) do
        Bundles.activeVariants = {case[1]}
        local text, handle = load("Assets/NetRes/Units.hd/tank.txt", Engine.TextAsset)
        t.equal(text.text, case[2], case[1])
        handle:Release()
        t.frames(2)
    end
    Bundles.activeVariants = {}
end)

t.case("built-in resources load by their path, and use each other", function()
    t.equal(Engine.Resources.Load("Rocks/pebble.txt", Engine.TextAsset).text, "pebble\n")
    local material = Engine.Resources.Load("Rocks/Stone", Engine.Material)
    t.equal(material.mainTexture, Engine.Resources.Load("Rocks/pebble", Engine.Texture2D))
    t.near(material.mainTexture:GetPixel(0, 0), {r = 0, g = 1, b = 0, a = 1}, 1e-6)
    t.equal(Engine.Resources.Load("Rocks/none", Engine.TextAsset), nil)
end)

t.run()
