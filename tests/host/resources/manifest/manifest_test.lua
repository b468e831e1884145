local t = require "testing"
local Tool, Manager, FileTool = CS.ManifestTool, CS.ManifestManager, CS.FileTool
local folders = 0

--- Entries are "url md5 step".
local function text(version, ...)
    local lines = {("c\td\t%d\t0\r\n"):format(version)}
    for _, entry in ipairs {...} do
        local url, md5, step = entry:match("(%S+) (%S+) (%S+)")
        lines[#lines + 1] = ("name\t%s\t%s\t3\t%s\r\n"):format(url, md5, step)
    end
    return table.concat(lines)
end

local function parse(content)
    return Manager.LoadManifest(CS.Bytes(content), false, false)
end

local function urls(list)
    local names = {}
    for index, entry in ipairs(t.table(list)) do names[index] = entry.URL end
    return table.concat(names, " ")
end

--- A local store with that manifest and those files.
local function store(content, ...)
    folders = folders + 1
    local root = ("%s/store%d/"):format(CS.Engine.Application.persistentDataPath, folders)
    FileTool.CreateDirectory(root)
    FileTool.CreateFile(root .. "Manifest.txt", content)
    for _, name in ipairs {...} do FileTool.CreateFile(root .. name, "abc") end
    return Manager.LoadManifest(root .. "Manifest.txt", true, false), root
end

local function exists(path)
    local file = io.open(path)
    return file ~= nil and file:close()
end

t.case("a text is sound only when every line is", function()
    local head = "c\td\t1\t2\n"
    for content, expected in pairs {
        [""] = {false, 0},
        ["a\tb"] = {false, 0},
        [head] = {true, 0},
        ["\nn\tu\tm\t1\t0"] = {false, 1},
        [head .. "\r\n\nn\tu\tm\t1\r2\t-1\textra\n\nn\tv\tm\t1\t0"] = {true, 2},
        [head .. "n\tu\tm\t1\t0\nn\tU\tm\t1\t0"] = {true, 1},
        [head .. "n\tu\tm\t1\nn\tv\tm\t1\t0"] = {false, 1},
        [head .. "n\tu\tm\t2147483648\t0"] = {false, 0},
        [head .. "n\t../u\tm\t1\t0\nn\t/u\tm\t1\t0\nn\ta\\..\\u\tm\t1\t0\nn\tu\0\tm\t1\t0"] = {false, 0},
    } do
        local manifest = Tool.QxManifest()
        t.equal({manifest:LoadFromBytes(content, false, false), manifest.resMap.Count}, expected, content)
        assert(manifest.loadSuccess)
    end
    local head7 = parse("c\td\tx\t7").head
    t.equal({head7.Version, head7.Count}, {0, 7})
end)

t.case("writing and reading give the same, plain or gzip", function()
    local content = text(5, "b/名.ab m1 -1", "a.ab m2 3")
    local packed = CS.CompressUtil.GZipCompress(content, 6)
    t.equal(parse(content):ToByte(), content)
    t.equal(parse(packed):ToByte(), content)
    t.equal(Manager.LoadManifest(CS.Bytes(content), false, true).loadSuccess, false)
    t.equal(parse(packed:sub(1, -5)).loadSuccess, false)
end)

t.case("a bare file name resolves its entries in the working folder, not at the root of the file system", function()
    local manifest = Manager.LoadManifest("Manifest.txt", false, false)
    t.equal(manifest:GetDirectoryPath(), "./")
    t.equal(Manager.LoadManifest([[a\b\Manifest.txt]], false, false):GetDirectoryPath(), "a/b/")
end)

t.case("a faulty file loads empty, and a missing one not at all", function()
    local faulty, root = store(text(2, "a m 0") .. "torn\tli")
    t.equal({faulty.loadSuccess, faulty.resMap.Count, faulty:GetDirectoryPath()}, {true, 0, root})
    t.equal(Manager.LoadManifestFromStream(root .. "Manifest.txt", false, false).resMap.Count, 0)
    t.equal(Manager.LoadManifestFromStream(root .. "none", false, false).loadSuccess, false)
    local fresh = Manager.LoadManifest(root .. "new/Manifest.txt", false, false)
    t.equal(fresh.loadSuccess, false)
    fresh:CreateSimple()
    fresh:SaveManifest()
    t.equal(Manager.LoadManifestFromStream(fresh.fullPath, false, false).head.Commit, "0")
end)

t.case("entries keep the map and the steps in line", function()
    local manifest = parse(text(1, "d m 2", "a m -1", "b m 0", "c m 0"))
    t.equal({urls(manifest:GetDownloadResInfoByStep(1)), urls(manifest:GetDownloadResInfoByStep(2))}, {"b c", "b c d"})
    local moved = parse(text(1, "B m 7")):GetResInfo("b")
    assert(manifest:CheckResDirty(moved) and not manifest:CheckResDirty(nil))
    manifest:UpdateOrAddResInfo(moved)
    manifest:Remove("D")
    t.equal({urls(manifest:GetDownloadResInfoByStep(9)), manifest:GetMaxStep()}, {"c B", 7})
    t.contains(t.log(function() manifest:AddResInfo(moved) end), "AddResInfo Exist:B")
    t.contains(t.log(function() manifest:Remove("d") end), "Remove no Exist:d")
    t.equal(urls(parse(text(1, "a m -1")):GetDownloadResInfoByStep(5)), "a")
end)

t.case("heads compare by version and parse their date", function()
    local low, high = parse(text(-2147483648)).head, parse(text(5)).head
    assert(low < high and high > low and not (high < parse(text(5)).head))
    t.equal({Tool.ResHead.VersionCompare(low, nil), Tool.ResHead.VersionCompare(nil, nil)}, {1, 0})
    for date, expected in pairs {
        ["2021-03-02 14:05:09"] = "2021-03-02 14:05:09",
        ["3/2/2021 2:05:09 PM"] = "2021-03-02 14:05:09",
        ["2021-13-40"] = "0001-01-01 00:00:00",
        [Tool.ResHead.GetDefaultTimeString()] = "0001-01-01 00:00:00",
    } do
        high.Date = date
        t.equal(high:GetDate():ToString(), expected)
    end
end)

t.case("the remote comparison lists what differs or is nowhere to be found", function()
    local held = store(text(1, "same m 0", "case m 0", "step m 0", "gone m 0", "packaged m 0", "stale m 0", "own m 0"),
                       "same", "case", "step", "own")
    local remote = parse(text(2, "new m 0", "same m 0", "case M 0", "step m 1", "gone m 0", "packaged m 0", "stale m 0"))
    t.equal(urls(held:CompareRemote(remote, parse(text(1, "packaged m 5", "stale old 0")))), "new case step gone stale")
    t.equal(held.resMap.Count, 7)
end)

t.case("the package comparison forgets what must be copied", function()
    local held = store(text(1, "same m 0", "gone m 0", "changed old 0", "own m 0"), "same", "changed")
    t.equal(urls(held:CompareStreaming(parse(text(2, "same m 0", "gone m 0", "changed m 0", "new m 0")))),
            "gone changed new")
    t.equal(urls(held:GetDownloadResInfoByStep(0)), "same own")
end)

t.case("a newer package replaces the store's entries and files, and nothing outside it", function()
    local names = {"same", "changed", "extra", "unrecorded"}
    local held, root = store(text(1, "changed old 0", "same m 0", "extra m 0"), "../outside", table.unpack(names))
    local escaping = Tool.ResInfo(true)
    escaping.URL = "../outside"
    held:AddResInfo(escaping)
    local package = parse(text(2, "changed m 0", "same m 0", "unrecorded m 0"))
    held:UpdateResInfo(package)
    held:DelNoExitFileInManifest(package)
    t.equal(held:ToByte(), text(1, "same m 0", "changed m 0", "unrecorded m 0"))
    t.equal(urls(held:GetDownloadResInfoByStep(0)), "same changed unrecorded")
    for _, name in ipairs(names) do assert(not exists(root .. name), name) end
    assert(exists(root .. "../outside"))
end)

t.case("the step table gives the first step that lists a file", function()
    local config, step = CS.AssetStepConfig(), CS.AssetStepConfig.Step()
    step.index, step.files = 4, {"a"}
    config.steps:Add(step)
    t.equal({config:GetStep("a"), config:GetStep("A")}, {4, 1})
end)

t.case("MD5 of texts, bytes, streams and files", function()
    local abc = "900150983cd24fb0d6963f7d28e17f72"
    local _, root = store("", "abc")
    local stream = CS.Engine.MemoryStream("--abc")
    stream.Position = 2
    t.equal({CS.MD5Util.GetFileMD5(root .. "abc", false), CS.MD5Util.GetStreamMD5(stream, false)}, {abc, abc})
    t.equal(CS.MD5Util.GetBufferMD5("abc", true), abc:upper())
    t.equal(CS.MD5Util.GetMD5(nil, false), "d41d8cd98f00b204e9800998ecf8427e")
    t.equal(CS.MD5Util.GetMD5Data(root .. "abc"), CS.MD5Util.GetMD5Data(CS.Bytes("abc")))
    t.raises("GetMD5HashFromFile() fail, error:", CS.MD5Util.GetFileMD5, root .. "none", false)
end)

t.run()
