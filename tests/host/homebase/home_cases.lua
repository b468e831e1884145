-- A home of two floors, run in two processes: STAGE=save makes, furnishes and saves it under HOME_ROOT; STAGE=load
-- loads it there, compares it with the same home made in memory and with the first process's bytes, and walks it.
local t = require "testing"
local Citadel = CS.Morvane.Citadel
local Engine = CS.Engine
local Files = Citadel.CitadelFileMgr
local root = assert(os.getenv("HOME_ROOT"))
local stage = os.getenv("STAGE")

local function read(path)
    local input = assert(io.open(path, "rb"))
    local bytes = input:read("a")
    input:close()
    return bytes
end

local function write(path, bytes)
    local output = assert(io.open(path, "wb"))
    output:write(bytes)
    output:close()
end

--- Points the file manager at a data folder, with its directories made.
local function useRoot(path)
    Files.dataPath = path
    local files = Files.Ins
    for _, dir in ipairs {files.SurfaceFileDir, files.FloorFileDir, files.HomeFileDir, files.HomDefaultDir,
                          files.BuildingFileDir, files.TriggerConfigFileDir} do
        CS.FileTool.CreateDirectory(dir)
    end
    return files
end

-- The scenes hold no display templates here: each object gets a plain scene object named after its template.
CS.Patch(Citadel.CitadelLayobjectMgr, "CreateLayobject", function(manager, data)
    local display = Engine.SceneObject(data.displayTemplateId)
    display.transform:SetParent(manager.layobjectRoot)
    return Citadel.BuildingLayObject(manager:GetInstandId(), display, data)
end)

-- What the home is: two floors of 8 x 5 unit cells, joined by a stair whose two ends carry linked triggers.
local SURFACES = {
    {name = "f1_ground", stair = {7, 2}, trigger = "tr_b0_f1_out1"},
    {name = "f1_wall", stair = nil},
    {name = "f2_ground", stair = {0, 2}, trigger = "tr_b0_f1_to_out1"},
}
local TEMPLATES = {
    {id = "10001", display = "chair", size = 1, value = 0},
    {id = "10002", display = "table", size = 2, value = 1},
    {id = "20001", display = "picture", size = 1, value = 0},
}
local FLOORS = {
    {id = "f10001", name = "Ground", surfaces = {[1] = "f1_ground", [2] = "f1_wall"},
     places = {{"10002", 3, 1, 0}, {"10001", 5, 3, 90}, {"20001", 2, 2, 0}}},
    {id = "f10002", name = "Loft", surfaces = {[1] = "f2_ground"}, places = {{"10001", 3, 3, 180}}},
}

local function surface(spec)
    local grid = Citadel.CitadelData(spec.name, Citadel.CtNode(8, 5), Engine.Vector2(1, 1))
    grid.origionPoint = Engine.Vector3(0, spec.name:sub(1, 2) == "f2" and 3 or 0, 0)
    grid:SetAreaIDsByStartAndEnd(Citadel.CtNode(0, 0), Citadel.CtNode(7, 4), 3)
    grid:SetPointY(1, 1, 0.25)
    if spec.stair then grid:SetTriggerId(spec.stair[1], spec.stair[2], spec.trigger) end
    return grid
end

local function template(spec)
    local data = Citadel.LayobjectData(spec.id, spec.display, Engine.Vector2(1, 1), spec.size, spec.size)
    for x = 0, data.Width - 1 do
        for y = 0, data.Height - 1 do data:SetAreaID(x, y, spec.value) end
    end
    return data
end

local function floor(spec)
    local record = Citadel.FloorData(spec.id, nil, spec.name)
    for type, name in pairs(spec.surfaces) do record:RefreshSurfaceId(type, name) end
    for _, place in ipairs(spec.places) do
        local p = Citadel.PlaceData()
        p.layobjectId, p.nodex, p.nodey, p.eulery = place[1], place[2], place[3], place[4]
        record.PlaceDatas:Add(p)
    end
    return record
end

local function links()
    local all = Citadel.SurfaceLinks()
    for _, spec in ipairs {{"tr_b0_f1_out1", "f10001", "tr_b0_f1_to_out1"}, {"tr_b0_f1_to_out1", "f10002", "tr_b0_f1_out1"}} do
        local link = Citadel.SurfaceLinkData()
        link.linkId, link.f_id, link.b_id, link.targetlinkId = spec[1], spec[2], "b0", spec[3]
        all:UpdateLinkData(link)
    end
    return all
end

local TRIGGERS = '[{"buildingId": "b0", "b0": [{"floorId": "f10001", "f10001": ["tr_b0_f1_out1"]},'
    .. ' {"floorId": "f10002", "f10002": ["tr_b0_f1_to_out1"]}]}]'

--- The files of the home, relative to the data folder.
local function homeFiles()
    local names = {"NetFiles/CitadelFiles/Home/h1.json", "NetFiles/CitadelFiles/surfaceLinks.json"}
    for _, spec in ipairs(SURFACES) do names[#names + 1] = "NetFiles/CitadelFiles/Surface/" .. spec.name .. ".bytes" end
    for _, spec in ipairs(TEMPLATES) do names[#names + 1] = "NetFiles/CitadelFiles/Furnitures/" .. spec.id .. ".json" end
    for _, spec in ipairs(FLOORS) do names[#names + 1] = "NetFiles/CitadelFiles/Floor/" .. spec.id .. ".json" end
    return names
end

--- Builds a floor from its files, as the game does.
local function generate(record)
    local agent = Citadel.FloorAgent(record)
    agent:GenerateHouse()
    return agent
end

if stage == "save" then
    t.case("a home is made, furnished through its floor agents and saved", function()
        local files = useRoot(root)
        for _, spec in ipairs(SURFACES) do files:SaveCitadelData(surface(spec), files.SurfaceFileDir) end
        for _, spec in ipairs(TEMPLATES) do files:SaveLayobjectData(template(spec)) end
        local home = files:CreateTownData("h1")
        local agents = {}
        for index, spec in ipairs(FLOORS) do
            local record = files:CreateFloorData(spec.id, spec.surfaces, spec.name)
            home:AddFloor(spec.id)
            -- Furnished as a player would: each object set on its corner, turned, and its cells taken.
            local agent = generate(record)
            for _, place in ipairs(spec.places) do
                local object = Citadel.CitadelLayobjectMgr.Ins:GetLayobject(files:LoadLayobjectData(place[1]))
                object.targetSurfaceData = agent:GetSurfaceData(object:GetLayobjectType())
                object:UpdateRotation(Engine.Quaternion.Euler(0, place[4], 0))
                object:UpdateWorldPostionByNode(Citadel.CtNode(place[2], place[3]))
                t.equal(object:DoOccupy(), true, place[1])
                agent:Add2House(object)
            end
            agent:GenerateHouseData()
            files:SaveFloorData(agent.FloorData)
            t.equal(Citadel.FloorData.ToBytes(agent.FloorData), Citadel.FloorData.ToBytes(floor(spec)), spec.id)
            agents[index] = agent
        end
        files:SaveHomeData(home)
        files:SaveSurfaceLinks(links())
        write(files.TriggerConfigFileDir .. "/triggerConfig.json", TRIGGERS)

        -- An object that lands on taken cells stays listed but is not written back, with a warning.
        local intruder = Citadel.CitadelLayobjectMgr.Ins:GetLayobject(files:LoadLayobjectData("10001"))
        intruder.targetSurfaceData = agents[1]:GetSurfaceData(1)
        intruder:UpdateRotation(Engine.Quaternion.Euler(0, 90, 0))
        intruder:UpdateWorldPostionByNode(Citadel.CtNode(5, 3))
        agents[1]:Add2House(intruder)
        local logged = t.log(function() agents[1]:GenerateHouseData() end)
        t.contains(logged, "摆件存储失败 未放置在可以放置的区域 10001")
        t.equal(#agents[1].FloorData.PlaceDatas, 3)

        -- The older grid is kept by scripts in files of their own.
        local old = Citadel.Surface("old", Citadel.CtNode(3, 2), Engine.Vector2(0.5, 0.5))
        old:SetAreaID(2, 1, 0x43)
        old.extendData:Set("theme", "wood")
        write(root .. "/old.bytes", Citadel.Surface.ToBytes(old))
    end)
else
    t.case("the saved home loads equal to the one made in memory, and saves to the same bytes", function()
        local files = useRoot(root)
        local home = files:LoadHomeData("h1")
        t.equal(t.table(home.FloorIds), {"f10001", "f10002"})
        local agent = Citadel.HomeAgent(home)
        agent:GenerateHomeAgnent()
        for _, spec in ipairs(FLOORS) do
            t.equal(Citadel.FloorData.ToBytes(agent:GetHouseData(spec.id)), Citadel.FloorData.ToBytes(floor(spec)), spec.id)
        end
        for _, spec in ipairs(SURFACES) do
            t.equal(Citadel.CitadelData.ToBytes(files:LoadSurfaceData(spec.name)),
                    Citadel.CitadelData.ToBytes(surface(spec)), spec.name)
        end
        for _, spec in ipairs(TEMPLATES) do
            t.equal(Citadel.LayobjectData.ToBytes(files:LoadLayobjectData(spec.id)),
                    Citadel.LayobjectData.ToBytes(template(spec)), spec.id)
        end
        local loadedLinks = files:LoadSurfaceLinks()
        t.equal(loadedLinks:GetSurfaceLinkData("tr_b0_f1_out1").targetlinkId, "tr_b0_f1_to_out1")

        -- Saved again from what was loaded, into another folder, every file has the same bytes.
        local copy = root .. "/copy"
        local again = useRoot(copy)
        again:SaveHomeData(home)
        again:SaveSurfaceLinks(loadedLinks)
        for _, spec in ipairs(SURFACES) do
            useRoot(root)
            local grid = files:LoadSurfaceData(spec.name)
            useRoot(copy)
            again:SaveCitadelData(grid, again.SurfaceFileDir)
        end
        for _, spec in ipairs(TEMPLATES) do
            useRoot(root)
            local data = files:LoadLayobjectData(spec.id)
            useRoot(copy)
            again:SaveLayobjectData(data)
        end
        for _, spec in ipairs(FLOORS) do again:SaveFloorData(agent:GetHouseData(spec.id)) end
        for _, name in ipairs(homeFiles()) do t.equal(read(copy .. "/" .. name), read(root .. "/" .. name), name) end
        useRoot(root)

        local old = Citadel.Surface.LoadFrom(read(root .. "/old.bytes"), "")
        t.equal({old.Name, old.Width, old.Height, old:GetAreaID(2, 1)}, {"old", 3, 2, 0x43})
        t.equal(old.extendData:ToJson(0), '{"theme":"wood"}')
        t.equal(old:GetGridByWorldPosition(1.2, 0.7), Citadel.CtNode(2, 1))
    end)

    t.case("a walker crosses from floor to floor through the stair's triggers and link", function()
        local files = useRoot(root)
        Citadel.CitadelLayobjectMgr.Ins:ClearLayObjects()
        local home = Citadel.HomeAgent(files:LoadHomeData("h1"))
        home:GenerateHomeAgnent()
        local links = files:LoadSurfaceLinks()
        local triggers = files:LoadCitadelTriggerConfig()
        local floors = {}
        for _, spec in ipairs(FLOORS) do floors[spec.id] = generate(home:GetHouseData(spec.id)) end
        t.equal(#floors.f10001.HouseObjects, 3)
        -- The table's 2 x 2 cells at corner (3, 1) are taken and stay placeable, with their own value.
        t.equal(floors.f10001.SurfaceData:GetAreaID(2, 0) & 0xFFFF, 0x8000 | 3 << 8 | 1)

        local fired = {}
        local function walk(floorId, from, to)
            local grid = floors[floorId].SurfaceData
            local finder = Citadel.CitadelPathFinder(grid)
            finder:FindPath(from, to)
            local path = finder.pathNodeList
            t.equal(#path > 0, true, floorId .. " has a way")
            for index = 0, #path - 1 do
                local cell = path[index]
                t.equal(Citadel.CitadelData.CanWalk(grid:GetAreaID(cell.x, cell.y)), true)
                local id = grid:GetTriggerId(cell.x, cell.y)
                local ours = triggers:GetFloorTriggers("b0", floorId)
                if id and id ~= "" and ours and ours:Contains(id) then
                    fired[#fired + 1] = id
                    return links:GetSurfaceLinkData(id)
                end
            end
        end
        local link = walk("f10001", Citadel.CtNode(0, 0), Citadel.CtNode(7, 2))
        t.equal(link.targetlinkId, "tr_b0_f1_to_out1")
        local arrival = links:GetSurfaceLinkData(link.targetlinkId)
        local upper = floors[arrival.f_id].SurfaceData
        local entry
        for x = 0, upper.width - 1 do
            for y = 0, upper.height - 1 do
                if upper:GetTriggerId(x, y) == arrival.linkId then entry = Citadel.CtNode(x, y) end
            end
        end
        t.equal(entry, Citadel.CtNode(0, 2))
        -- On the loft the walker goes round the chair to the far corner; the stair's own trigger fires on arrival.
        walk(arrival.f_id, entry, Citadel.CtNode(7, 4))
        t.equal(fired, {"tr_b0_f1_out1", "tr_b0_f1_to_out1"})
    end)

    t.case("the editor's hook, when installed, exports the home's default", function()
        local files = useRoot(root)
        local Enter = CS.Citadel.Editor.CitadelEditorEnter
        local home = files:LoadHomeData("h1")
        local object = Engine.SceneObject("editor")
        t.equal(Enter.editorMain, nil)
        object:AddComponent(Enter)
        t.equal(Enter.ins ~= nil, true)
        Enter.editorMain = function() files:ExportHomeDefaultData(home) end
        local second = Engine.SceneObject("editor2"):AddComponent(Enter)
        Enter.editorMain = nil
        t.equal(Enter.ins, second)
        local exported = Engine.JToken.Parse(read(files.HomDefaultDir .. "/h1_default.json"))
        t.equal({exported.Count, exported:Get(0):ToObject():At("FloorID"):ToText(), exported:Get(1):ToObject():At("FloorName"):ToText()},
                {2, "f10001", "Loft"})
    end)
end

t.run()
