-- Grassy land: tiles of rolling hills that follow the camera in 100 m steps, grass drawn by instancing, a few trees,
-- a rover that keeps to the ground and leans with the hills, and a follow camera behind it, whose presets and distance
-- curves are written to a Lua data file and read back from it. The camera's trigger reports the scouts it passes.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = require "Art"

local Land = {}
Land.__index = Land

local SECONDS = 9
local HILLS = 9
-- The follow camera's presets: near, middle and far, each at a distance behind the rover and a pitch.
local PRESETS = {{8, 16}, {11, 20}, {15, 26}}

--- Height in [0, 1] at a point of a 100 m tile; it repeats across tiles.
local function hill(u, v)
    local a, b = u * math.pi * 2, v * math.pi * 2
    return 0.5 + 0.25 * math.sin(a) * math.cos(b) + 0.15 * math.sin(2 * a + 1) * math.sin(3 * b)
        + 0.1 * math.cos(4 * b + a)
end

local function tileTemplate(name, heightMap, grass, parent)
    local tile = Art.Object(name, parent)
    tile:AddComponent(Engine.MeshFilter).sharedMesh = Art.Grid(100, 50)
    local material = Engine.Material(Engine.Resources.Load("World/Land", Engine.Shader))
    material:SetTexture("_HeightMap", heightMap)
    material:SetFloat("_HeightRange", HILLS)
    material.mainTexture = grass
    material.mainTextureScale = Engine.Vector2(8, 8)
    material.color = Engine.Color(0.78, 0.9, 0.6, 1)
    tile:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    tile:AddComponent(CS.Land)
    return tile
end

function Land.new(game)
    local self = setmetatable({game = game, elapsed = 0}, Land)
    self.root = Art.Object("Land")
    local heightMap = Art.Texture(64, function(u, v)
        local h = hill(u, v)
        return h, h, h, 1
    end)
    local grass = Art.Texture(64, function(u, v)
        local n = (math.sin(u * 91.7 + v * 13.1) * math.sin(v * 77.3 - u * 5.9) + 1) / 2
        return 0.3 + 0.1 * n, 0.5 + 0.15 * n, 0.18 + 0.05 * n, 1
    end)
    -- Five thin blades of different heights side by side, darker at the root.
    local blade = Art.Texture(64, function(u, v)
        local band = math.floor(u * 5)
        local centre = (band + 0.5) / 5 + math.sin(band * 2.3) * 0.03
        local top = 0.6 + 0.4 * ((band * 37) % 5) / 4
        local inside = v < top and math.abs(u - centre) < 0.07 * (1 - v / top)
        return 0.22 + 0.22 * v, 0.4 + 0.22 * v, 0.12 + 0.06 * v, inside and 1 or 0
    end)
    local landObject = Art.Object("NativeLand", self.root)
    landObject:SetActive(false)
    self.land = landObject:AddComponent(CS.NativeLand)
    local instancer = landObject:AddComponent(CS.NativeLandDetailInstancer)
    instancer:AddDetailInstancePrototype(blade, 3)
    self.land.landPrefab = tileTemplate("Tile", heightMap, grass, self.root)
    self.land.landPrefabSimple = tileTemplate("FarTile", heightMap, grass, self.root)
    self.land.roundTrans = Art.Object("Round", self.root).transform
    self.battle = Art.Object("LandCentre", self.root)
    self.land.battleTrans = self.battle.transform
    self.land.randomRatio = 60
    self.land.grassMaxCount = 6
    landObject:SetActive(true)
    instancer:SetupManagerWithNativeLand()
    instancer:InitializeRuntimeDataAndBuffers(true)

    for index = 1, 14 do
        local x = ((index * 37) % 60) - 30
        local z = 10 + index * 6
        local height = 4 + (index % 3)
        Art.Tree(self.root, V(x, self.land:GetSurfaceYOffset(x, z), z), height)
    end
    -- A rover ahead of the camera: the script drives it across, the land follower keeps it on the ground.
    self.rover = Art.Object("Rover", self.root, V(0, 20, 12))
    Art.Part("Cube", self.rover, V(0, 0.9, 0), V(2.2, 0.9, 3.4), {0.74, 0.6, 0.22})
    Art.Part("Cube", self.rover, V(0, 1.6, -0.4), V(1.6, 0.6, 1.6), {0.3, 0.34, 0.4})
    for _, x in ipairs {-1.2, 1.2} do
        for _, z in ipairs {-1.2, 1.2} do
            Art.Part("Cylinder", self.rover, V(x, 0.45, z), V(0.9, 0.15, 0.9), {0.15, 0.15, 0.16}, V(0, 0, 90))
        end
    end
    CS.ObjOnLand.SetRoleRadius(self.rover, 1.6)
    self:Follow()
    self:Scouts()
    game.camera.backgroundColor = Engine.Color(0.62, 0.78, 0.92, 1)
    game.hud:SetTitle("Grassy land")
    game.hud:SetStatus("Tiles of 100 m follow the camera")
    return self
end

--- The Lua text of a record, as a data file holds it.
local function text(record)
    return CS.QxStringExtend.LuaDataToStr(record)
end

--- Writes each record into a Lua data file of its own, reads the file back into a new record made by `make`, and
--- checks that it writes the same text again.
local function roundTrip(records)
    local folder = Engine.Application.persistentDataPath .. "/" .. CS.MoveConfigData.SavePath
    CS.FileTool.CreateDirectory(folder)
    local back = {}
    for index, entry in ipairs(records) do
        local written = text(entry.record)
        local path = folder .. "land" .. index .. ".lua"
        CS.FileTool.CreateFileText(path, written)
        local file = assert(io.open(path, "rb"))
        local read = file:read("a")
        file:close()
        assert(read == written, "the camera file " .. path .. " did not come back as written")
        local record = entry.make()
        -- Only data: the file holds a table, read without any library.
        record:OnTableParse(assert(load("return " .. read:sub(1, -2), path, "t", {}))())
        assert(text(record) == written, "a camera record changed on its way back: " .. written)
        back[index] = record
    end
    return back
end

--- The follow camera on the rover: it moves with it at the middle preset, its field of view and offsets taken from
--- the curves over distance, and steps round what stands between them.
function Land:Follow()
    local records = {}
    for index, preset in ipairs(PRESETS) do
        local record = CS.CameraConfigData()
        record.key = "land " .. index
        record.maxDistance, record.minDistance, record.elurx, record.elury = preset[1], 3, preset[2], 0
        record.offsety = 2.4
        records[index] = {record = record, make = CS.CameraConfigData}
    end
    local curves = CS.CameraStaticCurve()
    curves.fovCure = Engine.AnimationCurve.Linear(8, 55, 15, 62)
    curves.offsetxCure = Engine.AnimationCurve.Linear(8, 0, 15, 0)
    curves.offsetyCure = Engine.AnimationCurve.Linear(8, 2.2, 15, 2.8)
    curves.lookeulerx = Engine.AnimationCurve.Linear(8, 16, 15, 26)
    records[#records + 1] = {record = curves, make = CS.CameraStaticCurve}
    local back = roundTrip(records)
    local asset = CS.MoveConfigData()
    for index = 1, #PRESETS do
        asset.stacticData:Add(back[index])
        asset.moveingDatas:Add(back[index])
    end
    asset.moveCurves = back[#back]
    asset.stacticCurves = back[#back]
    local camera = self.game.camera
    self.follow = camera.gameObject:AddComponent(CS.CameraFollow)
    self.follow:BindTarget(self.rover.transform, asset, 4, 4)
    self.follow:RecoverCamera(asset, back[2], self.rover.transform, "rover", 2, false, true)
end

--- Scouts stand along the rover's way, high enough for the camera to pass through them; its trigger reports each.
--- The camera's trigger and the scouts keep to a layer of their own, which the follow camera's search for obstacles
--- does not look at.
function Land:Scouts()
    self.met = {}
    local aside = Engine.LayerMask.NameToLayer("Center")
    self.game.camera.gameObject.layer = aside
    self.trigger = CS.CamCollider.AddCollider(self.game.camera.gameObject, self, function(owner, other)
        owner.met[#owner.met + 1] = other.gameObject.name
        owner.game.hud:SetStatus("The camera passed " .. table.concat(owner.met, ", "))
    end, nil)
    for index = 1, 3 do
        local z = index * 12
        local scout = Art.Object("Scout " .. index, self.root)
        scout.transform.position = V(3, self.land:GetSurfaceYOffset(3, z) + 5, z)
        scout.layer = aside
        scout:AddComponent(Engine.SphereCollider).radius = 4
        CS.FightCollider.AddCollider(scout, {name = scout.name}, "Monster", true)
    end
end

function Land:Update(dt)
    self.elapsed = self.elapsed + dt
    local z = -10 + self.elapsed * 6
    local x = math.sin(self.elapsed * 0.3) * 6
    -- The land's tiles and grass follow the rover's way, as they followed the camera.
    self.battle.transform.position = V(x, 0, z + 20)
    local rover = self.rover.transform.position
    self.rover.transform.position = V(x * 0.5 + 3, rover.y, z + 22)
    return self.elapsed < SECONDS
end

function Land:Destroy()
    self.trigger:Release()
    local camera = self.game.camera.gameObject
    for _, rig in ipairs {self.follow, self.trigger, camera:GetComponent(Engine.SphereCollider)} do
        Engine.Object.Destroy(rig)
    end
    camera.layer = 0
    Engine.Object.Destroy(self.root)
end

return Land
