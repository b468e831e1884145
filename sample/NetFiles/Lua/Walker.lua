-- The walking yard beside the exploration map: its ground and blocks come from a packed scene, whose navigation mesh the packer baked from
-- those same meshes, and a figure walks its rounds on that mesh, finding its way round the blocks.
local Engine = CS.Engine
local V = Engine.Vector3
local Art = require "Art"

local Walker = {}
Walker.__index = Walker

local SCENE = "Assets/NetRes/Walk/WalkYard.scene"
local NAVIGATION = "Assets/NetRes/Walk/WalkYard.navmesh"
local SPEED = 3
-- The corners of the figure's round, each on another side of the wall or a block.
local ROUND = {V(32, 0, 2), V(32, 0, 16), V(42.2, 0, 16), V(42.2, 0, 1.6), V(35, 0, 1.6)}
local LOOK = {Ground = {0.62, 0.6, 0.5}, Wall = {0.72, 0.7, 0.66}, Crate = {0.6, 0.42, 0.24}, Shed = {0.5, 0.56, 0.62},
              Pillar = {0.78, 0.74, 0.68}}

--- Shows the yard with `root` as the figure's parent. Raises when the packed yard cannot be loaded.
function Walker.new(root)
    local self = setmetatable({walked = 0, leg = 1}, Walker)
    local Assets = CS.Tessik.Assets
    self.sceneHandle = Assets.Load(SCENE, Engine.SceneObject, true)
    self.scene = Engine.SceneManager.GetSceneByName("WalkYard")
    self.dataHandle = Assets.Load(NAVIGATION, Engine.NavMeshData, false)
    if not self.scene or not self.dataHandle.asset then
        self:Destroy()
        error("the walking yard is not in the package")
    end
    local roots = self.scene:GetRootObjects()
    for index = 0, #roots - 1 do
        local object = roots[index]
        local look = LOOK[object.name]
        if look then object:AddComponent(Engine.MeshRenderer).sharedMaterial = Art.Material(look[1], look[2], look[3]) end
    end
    self.instance = Engine.NavMesh.AddNavMeshData(self.dataHandle.asset)

    self.figure, self.legs = Art.Figure("Walker", root, {0.3, 0.5, 0.85})
    self.figure.transform.position = ROUND[1]
    self.follower = CS.NavMeshFollower(self.figure.transform, 0.05, Engine.NavMesh.AllAreas,
                                       CS.NavMeshFollower.DefaultPathCornerCount)
    return self
end

--- One step along a path planned afresh from where the figure stands; the next corner of the round once it is there.
function Walker:Update(dt)
    local transform = self.figure.transform
    local goal = ROUND[self.leg % #ROUND + 1]
    local before = transform.position
    local moved = self.follower:SampleTargetXYZMoveTowards(goal.x, goal.y, goal.z, SPEED * dt, false)
    local way = transform.position - before
    if moved and way.magnitude > 1e-4 then
        transform.eulerAngles = V(0, math.deg(math.atan(way.x, way.z)), 0)
        self.walked = self.walked + way.magnitude
        Art.Stride(self.legs, self.walked)
    end
    if V.Distance(transform.position, goal) < 0.2 then self.leg = self.leg + 1 end
end

--- Where the figure stands.
function Walker:Position()
    return self.figure.transform.position
end

function Walker:Destroy()
    if self.instance then self.instance:Remove() end
    if self.scene and self.scene.isLoaded then Engine.SceneManager.UnloadScene(self.scene) end
    if self.dataHandle then self.dataHandle:Release() end
    if self.sceneHandle then self.sceneHandle:Release() end
    if self.figure then Engine.Object.Destroy(self.figure) end
end

return Walker
