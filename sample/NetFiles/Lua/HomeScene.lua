-- The home base: a floor of 1 m cells, saved and loaded again with the furniture's places, furniture placed on it
-- through the grid's occupancy rules, and the keeper, a skinned figure, that walks a round of the room, finding its way
-- past the furniture and looking at the plant as it passes. The furniture and the keeper cast a projector's shadow on
-- the floor, and the plant has an outline. The camera first circles the room on an orbit rig, then rides behind the
-- keeper on a target-sync rig, in each update phase in turn.
local Engine = CS.Engine
local V = Engine.Vector3
local Citadel = CS.Morvane.Citadel
local Art = require "Art"
local Keeper = require "Keeper"

local Home = {}
Home.__index = Home

local SIZE = 14
local SECONDS = 14
local SPEED = 2.2
-- When the camera leaves its orbit for the figure, and how long it keeps each update phase after that.
local ORBIT_SECONDS = 7
local PHASE_SECONDS = 2

-- Furniture: the size in cells, the corner, and how to build it.
local FURNITURE = {
    {name = "Table", size = 3, corner = {5, 6}, build = function(o)
        Art.Part("Cube", o, V(0, 0.75, 0), V(2.4, 0.12, 2.4), {0.55, 0.36, 0.22})
        for _, x in ipairs {-1, 1} do
            for _, z in ipairs {-1, 1} do Art.Part("Cube", o, V(x, 0.36, z), V(0.14, 0.72, 0.14), {0.45, 0.28, 0.16}) end
        end
        Art.Part("Cylinder", o, V(0.3, 0.95, 0.2), V(0.3, 0.2, 0.3), {0.9, 0.9, 0.95})
    end},
    {name = "Sofa", size = 2, corner = {2, 11}, build = function(o)
        Art.Part("Cube", o, V(0, 0.3, 0), V(1.9, 0.5, 1.3), {0.3, 0.45, 0.7})
        Art.Part("Cube", o, V(0, 0.75, 0.5), V(1.9, 0.6, 0.3), {0.26, 0.4, 0.64})
    end},
    {name = "Shelf", size = 2, corner = {11, 2}, build = function(o)
        Art.Part("Cube", o, V(0, 1.1, 0), V(1.8, 2.2, 0.6), {0.6, 0.42, 0.26})
        for _, y in ipairs {0.6, 1.2, 1.8} do Art.Part("Cube", o, V(0, y, -0.22), V(1.6, 0.3, 0.2), {0.85, 0.3, 0.25}) end
    end},
    {name = "Plant", size = 1, corner = {10, 10}, build = function(o)
        Art.Part("Cylinder", o, V(0, 0.25, 0), V(0.5, 0.25, 0.5), {0.7, 0.4, 0.3})
        Art.Part("Sphere", o, V(0, 0.9, 0), V(0.9, 1, 0.9), {0.25, 0.6, 0.3})
    end},
}

-- The corners of the figure's round.
local ROUND = {{1, 1}, {12, 1}, {12, 12}, {1, 12}, {8, 9}, {1, 1}}

local function floorMesh(parent)
    local checker = Art.Texture(64, function(u, v)
        local light = ((math.floor(u * 8) + math.floor(v * 8)) % 2 == 0) and 0.08 or 0
        local grain = math.sin(v * 120 + math.sin(u * 30)) * 0.02
        return 0.78 + light + grain, 0.66 + light + grain, 0.5 + light, 1
    end)
    local floor = Art.Object("Floor", parent, V(SIZE / 2, 0, SIZE / 2))
    floor:AddComponent(Engine.MeshFilter).sharedMesh = Art.Grid(SIZE, 1)
    local material = Engine.Material(Art.Shader("Ground"))
    material.mainTexture = checker
    material.mainTextureScale = Engine.Vector2(SIZE / 8 * 4, SIZE / 8 * 4)
    floor:AddComponent(Engine.MeshRenderer).sharedMaterial = material
    for _, wall in ipairs {{V(SIZE / 2, 1.5, SIZE), V(SIZE, 3, 0.2)}, {V(0, 1.5, SIZE / 2), V(0.2, 3, SIZE)}} do
        Art.Part("Cube", parent, wall[1], wall[2], {0.9, 0.87, 0.8})
    end
end

function Home.new(game)
    local self = setmetatable({game = game, elapsed = 0, leg = 1}, Home)
    self.root = Art.Object("Home")
    floorMesh(self.root)
    self.surface = Citadel.CitadelData("floor", Citadel.CtNode(SIZE, SIZE), Engine.Vector2(1, 1))
    self.surface:SetAreaIDsByStartAndEnd(Citadel.CtNode(0, 0), Citadel.CtNode(SIZE - 1, SIZE - 1), 3)

    local placed, furniture = {}, {}
    for index, item in ipairs(FURNITURE) do
        local template = Citadel.LayobjectData(tostring(20000 + index), item.name, Engine.Vector2(1, 1), item.size, item.size)
        for x = 0, item.size - 1 do
            for y = 0, item.size - 1 do template:SetAreaID(x, y, 0) end
        end
        local object = Art.Object(item.name, self.root)
        furniture[index] = object
        placed[index] = Citadel.BuildingLayObject(index, object, template)
        placed[index].targetSurfaceData = self.surface
        placed[index]:UpdateWorldPostionByNode(Citadel.CtNode(item.corner[1], item.corner[2]))
        local model = Art.Object(item.name .. "Model", object)
        item.build(model)
    end
    self:SaveAndReload(placed)

    self.keeper = Keeper.new(self.root.transform, nil, 3)
    self.figure = self.keeper.root
    -- The plant is the keeper's gaze spot.
    self.keeper.spot.transform.position = self:CellCentre(FURNITURE[4].corner) + V(0, 1.1, 0)
    self.finder = Citadel.CitadelPathFinder(self.surface)
    self.route = {}
    self:PlanLeg(ROUND[1], ROUND[2])
    self.figure.transform.position = self:CellCentre(ROUND[1])

    self:Features(furniture)
    self:Orbit()
    game.camera.backgroundColor = Engine.Color(0.2, 0.22, 0.28, 1)
    game.hud:SetTitle("Home base")
    game.hud:SetStatus("Furniture holds its cells; the keeper walks round it")
    return self
end

--- Saves the bare floor and where the furniture stands, then loads both back and sets the furniture on the loaded
--- floor, as a game entering its home would.
function Home:SaveAndReload(placed)
    local files = Citadel.CitadelFileMgr.Ins
    Citadel.CitadelFileMgr.dataPath = Engine.Application.persistentDataPath
    for _, dir in ipairs {files.SurfaceFileDir, files.FloorFileDir, files.BuildingFileDir} do CS.FileTool.CreateDirectory(dir) end
    files:SaveCitadelData(self.surface, files.SurfaceFileDir)
    local record = Citadel.FloorData("home", {[2] = self.surface.name}, "Home")
    for _, object in ipairs(placed) do
        files:SaveLayobjectData(object.LayobjectData)
        record.PlaceDatas:Add(object:GeneratePlaceData())
    end
    files:SaveFloorData(record)

    local floor = files:LoadFloorData("home")
    assert(Citadel.FloorData.ToText(floor) == Citadel.FloorData.ToText(record), "the floor did not come back")
    self.surface = files:LoadSurfaceData(floor.SurfaceIds[2])
    for index = 0, #floor.PlaceDatas - 1 do
        local object = placed[index + 1]
        object.targetSurfaceData = self.surface
        object:GenerateByPlaceData(floor.PlaceDatas[index])
        assert(object:DoOccupy(), object.LayobjectData.displayTemplateId .. " could not be placed")
    end
end

--- The render features of the room: the projector's shadow of the furniture and the keeper, at the quality whose
--- texture is an eighth of the screen a side, and the outline pass, which draws the plant's rims.
function Home:Features(furniture)
    local features = Engine.RenderPipeline.asset.rendererDataList[0].rendererFeatures
    self.features = {CS.ShadowProjectorRenderFeature(), CS.OutlineRenderFeature()}
    for _, feature in ipairs(self.features) do features:Add(feature) end
    CS.ShadowProjector.Quality = CS.ShadowProjectorQuality.LOW
    local caster = Engine.LayerMask.NameToLayer("ShadowCaster")
    local holder = Art.Object("ShadowLight", self.root)
    holder:SetActive(false)
    holder.transform.eulerAngles = V(55, 35, 0)
    local light = holder:AddComponent(Engine.Camera)
    local projector = holder:AddComponent(Engine.Projector)
    projector.orthographic = true
    projector.material = Engine.Material(Art.Shader("ShadowReceive"))
    self.shadow = holder:AddComponent(CS.ShadowProjector)
    self.shadow.lightCamera = light
    holder:SetActive(true)
    local roots = {self.figure}
    for _, object in ipairs(furniture) do roots[#roots + 1] = object end
    for _, root in ipairs(roots) do
        Art.Each(root, function(object) object.layer = caster end)
        self.shadow:AddRendererGroup(root.transform, Art.Renderers(root, true))
    end
    Art.Outline(furniture[4], Engine.Material(Art.Shader("Outline")))
    self.setting = CS.RenderFeatureSetting.Get(self.game.camera)
    self.setting.outlineEnabled = true
    --- Switches the room's features, for a picture of the same moment without them.
    function Sample.SetHomeFeatures(on)
        for _, feature in ipairs(self.features) do feature.isActive = on end
    end
end

--- The camera on an orbit rig round the middle of the room, seen from the open corner, which the rig turns slowly,
--- easing its way there.
function Home:Orbit()
    local centre = Art.Object("RoomCentre", self.root, V(SIZE / 2, 0.5, SIZE / 2))
    local camera = self.game.camera
    self.orbit = camera.gameObject:AddComponent(CS.CameraFocus)
    self.orbit:BindFocus(centre.transform)
    local preset = CS.CameraConfigData()
    preset.maxDistance, preset.minDistance, preset.elurx, preset.elury, preset.fovValue = 17, 6, 40, 118 + 180, 60
    preset.xLimtMinMax = Engine.Vector2(10, 70)
    local curves = CS.CameraStaticCurve()
    curves.fovCure = Engine.AnimationCurve.Linear(6, 60, 20, 60)
    curves.offsetxCure = Engine.AnimationCurve.Linear(6, 0, 20, 0)
    curves.offsetyCure = Engine.AnimationCurve.Linear(6, 0, 20, 0)
    self.orbit:SetFocusData(preset, curves)
    self.orbit:WetherDoLerp(true)
end

--- The orbit turns 3 degrees a second; after it, a target-sync rig holds the camera behind and above the figure,
--- updating in each phase in turn.
function Home:MoveCamera(dt)
    if self.elapsed < ORBIT_SECONDS then
        self.orbit:UpdateEuler(Engine.Vector2(3 * dt, 0), 7, 5)
        return
    end
    if not self.sync then
        self.orbit.enabled = false
        local anchor = Art.Object("CameraAnchor", self.figure, V(0, 1.4, 0))
        anchor.transform.localEulerAngles = V(30, 0, 0)
        self.sync = CS.CameraTargetSync.Get(self.game.camera.gameObject)
        self.sync:SetTargetTrans(anchor.transform, 7)
        self.sync:SetTargetDistance(7, true)
        self.sync.dampingPos = 4
        self.sync.dampingRot = 3
        self.sync.slerpRot = true
    end
    self.sync.updateMode = math.floor((self.elapsed - ORBIT_SECONDS) / PHASE_SECONDS) % 3
end

function Home:CellCentre(cell)
    return V(cell[1] + 0.5, 0, cell[2] + 0.5)
end

function Home:PlanLeg(from, to)
    self.finder:FindPath(Citadel.CtNode(from[1], from[2]), Citadel.CtNode(to[1], to[2]))
    self.route = {}
    local nodes = self.finder.pathNodeList
    for index = 0, #nodes - 1 do self.route[#self.route + 1] = {nodes[index].x, nodes[index].y} end
    self.step = 1
end

function Home:Update(dt)
    self.elapsed = self.elapsed + dt
    local transform = self.figure.transform
    local target = self.route[self.step]
    if target then
        local goal = self:CellCentre(target)
        local at = transform.position
        local way = goal - at
        local distance = way.magnitude
        local move = SPEED * dt
        if distance <= move then
            transform.position = goal
            self.step = self.step + 1
        else
            transform.position = at + way * (move / distance)
            transform.eulerAngles = V(0, math.deg(math.atan(way.x, way.z)), 0)
        end
        self.keeper:SetWalking(true)
    elseif self.leg + 1 < #ROUND then
        self.leg = self.leg + 1
        self:PlanLeg(ROUND[self.leg], ROUND[self.leg + 1])
    else
        self.keeper:SetWalking(false)
    end
    self:MoveCamera(dt)
    return self.elapsed < SECONDS
end

function Home:Destroy()
    local features = Engine.RenderPipeline.asset.rendererDataList[0].rendererFeatures
    for _, feature in ipairs(self.features) do features:Remove(feature) end
    Sample.SetHomeFeatures = nil
    self.setting.outlineEnabled = false
    for _, rig in ipairs {self.orbit, self.sync} do Engine.Object.Destroy(rig) end
    Engine.Object.Destroy(self.root)
end

return Home
