local t = require "testing"
local Compress, Crypto, NetFiles, FileTool = CS.CompressUtil, CS.CryptoUtils, CS.NetFiles, CS.FileTool
local root = CS.Tessik.Utility.ConfigsPath

local function kind(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local _, _, code = file:read(1)
    file:close()
    return code == 21 and "folder" or "file"
end

local function bytes(...)
    return string.char(...)
end

local function sealed(plain)
    local ok, frame = Crypto.EncryptData(Compress.GZipCompress(plain))
    assert(ok)
    return frame
end

local function writeIndex(entries)
    local items = {}
    for _, entry in ipairs(entries) do
        items[#items + 1] = ('{"url":"%s","loadType":%d,"package":"%s"}'):format(entry[1], entry[2], entry[3] or "")
    end
    FileTool.CreateDirectory(root)
    FileTool.CreateFile(root .. "config.cfg", sealed('{"configs":[' .. table.concat(items, ",") .. ']}'))
    NetFiles.Init()
end

t.case("gzip: the head test, equal output for equal input, and what is not gzip", function()
    local member = Compress.GZipCompress("some text")
    t.equal({Compress.IsGZipHeadFormat(member:sub(1, 17)), Compress.IsGZipHeadFormat(member:sub(1, 18))},
            {false, true})
    t.equal(Compress.GZipCompress("some text"), member)
    t.equal(member:sub(5, 8), bytes(0, 0, 0, 0))
    t.equal(Compress.GZipDecompressText(member), "some text")
    t.equal(Compress.GZipDecompress(nil), nil)
    t.equal(Compress.GZipDecompress(""), "")
    t.raises("gzip", Compress.GZipDecompress, "not gzip at all, but long enough")
    t.raises("gzip", Compress.GZipDecompress, member:sub(1, #member - 6))
end)

t.case("the cipher frame holds the plain length and whole blocks", function()
    local ok, frame = Crypto.EncryptData(("x"):rep(10))
    t.equal({ok, #frame, frame:sub(1, 8)}, {true, 24, bytes(10, 0, 0, 0, 0, 0, 0, 0)})
    t.equal({Crypto.DecryptData(frame)}, {true, ("x"):rep(10)})
    t.equal({Crypto.EncryptData("")}, {true, bytes(0, 0, 0, 0, 0, 0, 0, 0)})
    for _, bad in ipairs {
        bytes(255, 255, 255, 255, 255, 255, 255, 255) .. frame:sub(9),  -- a negative length
        bytes(0, 0, 0, 128, 0, 0, 0, 0) .. frame:sub(9),                -- 2^31
        bytes(17, 0, 0, 0, 0, 0, 0, 0) .. frame:sub(9),                 -- more than the cipher text holds
        frame:sub(1, 7),                                                -- no whole length
    } do
        t.equal({Crypto.DecryptData(bad)}, {false, bad})
    end
    t.equal(Crypto.block_size(), 16)
    t.equal((Crypto.encrypt(("y"):rep(16), 32)), false)
    t.equal((Crypto.decrypt(("y"):rep(20), 20)), false)
    local encrypted, blocks = Crypto.encrypt(("y"):rep(32), 32)
    t.equal(encrypted, true)
    t.equal({Crypto.decrypt(blocks, 32)}, {true, ("y"):rep(32)})
    t.equal(Crypto.ResizeArray("abc", 5), "abc" .. bytes(0, 0))
end)

t.case("signatures: short data and data without a valid signature are refused", function()
    local log = t.log(function()
        t.equal((CS.SignatureUtil.LoadAndVerify(("s"):rep(100))), false)
        t.equal({CS.SignatureUtil.LoadAndVerifySafe(("s"):rep(300))}, {false, ("s"):rep(300)})
        t.equal(CS.SignatureUtil.LoadAndVerify(nil), false)
        t.equal(CS.SignatureUtil.VerifyFile(root .. "no such file"), false)
    end)
    t.contains(log, "verify data length less than 128!")
    t.contains(log, "verify data has invalid signature!")
end)

t.case("the index decides how a file is read, and a later entry wins whatever its case", function()
    FileTool.CreateDirectory(root .. "a/x.txt", true)
    FileTool.CreateFile(root .. "a/raw.txt", "as it is")
    FileTool.CreateFile(root .. "a/gz.txt", Compress.GZipCompress("zipped"))
    FileTool.CreateFile(root .. "a/b.txt", sealed("sealed"))
    FileTool.CreateFile(root .. "a/empty.txt", "")
    writeIndex {{"a/RAW.txt", 2}, {"a/raw.txt", 0}, {"a/gz.txt", 2}, {"a/empty.txt", 2}}
    t.equal(NetFiles.GetLoadConfig("A/Raw.TXT").loadType, NetFiles.LoadType.Raw)
    t.equal(NetFiles.LoadData("a/raw.txt"), "as it is")
    t.equal(NetFiles.LoadData("a/gz.txt"), "zipped")
    -- Without an entry a file is sealed; LoadText never asks the index.
    t.equal(NetFiles.LoadData("a/b.txt"), "sealed")
    t.equal(NetFiles.LoadText("a/b.txt"), "sealed")
    t.equal(NetFiles.LoadDataByType("a/empty.txt", NetFiles.LoadType.DecryptCompress), "")
    t.equal(NetFiles.LoadData("a/missing.txt"), nil)
    t.equal(NetFiles.FileExists("a/missing.txt"), false)
    local log = t.log(function() t.equal(NetFiles.LoadDataByType("a/raw.txt", 1), nil) end)
    t.contains(log, "DecryptData Failed:" .. root .. "a/raw.txt")
end)

t.case("a missing index is reported, and then every file is sealed", function()
    os.remove(root .. "config.cfg")
    local log = t.log(function() NetFiles.Init() end)
    t.contains(log, "netfiles config not found.")
    t.equal(NetFiles.GetLoadConfig("a/raw.txt"), nil)
    t.equal(NetFiles.LoadData("a/b.txt"), "sealed")
end)

t.case("an index entry's package cannot lie outside the store", function()
    FileTool.CreateFile(CS.Tessik.Utility.AssetBundlesPath .. "outside.zip", "not read")
    local log = t.log(function() writeIndex {{"p/x.txt", 10, "../outside.zip"}} end)
    t.contains(log, "../outside.zip")
    t.equal(NetFiles.LoadData("p/x.txt"), nil)
end)

t.case("text and byte-order marks", function()
    local bom = bytes(0xEF, 0xBB, 0xBF)
    t.equal(NetFiles.GetUTF8String(bom .. "A"), "A")
    t.equal({NetFiles.ContainsUTF8Bom(bom), NetFiles.ContainsUTF8Bom("x" .. bom, 1), NetFiles.ContainsUTF8Bom(bom, 1),
             NetFiles.ContainsUTF8Bom(nil)}, {true, true, false, false})
    FileTool.CreateFile(root .. "bom.txt", bom .. "text")
    writeIndex {{"bom.txt", 0}}
    t.equal(NetFiles.LoadText("bom.txt", CS.CompressUtil.nonBomUTF8), bom .. "text")
    t.equal(NetFiles.GetPackageNetFileCachePath("Pkg/A", "B.PNG"), "pkg/a#b.png")
    t.equal(NetFiles.GetPackageNetFileCachePath(nil, "b"), "")
end)

t.case("the file tool makes folders, appends and empties folders", function()
    local base = CS.Engine.Application.persistentDataPath .. "/tool/"
    FileTool.CreateDirectory(base .. "a/b/c.txt", true)
    t.equal({kind(base .. "a/b"), kind(base .. "a/b/c.txt")}, {"folder", nil})
    FileTool.AppendFile(base .. "a/log.txt", "one")
    FileTool.AppendFile(base .. "a/log.txt", "two")
    t.equal(FileTool.GetUrlFileString(base .. "a/log.txt"), "onetwo")
    t.equal(FileTool.GetUrlFileData(base .. "a/missing.txt"), nil)
    FileTool.CreateFileText(base .. "a/b/c.txt", "c")
    FileTool.DeleteDirectory(base .. "a")
    t.equal({kind(base .. "a"), kind(base .. "a/b"), kind(base .. "a/log.txt")}, {"folder", nil, nil})
    FileTool.DeleteDirectory(base .. "missing")
end)

t.case("an offset stream hides the first bytes of its owner", function()
    local owner = CS.Engine.MemoryStream("0123456789")
    local view = CS.OffsetStream(owner, 3)
    t.equal({view.Length, view.Position, view:Read(4)}, {7, 0, "3456"})
    view.Position = 1
    t.equal({owner.Position, view:Read(2)}, {4, "45"})
    t.equal(view:Seek(2, CS.Engine.SeekOrigin.Begin), 2)
    t.equal(view:Seek(-1, CS.Engine.SeekOrigin.End), 6)
    t.raises("owner stream is null", CS.OffsetStream, nil, 3)
    t.raises("overflow", function() view:Seek(math.maxinteger, CS.Engine.SeekOrigin.Begin) end)
end)

t.case("in raw mode files are read as they are, and a package is a folder of valid files", function()
    for _, name in ipairs {"Main.lua", "Main.lua.meta", ".hidden", "UI/Panel.lua", "UI/x.tmp", ".git/HEAD",
                           "Sub/Deep/A.lua"} do
        FileTool.CreateDirectory(root .. "Lua/" .. name, true)
        FileTool.CreateFile(root .. "Lua/" .. name, "-- " .. name)
    end
    NetFiles.ActiveBundleMode = false
    t.equal(t.table(NetFiles.GetNamesInZip("Lua")), {"Main.lua", "Sub/Deep/A.lua", "UI/Panel.lua"})
    t.equal(NetFiles.LoadData("Lua/UI/Panel.lua"), "-- UI/Panel.lua")
    t.equal(NetFiles.LoadData("a/b.txt"), sealed("sealed"))
    t.equal(CS.Tessik.Utility.ActiveBundleMode, true)
    NetFiles.ActiveBundleMode = true
end)

t.case("images come from data files in the load type asked for, cached by path whatever its case", function()
    local image = CS.Engine.Texture2D(3, 2)
    image:SetPixel(0, 0, {r = 1, g = 0, b = 0, a = 1})
    image:SetPixel(2, 1, {r = 0, g = 0, b = 1, a = 1})
    local png = image:EncodeToPNG()
    FileTool.CreateDirectory(root .. "img/x.png", true)
    FileTool.CreateFile(root .. "img/plain.png", png)
    FileTool.CreateFile(root .. "img/sealed.png", sealed(png))
    local Type = NetFiles.LoadType
    for _, case in ipairs {{"img/plain.png", Type.Raw}, {"img/sealed.png", Type.DecryptCompress}} do
        local path, loadType = case[1], case[2]
        local texture = NetFiles.LoadTexture(path, 4, false, loadType)
        t.equal({texture.width, texture.height}, {3, 2}, path)
        t.near(texture:GetPixel(0, 0), {r = 1, g = 0, b = 0, a = 1}, 1e-6, path)
        t.near(texture:GetPixel(2, 1), {r = 0, g = 0, b = 1, a = 1}, 1e-6, path)
        t.equal(NetFiles.LoadTexture(path:upper()) == texture, true, "one texture a path")
        t.equal(NetFiles.LoadSprite(path).texture == texture, true, "the sprite shows the cached texture")
    end
    NetFiles.UnloadResource("img/sealed.png")
    local log = t.log(function()
        local unread = NetFiles.LoadTexture("img/sealed.png")
        t.equal({unread.width, unread.height}, {2, 2}, "after the unload it is read again, here in the wrong type")
    end)
    t.contains(log, "neither a PNG nor a JPEG")
    local missing = NetFiles.LoadTexture("img/missing.png")
    t.equal({missing.width, missing.height}, {2, 2}, "a missing image leaves the blank texture")
    NetFiles.UnloadAllResources(true)
end)

t.case("an image read that raises leaves the entry it stored first, without a texture, until it is unloaded", function()
    FileTool.CreateFile(root .. "img/torn.png", "no gzip")
    local Type = NetFiles.LoadType
    t.raises("", function() NetFiles.LoadTexture("img/torn.png", 4, false, Type.Compress) end)
    t.equal(NetFiles.LoadTexture("img/torn.png", 4, false, Type.Raw), nil)
    t.equal(NetFiles.LoadSprite("img/torn.png", 4, false, Type.Raw), nil)
    NetFiles.UnloadResource("img/torn.png")
    local log = t.log(function()
        local blank = NetFiles.LoadTexture("img/torn.png", 4, false, Type.Raw)
        t.equal({blank.width, blank.height}, {2, 2}, "read again after the unload")
    end)
    t.contains(log, "neither a PNG nor a JPEG")
    NetFiles.UnloadAllResources(true)
end)

t.run()
