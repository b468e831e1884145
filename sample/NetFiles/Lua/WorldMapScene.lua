-- The exploration map: three surfaces tiled by the plain, sliced and road rules, a fog of war with soft edges that a
-- scout clears as it walks, saved and loaded back compressed and not, and beyond the map a hill restored from a
-- terrain snapshot, with its grass turned into billboard meshes; beside the map a walker finds its way round the
-- blocks of a yard on the navigation mesh that the packer baked from them.
local Engine = CS.Engine
local V = Engine.Vector3
local Map = CS.EditableMap
local Creator = CS.Morvane.ExploreMapCreator
local Art = require "Art"
local Walker = require "Walker"

local WorldMap = {}
WorldMap.__index = WorldMap

local WIDTH, HEIGHT = 28, 20
local SECONDS = 5
-- The scout's way along the road, in cells, and how far it sees.
local ROUTE = {{2, 3}, {13, 3}, {13, 12}, {24, 12}}
local SPEED = 9
local SIGHT = 5
-- The hill behind the map: 32 m a side, 17 heights and 16 density cells along it.
local HILL_SIZE, HILL_HEIGHTS, HILL_CELLS = 32, 17, 16
local HILL_CORNER = V(-2, 0, HEIGHT + 1)

-- What each rule's tile indices show at direction 0: the quarters of the tile that the surface covers, named by the
-- cell of the corner that holds them (b is the cell at +x, then c, d and a round the corner).
local QUARTERS = {b = {0, -1}, c = {0, 0}, d = {-1, 0}, a = {-1, -1}}
local ONE, TWO, THREE, FOUR = {"b"}, {"a", "b"}, {"b", "c", "d"}, {"a", "b", "c", "d"}
local RULES = {
    plain = {[1] = ONE, [2] = TWO, [3] = THREE, [4] = FOUR},
    sliced = {[1] = ONE, [2] = ONE, [3] = ONE, [4] = ONE, [5] = TWO, [6] = TWO, [7] = TWO, [8] = TWO, [9] = THREE,
              [10] = THREE, [11] = THREE, [12] = THREE, [13] = FOUR},
    road = {[1] = ONE, [2] = TWO, [3] = THREE, [4] = THREE, [5] = TWO, [6] = TWO, [7] = TWO, [8] = TWO},
}

--- A flat mesh of the quarters, `y` metres up, with its top facing up; with `depth`, the quarters are blocks.
local function quartersMesh(quarters, y, depth)
    local vertices, normals, triangles = {}, {}, {}
    local function quad(a, b, c, d, normal)
        local first = #vertices
        for _, corner in ipairs {a, b, c, d} do
            vertices[#vertices + 1] = corner
            normals[#normals + 1] = normal
        end
        for _, index in ipairs {0, 1, 2, 0, 2, 3} do triangles[#triangles + 1] = first + index end
    end
    for _, name in ipairs(quarters) do
        local x0, z0 = QUARTERS[name][1] * 0.5, QUARTERS[name][2] * 0.5
        local x1, z1 = x0 + 0.5, z0 + 0.5
        quad(V(x0, y, z0), V(x0, y, z1), V(x1, y, z1), V(x1, y, z0), V(0, 1, 0))
        if depth then
            local b = y - depth
            quad(V(x0, b, z0), V(x0, y, z0), V(x1, y, z0), V(x1, b, z0), V(0, 0, -1))
            quad(V(x1, b, z1), V(x1, y, z1), V(x0, y, z1), V(x0, b, z1), V(0, 0, 1))
            quad(V(x0, b, z1), V(x0, y, z1), V(x0, y, z0), V(x0, b, z0), V(-1, 0, 0))
            quad(V(x1, b, z0), V(x1, y, z0), V(x1, y, z1), V(x1, b, z1), V(1, 0, 0))
        end
    end
    local mesh = Engine.Mesh()
    mesh.vertices = vertices
    mesh.normals = normals
    mesh.triangles = triangles
    return mesh
end

--- Gives the tile set its templates, one for each index that the rule shows, kept under an inactive holder so that
--- only their copies are drawn.
local function tileSet(source, rule, holder, y, depth, colors)
    local templates = {}
    for index, quarters in pairs(RULES[rule]) do
        local tile = Art.Object(source .. index, holder)
        tile:AddComponent(Engine.MeshFilter).sharedMesh = quartersMesh(quarters, y, depth)
        local color = colors[(index - 1) % #colors + 1]
        tile:AddComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(color[1], color[2], color[3])
        templates[index] = tile
    end
    Creator.loadedSurfaceSourceMap:Set(source, templates)
end

local function mapDocument()
    local map = Map.MapRoot()
    map:ReadFrom(Engine.JObject.Parse(([[{"version": 1, "name": "isle", "width": %d, "height": %d,
        "gridWidth": 1, "gridHeight": 1}]]):format(WIDTH, HEIGHT)))
    return map
end

--- A surface of the cells for which `marked(x, y)` holds.
local function surface(map, source, slicing, road, marked)
    local item = Map.MapSurfaceItem(map)
    item.source = source
    item.slicing = slicing
    item.singleRoad = road
    item.halfOffset = true
    for x = 0, WIDTH - 1 do
        for y = 0, HEIGHT - 1 do
            if marked(x, y) then item:SetTag(x, y, true) end
        end
    end
    return item
end

local function onRoute(x, y)
    for leg = 1, #ROUTE - 1 do
        local a, b = ROUTE[leg], ROUTE[leg + 1]
        if x >= math.min(a[1], b[1]) and x <= math.max(a[1], b[1]) and y >= math.min(a[2], b[2])
            and y <= math.max(a[2], b[2]) then return true end
    end
    return false
end

function WorldMap.new(game)
    local self = setmetatable({game = game, elapsed = 0, walked = 0, leg = 1, saved = false}, WorldMap)
    self.root = Art.Object("WorldMap")
    self:ShowSurfaces()
    self:ShowFog()
    self:RestoreHill()
    self.scout, self.legs = Art.Figure("Scout", self.root, {0.3, 0.45, 0.85})
    self.scout.transform.localScale = V(0.8, 0.8, 0.8)
    self.scout.transform.position = self:CellCentre(ROUTE[1])
    self:Reveal()
    self.walker = Walker.new(self.root)

    local camera = game.camera.transform
    -- Framed to take in the walking yard at the map's side.
    camera.position = V(WIDTH * 0.75, 25, -12)
    camera:LookAt(V(WIDTH * 0.75, 0, HEIGHT * 0.62))
    game.camera.backgroundColor = Engine.Color(0.5, 0.62, 0.75, 1)
    game.hud:SetTitle("Exploration map")
    game.hud:SetStatus("Meadow, cliffs and road tile themselves; the scout clears the fog")
    return self
end

--- Ground under the map, then the meadow (plain rule), the raised cliffs (sliced rule, some edges cut) and the
--- road (road rule).
function WorldMap:ShowSurfaces()
    local ground = Art.Object("Ground", self.root, V(WIDTH / 2, -0.02, HEIGHT / 2))
    ground:AddComponent(Engine.MeshFilter).sharedMesh = Art.Grid(WIDTH, 1)
    ground.transform.localScale = V(1, 1, HEIGHT / WIDTH)
    ground:AddComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(0.55, 0.5, 0.38)

    Creator.InitSurfaces(Art.Object("Surfaces", self.root).transform)
    local templates = Art.Object("TileTemplates", self.root)
    templates:SetActive(false)
    tileSet("meadow", "plain", templates, 0.02, nil, {{0.36, 0.62, 0.3}, {0.33, 0.58, 0.28}})
    tileSet("cliff", "sliced", templates, 0.8, 0.8, {{0.56, 0.54, 0.52}, {0.5, 0.48, 0.47}, {0.6, 0.57, 0.53}})
    tileSet("road", "road", templates, 0.05, nil, {{0.72, 0.64, 0.48}})

    local map = mapDocument()
    self.map = map
    local function meadow(x, y)
        local dx, dy = (x - 9) / 8, (y - 9) / 6
        return dx * dx + dy * dy < 1 or (x > 16 and x < 25 and y > 2 and y < 9 and (x + y) % 7 ~= 0)
    end
    local function cliff(x, y)
        return (x >= 17 and x <= 22 and y >= 14 and y <= 18) or (x >= 3 and x <= 6 and y >= 14 and y <= 16)
            or (x == 25 and y >= 2 and y <= 6)
    end
    self.surfaces = {
        surface(map, "meadow", 0, false, meadow),
        surface(map, "cliff", 1, false, cliff),
        surface(map, "road", 0, true, onRoute),
    }
    -- Cut edges along two sides of the big cliff.
    for x = 17, 22 do self.surfaces[2]:SetSlicingTag(x, 14, 3, true) end
    for y = 14, 18 do self.surfaces[2]:SetSlicingTag(22, y, 0, true) end
    for _, item in ipairs(self.surfaces) do item:CreateDisplayObjects() end
end

--- The fog covers the map but for where the scout starts; a quad over the map draws its mask.
function WorldMap:ShowFog()
    self.fog = Map.MapWarFog(WIDTH, HEIGHT, 1)
    self.fog:RefillAllTexture()
    self.fog.texture.wrapMode = Engine.TextureWrapMode.Clamp
    local quad = Art.Object("Fog", self.root, V(WIDTH / 2, 1.2, HEIGHT / 2))
    local mesh = Art.Grid(WIDTH, 1)
    quad:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    quad.transform.localScale = V(1, 1, HEIGHT / WIDTH)
    local shader = CS.Tessik.AssetsLoader.Load("Assets/NetRes/Shaders/Custom/MapFog.shader", Engine.Shader).asset
    self.fogMaterial = Engine.Material(shader)
    self.fogMaterial.mainTexture = self.fog.texture
    quad:AddComponent(Engine.MeshRenderer).sharedMaterial = self.fogMaterial
end

function WorldMap:CellCentre(cell)
    return V(cell[1] + 0.5, 0.05, cell[2] + 0.5)
end

function WorldMap:Reveal()
    local at = self.scout.transform.position
    self.fog:SetCircleFlag(math.floor(at.x), math.floor(at.z), SIGHT, true, true)
end

--- Saves the fog both ways, loads each back, and shows the one loaded from the uncompressed save.
function WorldMap:SaveAndReloadFog()
    local shown
    for _, compress in ipairs {true, false} do
        local bytes = Map.MapWarFog.ToBytes(self.fog, compress)
        local loaded = Map.MapWarFog.LoadFrom(bytes, WIDTH, HEIGHT, 1)
        assert(loaded and loaded.data == self.fog.data, "the fog did not come back")
        shown = loaded
    end
    shown:RefillAllTexture()
    shown.texture.wrapMode = Engine.TextureWrapMode.Clamp
    self.fogMaterial.mainTexture = shown.texture
    self.fog:Release()
    self.fog = shown
end

--- A hill authored as a terrain with two kinds of grass, captured into a snapshot, and restored from it by a
--- terrain root, whose heights then shape the ground's mesh and whose density layers grow billboard grass.
function WorldMap:RestoreHill()
    local data = Engine.TerrainData()
    data.name = "Hill"
    data.size = V(HILL_SIZE, 9, HILL_SIZE)
    data.heightmapResolution = HILL_HEIGHTS
    local heights = {}
    for z = 1, HILL_HEIGHTS do
        heights[z] = {}
        for x = 1, HILL_HEIGHTS do
            local u, v = (x - 1) / (HILL_HEIGHTS - 1), (z - 1) / (HILL_HEIGHTS - 1)
            heights[z][x] = math.max(0, math.sin(u * math.pi) * math.sin(v * math.pi)) * (0.6 + 0.4 * v)
        end
    end
    data.heights = heights
    data.detailResolution = HILL_CELLS
    data.detailPatchCount = 1
    data.detailResolutionPerPatch = HILL_CELLS
    local tall, short = {}, {}
    for z = 1, HILL_CELLS do
        tall[z], short[z] = {}, {}
        for x = 1, HILL_CELLS do
            local edge = math.min(x, z, HILL_CELLS + 1 - x, HILL_CELLS + 1 - z)
            tall[z][x] = edge > 2 and (x + 2 * z) % 3 == 0 and 1 or 0
            short[z][x] = edge > 1 and 2 or 0
        end
    end
    data.detailLayers = {short, tall}
    local blades = Art.Texture(32, function(u, v)
        local blade = math.abs(((u * 5) % 1) - 0.5) < 0.22 * (1 - v) + 0.03
        return 0.85, 0.95, 0.7, blade and 1 or 0
    end)
    blades.name = "blades"
    blades.wrapMode = Engine.TextureWrapMode.Clamp
    local prototypes = {}
    for index, size in ipairs {{0.5, 0.8, 0.35, 0.6}, {0.8, 1.2, 0.9, 1.5}} do
        local prototype = Engine.DetailPrototype()
        prototype.prototypeTexture = blades
        prototype.minWidth, prototype.maxWidth, prototype.minHeight, prototype.maxHeight = table.unpack(size)
        prototype.noiseSpread = 0.3 * index
        prototypes[index] = prototype
    end
    data.detailPrototypes = prototypes
    local authoring = Art.Object("HillAuthoring", self.root)
    local terrain = authoring:AddComponent(Engine.Terrain)
    terrain.terrainData = data
    terrain.detailObjectDistance = 40
    local grass = CS.Tessik.AssetsLoader.Load("Assets/NetRes/Shaders/Custom/CustomGrass.shader", Engine.Shader).asset
    local material = Engine.Material(grass)
    material.mainTexture = blades
    local capture = CS.DynamicTerrainData()
    local _, bytes = capture:FillData(terrain, data, {material, material})
    Engine.Object.Destroy(authoring)

    local hill = Art.Object("Hill", self.root, HILL_CORNER)
    hill:SetActive(false)
    local root = hill:AddComponent(CS.DynamicTerrainRoot)
    root.terrainData.data = Engine.TextAsset(bytes)
    root.terrainData.detailPrototypeDatas = capture.detailPrototypeDatas
    root.terrainData.detailPrototypeMaterails = capture.detailPrototypeMaterails
    root.fogInfo = {fog = true, fogColor = Engine.Color(0.5, 0.62, 0.75, 1), fogMode = Engine.FogMode.Linear,
                    fogStartDistance = 30, fogEndDistance = 90, fogDensity = 0.01}
    root.envInfo = {ambientMode = Engine.AmbientMode.Flat, ambientIntensity = 1,
                    ambientLight = Engine.RenderSettings.ambientLight, ambientSkyColor = Engine.RenderSettings.ambientLight,
                    sun = Engine.RenderSettings.sun}
    hill:SetActive(true)
    self.hill = root
    self:HillGround(root.terrainData)
    root:CreateBillboardGrasses(true, 0, 0, 2)
end

--- The ground's mesh from the restored heights.
function WorldMap:HillGround(restored)
    local heightmap, size = restored.heightmap, restored.size
    local steps = restored.heightmapResolution - 1
    -- The heights are square; the hill's x and z sizes are equal.
    local ground = Art.Object("HillGround", self.hill.gameObject, V(size.x / 2, 0, size.z / 2))
    ground:AddComponent(Engine.MeshFilter).sharedMesh = Art.Grid(size.x, steps,
        function(x, z) return heightmap:GetHeight(z, x) end)
    ground:AddComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(0.42, 0.56, 0.3)
end

function WorldMap:Update(dt)
    self.elapsed = self.elapsed + dt
    local target = ROUTE[self.leg + 1]
    if target then
        local transform = self.scout.transform
        local goal = self:CellCentre(target)
        local way = goal - transform.position
        local distance = way.magnitude
        local move = SPEED * dt
        if distance <= move then
            transform.position = goal
            self.leg = self.leg + 1
        else
            transform.position = transform.position + way * (move / distance)
            transform.eulerAngles = V(0, math.deg(math.atan(way.x, way.z)), 0)
        end
        self.walked = self.walked + math.min(move, distance)
        Art.Stride(self.legs, self.walked)
        self:Reveal()
    elseif not self.saved then
        self.saved = true
        self:SaveAndReloadFog()
    end
    self.walker:Update(dt)
    return self.elapsed < SECONDS
end

function WorldMap:Destroy()
    self.walker:Destroy()
    self.hill:ReleaseBillboardGrasses(true)
    self.fog:Release()
    Creator.ResetSurfaces()
    Engine.RenderSettings.fog = false
    Engine.Object.Destroy(self.root)
end

return WorldMap
