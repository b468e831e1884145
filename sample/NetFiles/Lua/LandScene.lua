-- Grassy land: tiles of rolling hills that follow the camera in 100 m steps, grass drawn by instancing, a few trees,
-- a rover that keeps to the ground and leans with the hills, and the camera gliding over it.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = require "Art"

local Land = {}
Land.__index = Land

local SECONDS = 9
local HILLS = 9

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
    game.camera.backgroundColor = Engine.Color(0.62, 0.78, 0.92, 1)
    game.hud:SetTitle("Grassy land")
    game.hud:SetStatus("Tiles of 100 m follow the camera")
    return self
end

function Land:Update(dt)
    self.elapsed = self.elapsed + dt
    local z = -10 + self.elapsed * 6
    local x = math.sin(self.elapsed * 0.3) * 6
    local ground = self.land:GetSurfaceYOffset(x, z)
    local camera = self.game.camera.transform
    camera.position = V(x, ground + 9, z)
    camera.eulerAngles = V(18, math.sin(self.elapsed * 0.25) * 12, 0)
    self.battle.transform.position = V(x, 0, z + 20)
    local rover = self.rover.transform.position
    self.rover.transform.position = V(x * 0.5 + 3, rover.y, z + 22)
    return self.elapsed < SECONDS
end

function Land:Destroy()
    Engine.Object.Destroy(self.root)
end

return Land
